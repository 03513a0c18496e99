// A problem entered into a session as a user would: the setup typed into a fake window's boxes,
// then "Ввести данные". The warnings of the entry are dropped.
#pragma once

#include <string>

#include "commands/session.h"
#include "runtime/convert.h"
#include "support/fake_form.h"
#include "support/problem_setup.h"

namespace kurvo::testing {

inline void EnterProblem(Session& session, FakeForm& form, const ProblemSetup& setup)
{
    for (int k = 1; k <= 9; ++k)
        form.Type(k, std::to_string(setup.A[k - 1]));
    form.Type(10, SignificantText(setup.eps));  // 21 digits: eps itself
    form.Type(11, std::to_string(setup.N));
    form.Type(12, std::to_string(setup.C));
    form.Type(13, std::to_string(setup.D));
    form.Type(14, std::to_string(setup.n));
    session.Button1Click(form);
    form.warnings.clear();
}

}  // namespace kurvo::testing
