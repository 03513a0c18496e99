// The text that the panel's "Копировать" puts on the clipboard: the coefficients of the fit and of
// the optimum, every extended value given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "commands/session.h"
#include "solver/fit_insight.h"
#include "solver/fit_support.h"
#include "support/session_setup.h"

namespace kurvo::testing {
namespace {

// Reads back the list after "name = [" on a line.
std::vector<long double> ListOf(const std::string& line, const std::string& name)
{
    std::vector<long double> values;
    size_t at = line.find(name + " = [");
    if (at == std::string::npos)
        return values;
    // The 4 is the length of " = [", so for "fit" found at offset 10 the reading starts at offset
    // 17, on the first character of the list.
    const char* p = line.c_str() + at + name.size() + 4;
    // strtold leaves end just after the number, and the inner loop then skips the comma and spaces
    // to the next one. Only numbers and these separators may stand before the ']', because the
    // loop advances by what strtold consumes.
    while (*p != ']') {
        char* end;
        values.push_back(std::strtold(p, &end));
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return values;
}

TEST(FitInsightTest, CoefficientsTextGivesBackEveryExtendedValue)
{
    Session session;
    FakeForm form;
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    EnterProblem(session, form, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-6L});
    session.Button3Click(form, canvas, {}, {.basis = Basis::Monomial, .measured = true});
    const FitInsight& insight = *session.MeasuredFit();
    const FitStatistics& s = *insight.Statistics();
    const OptimumSummary& o = *insight.Optimum();
    std::istringstream text(session.CoefficientsText());
    std::string python, octave, rest;
    std::getline(text, python);
    std::getline(text, octave);
    // The third getline must fail: the text is exactly two lines, one for each language.
    EXPECT_FALSE(std::getline(text, rest));
    EXPECT_NE(python.find("# Python: numpy.polynomial.Polynomial(fit), lowest degree first"), std::string::npos);
    EXPECT_NE(octave.find("% Octave: polyval(fit, x), highest degree first"), std::string::npos);
    EXPECT_EQ(DifferentBits("python fit", ListOf(python, "fit"), s.P), "");
    EXPECT_EQ(DifferentBits("python optimum", ListOf(python, "optimum"), o.c), "");
    // polyval takes the highest degree first while the statistics and the optimum hold the lowest
    // first, so these lists are compared reversed: 1 + 2x is written [2, 1] and becomes {1, 2}.
    std::vector<long double> fit = ListOf(octave, "fit"), optimum = ListOf(octave, "optimum");
    EXPECT_EQ(DifferentBits("octave fit", {fit.rbegin(), fit.rend()}, s.P), "");
    EXPECT_EQ(DifferentBits("octave optimum", {optimum.rbegin(), optimum.rend()}, o.c), "");
}

}  // namespace
}  // namespace kurvo::testing
