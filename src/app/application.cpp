#include "app/application.h"

#include <QApplication>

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
    Format.DecimalSeparator = DecimalSeparator(QLocale::system());

    QApplication::setApplicationName(kApplicationTitle);
    // The controls have fixed pixel sizes; one style everywhere keeps their texts inside them.
    QApplication::setStyle("Fusion");
}

}  // namespace kurvo
