// The About box (F1): what Kurvo is, its version, and the licence under which it is free software.
#pragma once

#include <QString>
#include <QWidget>

namespace kurvo {

// The text of the box, in the window's language.
QString AboutText();

// Shows the box over `parent` and returns when the user closes it.
void ShowAboutBox(QWidget* parent);

}  // namespace kurvo
