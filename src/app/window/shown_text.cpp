#include "app/window/shown_text.h"

namespace kurvo {

namespace {

const QChar kEllipsis(0x2026);

// The first `count` characters, without half of a surrogate pair at the cut.
QStringView Head(const QString& text, qsizetype count)
{
    if (text.at(count - 1).isHighSurrogate())
        --count;
    return QStringView(text).first(count);
}

// The last `count` characters, without half of a surrogate pair at the cut.
QStringView Tail(const QString& text, qsizetype count)
{
    if (text.at(text.size() - count).isLowSurrogate())
        --count;
    return QStringView(text).last(count);
}

}  // namespace

QString LabelShownText(const QString& caption)
{
    if (caption.size() <= kLabelShownLength)
        return caption;
    return Head(caption, kLabelShownLength).toString() + kEllipsis;
}

QString BoxShownText(const QString& text)
{
    if (text.size() <= 2 * kBoxShownEnds)
        return text;
    return Head(text, kBoxShownEnds).toString() + kEllipsis + Tail(text, kBoxShownEnds).toString();
}

}  // namespace kurvo
