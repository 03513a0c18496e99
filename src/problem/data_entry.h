// The data entry command: the fourteen entry boxes become the problem state.
#pragma once

#include "problem/form.h"

namespace kurvo {

inline constexpr int kFormulaLabel = 9;  // Label9 shows f as a formula text

// Click on Button1 "Ввести данные" (or Enter once it is the default button).
void Button1Click(Form& form);

// Draw and Start run only on data that a data entry has converted completely.
bool DataReady(const Form& form);

}  // namespace kurvo
