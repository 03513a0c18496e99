// The specified controls of the window: the input panel on the left and the drawing surface
// PaintBox1, each under its name, at its place, with the caption it starts with.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <span>
#include <string>

namespace kurvo {

enum class ControlKind { Label, PaintBox, Button, Edit };

// One control of the window: its kind and number (Label 3, Edit 12…), its place in the client
// area, and its caption; an entry box's preset text is in the table of entry boxes. A label's
// size follows its caption, so none is given. Captions in words follow the language; formulas and
// numbers do not.
struct ControlPlace {
    ControlKind kind;
    int number;
    QRect place;
    std::string text;
    bool translated = false;
};

// In the order the window creates them: later controls lie above earlier ones, and the
// controls that take the focus come in tab order.
std::span<const ControlPlace> SpecifiedLayout();

// The text a control of the layout starts with.
std::string InitialCaption(ControlKind kind, int number);

// A caption in words, in the current language.
QString TranslatedCaption(const ControlPlace& c);

// Names the control after its kind and number ("Edit12") and puts it at its place.
void PlaceControl(QWidget* control, const ControlPlace& c);
template <class Control>
Control* Placed(Control* control, const ControlPlace& c)
{
    PlaceControl(control, c);
    return control;
}

// A push button that Enter clicks while it has the focus, as Space does.
QPushButton* MakeButton(const QString& text, QWidget* parent);

// Label10 wraps its text within the left column, which ends at the left edge of PaintBox1 less
// a gap of 8 pixels.
inline constexpr int kLeftColumnRight = 336;

// Sizes a label to its caption on one line, or, for p(x) too long for that, to its lines wrapped
// within the left column, which ends at `columnRight`.
void SizeToCaption(QLabel* label, bool wrapsInLeftColumn, int columnRight);

}  // namespace kurvo
