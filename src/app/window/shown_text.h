// What a label or a message box shows of a text longer than any screen can hold. Qt lays out the
// whole text of a widget, which for a million characters takes seconds, for pixels nobody sees;
// the program's own texts (the saved texts, the messages, the batch mode's lines) stay whole.
#pragma once

#include <QString>

namespace kurvo {

// A label shows one row: its first characters, many times the width of the widest screen, then "…".
inline constexpr qsizetype kLabelShownLength = 10000;
QString LabelShownText(const QString& caption);

// A message box wraps its text only between words, so a long run of digits stays one row: it
// shows the first and the last characters with "…" between them, a row that fits on the screen
// and still ends as the message does.
inline constexpr qsizetype kBoxShownEnds = 50;
QString BoxShownText(const QString& text);

}  // namespace kurvo
