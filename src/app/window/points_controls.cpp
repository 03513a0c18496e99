/*
 * Lets the user pick a points file by button, shortcut or drop, and reports the pick by a signal
 * without reading the file. ShowPoints takes the answer back: it sets the box's state and then the
 * captions, which are built from the pointer it keeps. Window events reach the class through an
 * event filter, so the window needs no drop handlers of its own.
 */
#include "app/window/points_controls.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QShortcut>

#include "app/text/utf8_text.h"

namespace kurvo {

namespace {

// The one local file of a drag, if it carries exactly one.
QString DroppedFile(const QMimeData* data)
{
    // Two files at once, or a link to a web page, give an empty name, which both callers take as
    // nothing to open.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

QString PointsName(const PointsData& points)
{
    return QFileInfo(FromUtf8(points.name)).fileName() + " (" + QString::number(points.Count()) + ")";
}

PointsControls::PointsControls(QWidget* window) : QObject(window), window_(window)
{
    OpenButton = new QPushButton(window);
    OpenButton->setObjectName("PointsButton");
    OpenButton->setGeometry(kPointsButtonPlace);
    OpenButton->setFocusPolicy(Qt::ClickFocus);  // Tab keeps to the boxes and buttons of the problem
    UseBox = new QCheckBox(window);
    UseBox->setObjectName("PointsBox");
    UseBox->setGeometry(kPointsBoxPlace);
    UseBox->setFocusPolicy(Qt::ClickFocus);
    connect(OpenButton, &QPushButton::clicked, this, &PointsControls::ChooseFile);
    connect(new QShortcut(QKeySequence::Open, window), &QShortcut::activated, this, &PointsControls::ChooseFile);
    // The signal is clicked, not toggled: setChecked in ShowPoints does not emit it, so showing a
    // state never reports a change by the user.
    connect(UseBox, &QCheckBox::clicked, this, &PointsControls::UseChanged);
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Starts with no points: the box is unchecked and disabled, and the captions get their first
    // text.
    ShowPoints(nullptr, false);
}

void PointsControls::ShowPoints(const PointsData* points, bool used)
{
    // The pointer is kept, not the data, and ShowCaptions reads through it again later. The points
    // must therefore stay alive until the next call here replaces them.
    points_ = points;
    UseBox->setEnabled(points != nullptr);
    UseBox->setChecked(points && used);
    ShowCaptions();
}

void PointsControls::ShowCaptions()
{
    OpenButton->setText(tr("Точки…"));
    OpenButton->setToolTip(tr("Приближать точки x, y из текстового файла (Ctrl+O, или перетащите файл на окно)"));
    UseBox->setText(points_ ? tr("точки: %1").arg(PointsName(*points_)) : tr("точки: файл не выбран"));
}

// Qt's own dialog, not the desktop's: only it takes a control of ours, the separator's choice below
// the file name.
void PointsControls::ChooseFile()
{
    QFileDialog dialog(window_, tr("Точки"), QString(), tr("Текст (*.txt *.csv *.tsv *.dat);;Все файлы (*)"));
    dialog.setObjectName("PointsDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* separator = new QComboBox(&dialog);
    separator->setObjectName("DecimalSeparatorBox");
    // The separator travels as the item's data, so the result does not depend on the translated
    // caption.
    separator->addItem(tr("по файлу"), QString());
    separator->addItem(tr("точка"), QString("."));
    separator->addItem(tr("запятая"), QString(","));
    if (auto* layout = qobject_cast<QGridLayout*>(dialog.layout())) {
        // Rows count from 0, so rowCount is the first free row and the choice lands below Qt's
        // own.
        const int row = layout->rowCount();
        layout->addWidget(new QLabel(tr("Десятичный разделитель:"), &dialog), row, 0);
        layout->addWidget(separator, row, 1);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        emit FileChosen(dialog.selectedFiles().first(), separator->currentData().toString().toStdString());
}

bool PointsControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // A drag that is not accepted here brings no drop later. The event is consumed either way,
        // so the window's own handler does not see it.
        if (!DroppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (watched == window_ && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            emit FileChosen(path, "");
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kurvo
