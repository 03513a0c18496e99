#include "app/application.h"

#include <QApplication>
#include <QtGlobal>

#include "runtime/convert.h"

namespace kurvo {

namespace {

QtMessageHandler qtMessageHandler = nullptr;

void DropRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    qtMessageHandler(type, context, message);
}

}  // namespace

void QuietRuntimeDirNotice()
{
    // The previous handler is Qt's default one unless another was installed.
    qtMessageHandler = qInstallMessageHandler(DropRuntimeDirNotice);
}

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

    QCoreApplication::setApplicationName(kApplicationTitle);
    // The controls have fixed pixel sizes; one style everywhere keeps their texts inside them. The
    // batch mode has no controls.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle("Fusion");
}

}  // namespace kurvo
