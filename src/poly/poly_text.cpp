/*
 * Appends the terms to one growing string, highest power first, and adds the constant term after
 * the loop.
 */
#include "poly/poly_text.h"

#include "runtime/command_control.h"
#include "runtime/convert.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

// Terms written between two looks for a stop.
constexpr int32_t kPolledTerms = 4096;

}  // namespace

std::string PolynomialText(const vect& P, const StopToken& stop)
{
    // An empty vect has degree −1, so P[0] at the end would not exist.
    if (Degree(P) < 0)
        throw Error(kRangeCheck);
    std::string text = "p(x) = ";
    for (int32_t k = Degree(P); k >= 1; --k) {
        text += HundredthsText(P[k]) + "x^" + IntToStr(k) + " + ";
        // A degree below 4096 never reaches a poll.
        if (k % kPolledTerms == 0)
            stop.PollWork();
    }
    return text + HundredthsText(P[0]);
}

}  // namespace kurvo
