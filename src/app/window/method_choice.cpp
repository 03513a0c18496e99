/*
 * Offers the methods of the table in a box whose items carry the method as data and its label as
 * text. Choosing and reading go by the data, so neither depends on the language or the order of
 * items.
 */
#include "app/window/method_choice.h"

#include <QEvent>
#include <tuple>

#include "app/text/translation.h"
#include "app/window/choice_row.h"

namespace kurvo {

MethodChoice::MethodChoice(QWidget* window) : QObject(window)
{
    std::tie(Label, Box) = MakeChoiceRow(window, "Method", kMethodLabelPosition, kMethodBoxPlace);
    for (const MethodEntry& entry : Methods())
        Box->addItem(QString(), static_cast<int>(entry.method));
    ShowCaptions();
    Label->installEventFilter(this);
    // Connected after the items are in, so filling the box does not emit Changed.
    connect(Box, &QComboBox::currentIndexChanged, this, &MethodChoice::Changed);
}

Method MethodChoice::Chosen() const
{
    return static_cast<Method>(Box->currentData().toInt());
}

void MethodChoice::Choose(Method method)
{
    // Choosing the method already chosen leaves the index as it is and emits nothing.
    Box->setCurrentIndex(Box->findData(static_cast<int>(method)));
}

bool MethodChoice::eventFilter(QObject* watched, QEvent* event)
{
    // This object is no widget and gets no language event itself, so it watches its label's.
    if (event->type() == QEvent::LanguageChange)
        ShowCaptions();
    return QObject::eventFilter(watched, event);
}

void MethodChoice::ShowCaptions()
{
    Label->setText(tr("Метод:"));
    Label->adjustSize();
    for (const MethodEntry& entry : Methods())
        Box->setItemText(Box->findData(static_cast<int>(entry.method)), Translated(entry.label));
    Box->setToolTip(tr("Метод итерации: шаг к минимуму E вдоль направления, затем новое направление "
                       "−∇E + β·(прежнее), β по правилу метода"));
}

}  // namespace kurvo
