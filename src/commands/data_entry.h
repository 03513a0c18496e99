// The data entry command: the fourteen entry boxes become the problem state.
#pragma once

#include "commands/form.h"
#include "runtime/text.h"

namespace kurvo {

inline constexpr int kFormulaLabel = 9;  // Label9 shows f as a formula text

// The warnings about doubtful entries, in the order they are shown.
inline constexpr const char* kNotModifiedWarning = KURVO_TEXT("kurvo", "not modified func_y");
inline constexpr const char* kCAfterDWarning = KURVO_TEXT("kurvo", "C > D");
inline constexpr const char* kLongIntervalWarning = KURVO_TEXT("kurvo", "D - C > 10");
inline constexpr const char* kFewGridPointsWarning = KURVO_TEXT("kurvo", "N < n");
inline constexpr const char* kHighDegreeWarning = KURVO_TEXT("kurvo", "n > 9");

// Click on Button1 "Ввести данные" (or Enter once it is the default button).
void Button1Click(Form& form);

// Draw and Start run only on data that a data entry has converted completely.
bool DataReady(const Form& form);

}  // namespace kurvo
