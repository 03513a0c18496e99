// A problem entered into a session as a user would: the setup typed over the preset texts, then
// "Ввести данные"; and the request a front end makes of it. The warnings of the entry are dropped.
#pragma once

#include <optional>
#include <string>

#include "commands/session.h"
#include "runtime/convert.h"
#include "support/problem_setup.h"
#include "support/recording_observer.h"

namespace kurvo::testing {

inline EntryTexts TextsOf(const ProblemSetup& setup)
{
    EntryTexts texts = EntryTexts::Typed();
    for (int k = 1; k <= kCoefficientCount; ++k)
        texts.Type(EntryBoxOf(k).name, std::to_string(setup.A[k - 1]));
    texts.Type("eps", SignificantText(setup.eps));  // 21 digits: eps itself
    texts.Type("N", std::to_string(setup.N));
    texts.Type("C", std::to_string(setup.C));
    texts.Type("D", std::to_string(setup.D));
    texts.Type("n", std::to_string(setup.n));
    return texts;
}

inline void EnterProblem(Session& session, EntryTexts& texts, RecordingObserver& shown, const ProblemSetup& setup)
{
    texts = TextsOf(setup);
    session.EnterData(texts, shown);
    shown.warnings.clear();
}

// The data entered last, fitted in the basis with the run's settings; none before an entry.
inline std::optional<FitRequest> RequestOf(const Session& session, Basis basis = Basis::Monomial, RunSettings run = {})
{
    std::optional<FitRequest> request = session.Request();
    if (request) {
        request->basis = basis;
        request->run = run;
    }
    return request;
}

}  // namespace kurvo::testing
