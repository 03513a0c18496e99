// The rows of choices below the cursor readout (the language, the basis, the method): a label and
// a box, named NAMELabel and NAMEBox.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <utility>

namespace kurvo {

// The row's label and box on the window, the box empty. Tab passes over the box: it keeps to the
// boxes and buttons of the problem.
std::pair<QLabel*, QComboBox*> MakeChoiceRow(QWidget* window, const QString& name, const QPoint& labelPosition,
                                             const QRect& boxPlace);

}  // namespace kurvo
