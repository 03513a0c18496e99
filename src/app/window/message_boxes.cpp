/*
 * Builds the warning and the error report from one common box and shows them through ShowModal,
 * the single place where a hook can take over. Making and showing are separate, so the caller owns
 * the box throughout.
 */
#include "app/window/message_boxes.h"

#include <QAbstractButton>
#include <QScreen>

#include "app/application.h"
#include "app/window/shown_text.h"
#include "app/text/translation.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

// One for the whole program; while it is empty, boxes are shown for real.
MessageBoxHook boxHook;

constexpr const char* kOkText = "OK";

// A message box that places itself in the middle of the screen once its size is known.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The base class goes first, and the frame with its title bar is measured after it. A 400 by
    // 200 frame on a free area of 1920 by 1040 at the origin lands at (760, 420).
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
};

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const char* title, const QString& text,
                                     QWidget* parent)
{
    auto box = std::make_unique<ScreenCentredBox>(icon, QString::fromUtf8(title), text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(kOkText);  // whatever language Qt's own texts are in
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeWarningBox(const std::string& text, QWidget* parent)
{
    return MakeBox(QMessageBox::Warning, kWarningTitle, Translated(text), parent);
}

std::unique_ptr<QMessageBox> MakeErrorReportBox(const std::string& message, QWidget* parent)
{
    return MakeBox(QMessageBox::Critical, kApplicationTitle, QString::fromStdString(ErrorReportText(message)), parent);
}

void ShowModal(QMessageBox& box)
{
    if (boxHook) {
        boxHook(box);
    } else {
        // Applied only on this path: a hook receives the text as the box was made with it.
        box.setText(BoxShownText(box.text()));
        box.exec();
    }
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    boxHook = std::move(hook);
}

}  // namespace kurvo
