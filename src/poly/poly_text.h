// The polynomial as the window writes it.
#pragma once

#include <string>

#include "poly/vect.h"
#include "runtime/command_control.h"

namespace kurvo {

// "p(x) = " and the terms from the highest power down, each coefficient rounded to hundredths:
// "2x^2 + -1.23x^1 + 0.5". A coefficient whose hundredfold is beyond the 64-bit integers is
// written whole, in the general format. A vect without elements is "Range check error". A long
// text answers the stop token between its terms.
std::string PolynomialText(const vect& P, const StopToken& stop = StopToken::Unwatched());

}  // namespace kurvo
