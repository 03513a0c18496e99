/*
 * Turns the texts of the entry boxes into the numbers of the problem, then reports on them.
 * EnterData keeps a fixed order: the texts are saved first because the conversion reads them from
 * the problem, the grid step needs the converted C, D and N, and the warnings and the formula read
 * the finished numbers.
 */
#include "commands/data_entry.h"

#include <string>

#include "problem/entry_boxes.h"
#include "runtime/convert.h"
#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo {

namespace {

// Each number is stored as soon as it is converted, so a failing text leaves the ones before it
// changed and the ones after it as they were.
void ConvertSavedTexts(ProblemState& p)
{
    for (const EntryBox& box : kEntryBoxes) {
        const std::string& text = p.SavedText[box.number];
        // A null member pointer marks the box whose number goes to eps; the others name the
        // integer field they fill.
        if (box.integer)
            p.*box.integer = StrToInt(text);
        else
            p.eps = StrToFloat(text);
    }
}

void ComputeGridStep(ProblemState& p)
{
    p.GridStep = GridStepOf(p.C, p.D, p.N);
}

bool AnyCoefficientModified(const EntryTexts& texts)
{
    for (int k = 1; k <= kCoefficientCount; ++k)
        if (texts.modified[k])
            return true;
    return false;
}

void WarnAboutDoubtfulEntries(const EntryTexts& texts, const ProblemState& p, bool pointsFitted,
                              SessionObserver& observer)
{
    if (pointsFitted) {  // f and its grid are not fitted: only the degree matters
        if (p.n > 9)
            observer.ShowWarning(kHighDegreeWarning);
        return;
    }
    if (!AnyCoefficientModified(texts))
        observer.ShowWarning(kNotModifiedWarning);
    if (p.C > p.D)
        observer.ShowWarning(kCAfterDWarning);
    // The bound itself passes: C = -5 and D = 5 give 10 and no warning, D = 6 gives 11 and warns.
    if (Sub32(p.D, p.C) > 10)
        observer.ShowWarning(kLongIntervalWarning);
    if (p.N < p.n)
        observer.ShowWarning(kFewGridPointsWarning);
    if (p.n > 9)
        observer.ShowWarning(kHighDegreeWarning);
}

}  // namespace

// The parsed value picks the column.
std::string FormulaText(const ProblemState& p)
{
    const auto& t = p.SavedText;
    std::string s = "f(x) = ";
    // A term with coefficient 0 is left out and a coefficient of 1 is not written: for A8, 1 gives
    // " + x " and a typed 3 gives " + 3x ".
    if (p.A1 != 0)
        s += p.A1 == 1 ? "sin" + t[2] + " " : t[1] + "sin" + t[2];
    if (p.A3 != 0)
        s += p.A3 == 1 ? "+cos" + t[4] : " + " + t[3] + "cos" + t[4];
    if (p.A5 != 0)
        s += p.A5 == 1 ? " + exp" + t[6] : " + " + t[5] + "exp" + t[6];
    if (p.A7 != 0)
        s += p.A7 == 1 ? " + x^2 " : " + " + t[7] + "x^2 ";
    if (p.A8 != 0)
        s += p.A8 == 1 ? " + x " : " + " + t[8] + "x ";
    if (p.A9 != 0)
        s += " + " + t[9];
    return s;
}

void EnterData(const EntryTexts& texts, ProblemState& problem, const PointsData* fittedPoints,
               SessionObserver& observer)
{
    observer.SetDataEntered();
    // Set again only once the numbers and the grid step are in place, so an entry that fails on
    // the way stays marked incomplete.
    problem.Complete = false;
    problem.SavedText = texts.text;
    ConvertSavedTexts(problem);
    ComputeGridStep(problem);
    problem.Complete = true;
    WarnAboutDoubtfulEntries(texts, problem, fittedPoints != nullptr, observer);
    observer.ShowCaption(CommandCaption::Formula, fittedPoints ? PointsCaption(*fittedPoints) : FormulaText(problem));
}

}  // namespace kurvo
