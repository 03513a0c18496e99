// A lesson: a session as a teacher prepares it once and shows many times. The texts typed into
// the entry boxes, the data (f, or points with the name of their file), the basis, the method, the
// pause per iterate, an optional view, the Starts to make, and a title and a note for the class in
// both languages. The lesson file (app/lesson_file.h) reads and writes it; the window and the batch mode
// put it to work.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/session.h"
#include "plot/view.h"
#include "poly/basis.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "solver/method.h"

namespace kurvo {

// A text for the class in Russian and in English; a text given once stands for both.
struct LessonText {
    std::string ru, en;
    bool operator==(const LessonText&) const = default;
    bool Empty() const { return ru.empty() && en.empty(); }
};

// A Start that the lesson makes: its basis and method, and the texts typed into n and eps before
// it, when given.
struct LessonRun {
    Basis basis = Basis::Monomial;
    Method method = Methods().front().method;
    std::optional<std::string> n, eps;
    bool operator==(const LessonRun&) const = default;
};

struct Lesson {
    // typed[k]: the text typed into Edit k (1..14); a box left unset keeps its preset text and
    // counts as untouched.
    std::array<std::optional<std::string>, kEditCount + 1> typed;
    std::shared_ptr<const PointsData> points;  // the points embedded, or none
    bool pointsFitted = false;                 // the points take the place of f
    Basis basis = Basis::Monomial;
    Method method = Methods().front().method;
    std::chrono::milliseconds pause = kIteratePause;
    // xmin, xmax, ymin, ymax as written; the picture's own view when unset.
    std::optional<std::array<std::string, 4>> view;
    LessonText title, note;
    std::vector<LessonRun> runs;
};

// The points as lines "x y", each value written as it was read (a negative zero as "-0"): read
// again, they give the same texts and so the same extended values.
std::vector<std::string> PointsLines(const PointsData& points);

// A decimal number in plain notation where that is short, else with an exponent: "-0.0125",
// "12e300".
std::string DecimalText(const DecimalNumber& number);

// The extended value of a text of a lesson's view: the whole text a decimal number in the C
// locale ("-0.5", "1e-3"), without blanks or a plus sign; none otherwise.
std::optional<long double> ViewEnd(const std::string& text);

// The lesson's view as a box of extended values; none when unset.
std::optional<ViewBox> ViewOf(const Lesson& lesson);

// A box as the texts of a lesson's view, each to the last bit of its extended value.
std::array<std::string, 4> ViewTexts(const ViewBox& box);

// What of the lesson the session holds: its points, whether they are fitted, and the pause.
void ApplyToSession(const Lesson& lesson, Session& session);

}  // namespace kurvo
