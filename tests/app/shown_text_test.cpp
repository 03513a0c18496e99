// A label shows the beginning of a caption too long for any screen, a message box its beginning
// and its end; shorter texts are shown whole, and no cut splits a character.
#include <gtest/gtest.h>

#include "app/window/shown_text.h"

namespace kurvo {
namespace {

const QString kEllipsis(QChar(0x2026));
const QString kClef = QString::fromUcs4(U"\U0001D11E");  // two UTF-16 units

struct Shown {
    const char* name;
    QString text;
    QString label;  // what a label shows
    QString box;    // what a message box shows
};

std::vector<Shown> Cases()
{
    const QString a(kLabelShownLength, 'a');
    const QString b(kBoxShownEnds, 'b');
    const QString c(kBoxShownEnds, 'c');
    const QString b1 = b.left(kBoxShownEnds - 1);
    return {
        {"empty", "", "", ""},
        {"short", "f(x) = 5", "f(x) = 5", "f(x) = 5"},
        {"as long as a box shows whole", b + c, b + c, b + c},
        {"one longer than a box shows", b + "x" + c, b + "x" + c, b + kEllipsis + c},
        {"as long as a label shows", a, a, a.left(kBoxShownEnds) + kEllipsis + a.right(kBoxShownEnds)},
        {"a message", "'" + a + "7' is not a valid integer value.", "'" + a.left(kLabelShownLength - 1) + kEllipsis,
         "'" + a.left(kBoxShownEnds - 1) + kEllipsis + a.right(kBoxShownEnds - 32) + "7' is not a valid integer value."},
        {"one longer than a label shows", a + "z", a + kEllipsis,
         a.left(kBoxShownEnds) + kEllipsis + a.right(kBoxShownEnds - 1) + "z"},
        // A character of two units across a cut is left out whole.
        {"a pair across the cuts", b1 + kClef + a + kClef + c.left(kBoxShownEnds - 1),
         b1 + kClef + a.left(kLabelShownLength - kBoxShownEnds - 1) + kEllipsis,
         b1 + kEllipsis + c.left(kBoxShownEnds - 1)},
    };
}

TEST(ShownText, LabelShowsTheBeginningBoxTheEnds)
{
    for (const Shown& s : Cases()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(LabelShownText(s.text) == s.label);
        EXPECT_TRUE(BoxShownText(s.text) == s.box);
    }
}

}  // namespace
}  // namespace kurvo
