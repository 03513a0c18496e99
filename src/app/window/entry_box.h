// The entry boxes Edit1 … Edit14, and the way of their texts between the program's UTF-8 and the
// boxes: a text of any length, every character kept.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

namespace kurvo {

// An entry box holding `text`. It keeps a text of any length, typed or pasted; Qt's default would
// cut it at 32767 characters. Its tooltip shows the whole text, which a narrow box cannot.
QLineEdit* MakeEntryBox(const QString& text, QWidget* parent);

// Replaces the whole text of the box as typing over it does, which marks the box modified.
void TypeOver(QLineEdit* box, std::string_view text);

// The text of the box in UTF-8.
std::string BoxText(const QLineEdit* box);

}  // namespace kurvo
