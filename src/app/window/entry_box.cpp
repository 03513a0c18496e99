#include "app/window/entry_box.h"

#include <limits>

#include "app/text/utf8_text.h"

namespace kurvo {

namespace {

// The box's whole text as its tooltip: a narrow box shows only part of it. Written as rich text
// that keeps every blank and shows every character as it is, markup included.
void ShowWholeText(QLineEdit* box, const QString& text)
{
    box->setToolTip(text.isEmpty() ? QString() : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>");
}

}  // namespace

QLineEdit* MakeEntryBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& now) { ShowWholeText(box, now); });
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
