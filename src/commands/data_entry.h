// The data entry command: the fourteen entry boxes become the problem state of a session.
#pragma once

#include <string>

#include "commands/session_observer.h"
#include "problem/entry_boxes.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "runtime/text.h"

namespace kurvo {

// The warnings about doubtful entries, in the order they are shown.
inline constexpr const char* kNotModifiedWarning = KURVO_TEXT("kurvo", "not modified func_y");
inline constexpr const char* kCAfterDWarning = KURVO_TEXT("kurvo", "C > D");
inline constexpr const char* kLongIntervalWarning = KURVO_TEXT("kurvo", "D - C > 10");
inline constexpr const char* kFewGridPointsWarning = KURVO_TEXT("kurvo", "N < n");
inline constexpr const char* kHighDegreeWarning = KURVO_TEXT("kurvo", "n > 9");

// The data entry of "Ввести данные" (or Enter once Button1 is the default button): the boxes'
// texts become the problem, each number stored as it is converted. The warnings about doubtful
// entries follow, then f's formula text; while points are fitted, f's warnings are left out.
void EnterData(const EntryTexts& texts, ProblemState& problem, const PointsData* fittedPoints,
               SessionObserver& observer);

// The formula text of f as last entered, with the terms as the user typed them.
std::string FormulaText(const ProblemState& problem);

}  // namespace kurvo
