/*
 * Creates both widgets as children of the window, which then owns and deletes them.
 */
#include "app/window/choice_row.h"

namespace kurvo {

std::pair<QLabel*, QComboBox*> MakeChoiceRow(QWidget* window, const QString& name, const QPoint& labelPosition,
                                             const QRect& boxPlace)
{
    auto* label = new QLabel(window);
    label->setObjectName(name + "Label");
    label->move(labelPosition);
    auto* box = new QComboBox(window);
    box->setObjectName(name + "Box");
    box->setGeometry(boxPlace);
    // Set explicitly, since a combo box by default takes the focus from Tab too.
    box->setFocusPolicy(Qt::ClickFocus);
    return {label, box};
}

}  // namespace kurvo
