#include "app/window/entry_box.h"

#include <limits>

#include "app/utf8_text.h"

namespace kurvo {

QLineEdit* MakeEntryBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(text);
    return box;
}

void TypeOver(QLineEdit* box, std::string_view text)
{
    box->selectAll();
    box->insert(FromUtf8(text));
}

std::string BoxText(const QLineEdit* box)
{
    return box->text().toStdString();
}

}  // namespace kurvo
