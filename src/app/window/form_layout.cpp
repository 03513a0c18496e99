/*
 * Keeps the window's layout as one table of control kinds, numbers, places and captions, and turns
 * its rows into placed widgets. The form walks the table to create its controls, with PlaceControl
 * giving each its object name and geometry. Later it comes back here for captions: InitialCaption
 * restores a starting text, and TranslatedCaption is asked again after a language change.
 * SizeToCaption refits a label once its text has changed.
 */
#include "app/window/form_layout.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kurvo {

namespace {

std::string Blanks(int count)
{
    // Parentheses choose the constructor that repeats a character; braces would be taken as a list
    // of characters.
    return std::string(count, ' ');
}

// The formula of f with a run of blanks for each entry box Edit1..Edit9 set into it.
const std::string kFormulaTemplate = "f(x) =" + Blanks(7) + "sin(" + Blanks(9) + "x)+" + Blanks(9) + "cos(" + Blanks(9) +
                                     "x)+" + Blanks(9) + "exp(" + Blanks(9) + "x)+" + Blanks(9) + "x^2+" + Blanks(11) +
                                     "x +" + Blanks(9);
// The brackets of the interval, with the blank runs for Edit12 (C) and Edit13 (D).
const std::string kIntervalTemplate = "[" + Blanks(9) + ";" + Blanks(9) + "]";

// The translation context of the window's captions.
constexpr const char* kFormContext = "kurvo::TForm1";

using Kind = ControlKind;

// Both templates must stay defined above the table, since globals of one source file are
// initialized in order and the rows read them. Labels have size 0 by 0 here because their caption
// sizes them later. The formula and interval labels come before the entry boxes, so the boxes,
// created later, lie on top of the blanks.
const ControlPlace kLayout[] = {
    {Kind::Label, 1, {8, 40, 0, 0}, kFormulaTemplate},
    {Kind::PaintBox, 1, {344, 88, 641, 529}, ""},
    {Kind::Label, 2, {24, 152, 0, 0}, "eps =    "},
    {Kind::Label, 3, {96, 72, 0, 0}, kIntervalTemplate},
    {Kind::Label, 4, {24, 16, 0, 0}, QT_TRANSLATE_NOOP("kurvo::TForm1", "Приближаемая функция:"), true},
    {Kind::Label, 5, {24, 72, 0, 0}, QT_TRANSLATE_NOOP("kurvo::TForm1", "на отрезке"), true},
    {Kind::Label, 6, {24, 128, 0, 0}, QT_TRANSLATE_NOOP("kurvo::TForm1", "Точность:"), true},
    {Kind::Label, 7, {24, 96, 0, 0}, "N =   "},
    {Kind::Label, 8, {152, 96, 0, 0}, "n =   "},
    {Kind::Label, 9, {16, 240, 0, 0}, "f(x) = "},
    {Kind::Label, 10, {16, 272, 0, 0}, "p(x) = "},
    {Kind::Label, 11, {56, 376, 0, 0}, "0"},
    {Kind::Label, 12, {56, 392, 0, 0}, "0"},
    {Kind::Label, 13, {32, 352, 0, 0}, QT_TRANSLATE_NOOP("kurvo::TForm1", "Координаты курсора:"), true},
    {Kind::Label, 14, {32, 376, 0, 0}, "x = "},
    {Kind::Label, 15, {32, 392, 0, 0}, "y = "},
    {Kind::Button, 1, {16, 176, 113, 25}, QT_TRANSLATE_NOOP("kurvo::TForm1", "Ввести данные"), true},
    {Kind::Edit, 1, {40, 40, 17, 24}, ""},
    {Kind::Edit, 2, {80, 40, 17, 24}, ""},
    {Kind::Edit, 3, {128, 40, 17, 24}, ""},
    {Kind::Edit, 4, {176, 40, 17, 24}, ""},
    {Kind::Edit, 5, {224, 40, 17, 24}, ""},
    {Kind::Edit, 6, {272, 40, 17, 24}, ""},
    {Kind::Edit, 7, {320, 40, 17, 24}, ""},
    {Kind::Edit, 8, {376, 40, 17, 24}, ""},
    {Kind::Edit, 9, {424, 40, 17, 24}, ""},
    {Kind::Edit, 10, {56, 152, 73, 24}, ""},
    {Kind::Edit, 11, {48, 96, 73, 24}, ""},
    {Kind::Edit, 12, {104, 72, 17, 24}, ""},
    {Kind::Edit, 13, {136, 72, 17, 24}, ""},
    {Kind::Edit, 14, {176, 96, 89, 24}, ""},
    {Kind::Button, 2, {144, 176, 75, 25}, QT_TRANSLATE_NOOP("kurvo::TForm1", "рисовать"), true},
    {Kind::Button, 3, {232, 176, 75, 25}, QT_TRANSLATE_NOOP("kurvo::TForm1", "Пуск"), true},
};

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Label: return "Label";
    case Kind::PaintBox: return "PaintBox";
    case Kind::Button: return "Button";
    case Kind::Edit: return "Edit";
    }
    return "";
}

// Qt's auto-default buttons would also claim to be the default button while focused.
class TButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter clicks the focused button itself, whichever button is the default; other keys,
        // Space included, keep Qt's handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

}  // namespace

std::span<const ControlPlace> SpecifiedLayout()
{
    return kLayout;
}

std::string InitialCaption(ControlKind kind, int number)
{
    for (const ControlPlace& c : kLayout)
        if (c.kind == kind && c.number == number)
            return c.text;
    // No such row: the empty result looks the same as the empty caption of an entry box.
    return {};
}

QString TranslatedCaption(const ControlPlace& c)
{
    // The source text is the lookup key, and is itself returned when no translation is found.
    return QCoreApplication::translate(kFormContext, c.text.c_str());
}

void PlaceControl(QWidget* control, const ControlPlace& c)
{
    // Kind and number form the name, so entry box 12 becomes "Edit12".
    control->setObjectName(QString("%1%2").arg(KindName(c.kind)).arg(c.number));
    control->setGeometry(c.place);
}

QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    return new TButton(text, parent);
}

void SizeToCaption(QLabel* label, bool wrapsInLeftColumn, int columnRight)
{
    // Wrapping left on from a longer caption would distort the one-line width measured next.
    label->setWordWrap(false);
    label->adjustSize();
    if (!wrapsInLeftColumn || label->x() + label->width() <= columnRight)
        return;
    // With the label at x = 16 and columnRight = 336, captions up to 320 wide stay on one line;
    // wider ones wrap at 320 and grow downwards.
    const int width = columnRight - label->x();
    label->setWordWrap(true);
    label->resize(width, label->heightForWidth(width));
}

}  // namespace kurvo
