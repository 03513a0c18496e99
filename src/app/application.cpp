#include "app/application.h"

#include <QApplication>
#include <clocale>

#include "runtime/convert.h"

namespace kurvo {

QFont WindowFont()
{
    QFont font(kWindowFontFamily);
    font.setPixelSize(kWindowFontPixelSize);
    return font;
}

std::string DecimalSeparator(const QLocale& locale)
{
    return locale.decimalPoint().toStdString();
}

void SetUpApplication()
{
    // QApplication has adopted the user's locale for the C library too; the conversions need the
    // C library's own number syntax and apply the user's separator themselves.
    std::setlocale(LC_NUMERIC, "C");
    Format.DecimalSeparator = DecimalSeparator(QLocale::system());

    QApplication::setApplicationName(kApplicationTitle);
    // The controls have fixed pixel sizes; one style everywhere keeps their texts inside them.
    QApplication::setStyle("Fusion");
}

}  // namespace kurvo
