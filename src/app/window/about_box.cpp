/*
 * Assembles the text shown to the user and puts it in a modal message box that lives only for the
 * call. The texts go through Tr, because free functions have no tr of their own.
 */
#include "app/window/about_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/batch/batch_options.h"

namespace kurvo {

namespace {

constexpr const char* kAboutContext = "kurvo::AboutBox";

// The context given to QT_TRANSLATE_NOOP must equal kAboutContext: a lookup under another context
// finds nothing and returns the source text.
QString Tr(const char* text)
{
    return QCoreApplication::translate(kAboutContext, text);
}

}  // namespace

QString AboutText()
{
    return QString("Kurvo %1\n\n").arg(KURVO_VERSION) +
           Tr(QT_TRANSLATE_NOOP("kurvo::AboutBox", "Приближение функции многочленом по методу наименьших квадратов: "
                                                   "метод сопряжённых градиентов Флетчера–Ривса в 80-битной арифметике.")) +
           "\n\n" + kCopyrightLine + "\n" +
           Tr(QT_TRANSLATE_NOOP("kurvo::AboutBox",
                                "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или любой более поздней версии "
                                "<https://gnu.org/licenses/gpl.html>.\nЭто свободная программа: её можно изменять и "
                                "распространять.\nНикаких гарантий в пределах, допускаемых законом."));
}

void ShowAboutBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, Tr(QT_TRANSLATE_NOOP("kurvo::AboutBox", "О программе Kurvo")), AboutText(),
                    QMessageBox::Ok, parent);
    // With automatic detection the address in angle brackets could be taken for a tag and vanish.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kurvo
