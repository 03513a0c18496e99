// The data entry command: the fourteen entry boxes become the problem state of a session.
#pragma once

#include <string>

#include "commands/form.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "runtime/text.h"

namespace kurvo {

inline constexpr int kFormulaLabel = 9;  // Label9 shows f as a formula text

// The warnings about doubtful entries, in the order they are shown.
inline constexpr const char* kNotModifiedWarning = KURVO_TEXT("kurvo", "not modified func_y");
inline constexpr const char* kCAfterDWarning = KURVO_TEXT("kurvo", "C > D");
inline constexpr const char* kLongIntervalWarning = KURVO_TEXT("kurvo", "D - C > 10");
inline constexpr const char* kFewGridPointsWarning = KURVO_TEXT("kurvo", "N < n");
inline constexpr const char* kHighDegreeWarning = KURVO_TEXT("kurvo", "n > 9");

// Click on Button1 "Ввести данные" (or Enter once it is the default button): the boxes' texts
// become the problem. While points are fitted, f's warnings are left out.
void EnterData(Form& form, ProblemState& problem, const PointsData* fittedPoints);

// Draw and Start run only on data that a data entry has converted completely.
bool DataReady(const Form& form, const ProblemState& problem);

// What Label9 shows: the formula text of f as last entered, or the name and count of the points
// while they are fitted.
std::string FunctionCaption(const ProblemState& problem, const PointsData* fittedPoints);

}  // namespace kurvo
