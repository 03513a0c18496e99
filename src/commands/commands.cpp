#include "commands/commands.h"

#include "runtime/convert.h"

namespace kurvo {

namespace {

// "name = [a, b, c]" with 21 significant digits, in the order given.
std::string ListText(const char* name, const std::vector<long double>& c, bool highestFirst)
{
    std::string text = std::string(name) + " = [";
    for (size_t k = 0; k < c.size(); ++k) {
        if (k > 0)
            text += ", ";
        text += SignificantText(highestFirst ? c[c.size() - 1 - k] : c[k]);
    }
    return text + "]";
}

// One line for one language: the lists of the fit and of the optimum, then the label.
std::string CoefficientsLine(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum,
                             bool highestFirst, const char* label)
{
    std::string line = ListText("fit", fit.P, highestFirst);
    if (optimum)
        line += "; " + ListText("optimum", optimum->c, highestFirst);
    return line + "  " + label;
}

}  // namespace

std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum)
{
    std::string text =
        CoefficientsLine(fit, optimum, false, "# Python: numpy.polynomial.Polynomial(fit), lowest degree first") +
        "\n" + CoefficientsLine(fit, optimum, true, "% Octave: polyval(fit, x), highest degree first") + "\n";
    if (fit.basis != Basis::Monomial)
        text += ListText("fit_basis", fit.inBasis, false) + "  # the fit's coefficients of " + BasisName(fit.basis) +
                ", lowest degree first, t = (2x - C - D)/(D - C)\n";
    return text;
}

}  // namespace kurvo
