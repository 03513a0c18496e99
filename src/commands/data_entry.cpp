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

bool AnyCoefficientModified(const Form& form)
{
    for (int k = 1; k <= 9; ++k)
        if (form.EditModified(k))
            return true;
    return false;
}

void WarnAboutDoubtfulEntries(Form& form, const ProblemState& p, bool pointsFitted)
{
    if (pointsFitted) {  // f and its grid are not fitted: only the degree matters
        if (p.n > 9)
            form.ShowWarning(kHighDegreeWarning);
        return;
    }
    if (!AnyCoefficientModified(form))
        form.ShowWarning(kNotModifiedWarning);
    if (p.C > p.D)
        form.ShowWarning(kCAfterDWarning);
    if (Sub32(p.D, p.C) > 10)
        form.ShowWarning(kLongIntervalWarning);
    if (p.N < p.n)
        form.ShowWarning(kFewGridPointsWarning);
    if (p.n > 9)
        form.ShowWarning(kHighDegreeWarning);
}

// The terms of f with the texts as the user typed them; the parsed value picks the column.
std::string FormulaText(const ProblemState& p)
{
    const auto& t = p.SavedText;
    std::string s = "f(x) = ";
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

}  // namespace

void EnterData(Form& form, ProblemState& problem, const PointsData* fittedPoints)
{
    form.SetDataEntered();
    problem.Complete = false;
    for (int k = 1; k <= kEditCount; ++k)
        problem.SavedText[k] = form.EditText(k);
    ConvertSavedTexts(problem);
    ComputeGridStep(problem);
    problem.Complete = true;
    WarnAboutDoubtfulEntries(form, problem, fittedPoints != nullptr);
    form.SetLabelCaption(kFormulaLabel, FunctionCaption(problem, fittedPoints));
}

std::string FunctionCaption(const ProblemState& problem, const PointsData* fittedPoints)
{
    return fittedPoints ? PointsCaption(*fittedPoints) : FormulaText(problem);
}

bool DataReady(const Form& form, const ProblemState& problem)
{
    return form.DataEntered() && problem.Complete;
}

}  // namespace kurvo
