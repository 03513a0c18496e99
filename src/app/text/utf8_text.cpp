/*
 * Decodes with a fresh decoder whose ConvertInitialBom flag turns leading bytes EF BB BF into
 * U+FEFF.
 */
#include "app/text/utf8_text.h"

#include <QStringDecoder>

namespace kurvo {

QString FromUtf8(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kurvo
