/*
 * Makes line edits and carries UTF-8 text into and out of them.
 */
#include "app/entry_box.h"

#include <QStringDecoder>
#include <limits>

namespace kurvo {

QLineEdit* MakeEntryBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // Raised before setText, which would cut longer text at the default 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(text);
    return box;
}

QString FromUtf8(std::string_view text)
{
    // Keeps a leading byte order mark as a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

void TypeOver(QLineEdit* box, std::string_view text)
{
    // insert replaces the selection and, unlike setText, keeps the undo history.
    box->selectAll();
    box->insert(FromUtf8(text));
}

std::string BoxText(const QLineEdit* box)
{
    return box->text().toStdString();
}

}  // namespace kurvo
