/*
 * Asks for a file name, settles the format and writes the picture or the iterations to that file.
 * The button, the shortcut and the menu all lead to SavePictureAs, which turns the chosen filter
 * into a suffix and a scale and passes them to SavePicture. That method goes by the suffix of the
 * final path alone, so a name typed with an extension overrides the filter.
 */
#include "app/window/exports.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QShortcut>
#include <algorithm>
#include <iterator>

#include "app/output/error_report.h"
#include "app/output/iterations_csv.h"
#include "app/output/picture_file.h"

namespace kurvo {

namespace {

// The sizes that Save offers: the picture as it is, and drawn afresh 2, 3 or 4 times as large.
constexpr int kSavedPictureScales[] = {1, 2, 3, 4};

// The suffix of a file type as the dialog names it: that of its pattern "(*.svg)".
QString SuffixOf(const QString& filter)
{
    // Captures the letters between "(*." and ")", so "(*.svg)" gives "svg"; a filter without such
    // a pattern counts as PNG.
    const QRegularExpressionMatch pattern = QRegularExpression("\\(\\*\\.(\\w+)\\)").match(filter);
    return pattern.hasMatch() ? pattern.captured(1) : QString("png");
}

}  // namespace

Exports::Exports(QWidget* window, TPaintBox& paintBox, Session& session, InsightPanel& insight, MainMenu& menu)
    : QObject(window), window_(window), paintBox_(paintBox), session_(session), insight_(insight), menu_(menu)
{
    connect(insight_.SaveButton, &QPushButton::clicked, this, &Exports::SavePictureAs);
    auto* save = new QShortcut(QKeySequence::Save, window);
    connect(save, &QShortcut::activated, this, &Exports::SavePictureAs);
    connect(menu_.SavePicture, &QAction::triggered, this, &Exports::SavePictureAs);
    connect(menu_.SaveIterations, &QAction::triggered, this, &Exports::SaveIterationsAs);
}

void Exports::ShowWhatCanBeSaved()
{
    insight_.SetPictureToSave(paintBox_.HasPicture());
    menu_.SaveIterations->setEnabled(session_.Insight().Statistics().has_value());
}

void Exports::SavePictureAs()
{
    // The button's state guards every way in, as the shortcut stays active even while the button
    // is disabled.
    if (!insight_.SaveButton->isEnabled())
        return;  // Ctrl+S before there is a picture
    QStringList filters;
    for (int k : kSavedPictureScales)
        filters << (k == 1 ? tr("Рисунок PNG, 641 × 529 (*.png)")
                           : tr("Рисунок PNG, в %1 раза крупнее, %2 × %3 (*.png)")
                                 .arg(k)
                                 .arg(kPaintBoxWidth * k)
                                 .arg(kPaintBoxHeight * k));
    filters << tr("Рисунок SVG, чёткий при любом размере (*.svg)") << tr("Документ PDF, одна страница (*.pdf)");
    QFileDialog dialog(window_, tr("Сохранить рисунок"), "kurvo.png");
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("png");
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString filter = dialog.selectedNameFilter();
    // The PNG filters come first, in the order of kSavedPictureScales, so the filter's index is
    // also the index of its scale: index 2 means scale 3. SVG and PDF have indexes 4 and 5, past
    // the array, and get scale 1. An unknown filter counts as index 0.
    const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(filter));
    SavePicture(PictureFileName(dialog.selectedFiles().first(), SuffixOf(filter)),
                chosen < qsizetype(std::size(kSavedPictureScales)) ? kSavedPictureScales[chosen] : 1);
}

// With "png", both "plot" and "plot." become "plot.png", while "plot.svg" is kept. Whatever
// follows the last dot counts as an extension, so "v1.2" is kept too. A path ending in a slash has
// no file name and comes back unchanged.
QString PictureFileName(const QString& path, const QString& suffix)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (name.endsWith('.') ? suffix : "." + suffix);
}

void Exports::SavePicture(const QString& path, int scale)
{
    // Lower case lets ".SVG" count as SVG. The scale matters only to the PNG branch.
    const QString suffix = QFileInfo(path).suffix().toLower();
    RunInErrorReport(window_, [&] {
        const QByteArray bytes = suffix == "svg"   ? paintBox_.SvgPicture()
                                 : suffix == "pdf" ? paintBox_.PdfPicture()
                                                   : PictureBytes(scale);
        WriteOutputFile(QFile::encodeName(path).toStdString(), bytes);
    });
}

QByteArray Exports::PictureBytes(int scale) const
{
    // The qualified name is needed: inside the class the member PictureBytes hides the free
    // function that encodes an image.
    if (scale == 1)
        return kurvo::PictureBytes(paintBox_.Canvas());  // the canvas's own pixels
    return kurvo::PictureBytes(paintBox_.Picture(scale));
}

void Exports::SaveIterationsAs()
{
    // The action's enabled state, set in ShowWhatCanBeSaved, also guards direct calls of this
    // method.
    if (!menu_.SaveIterations->isEnabled())
        return;
    QFileDialog dialog(window_, tr("Сохранить итерации"), "kurvo-iterations.csv");
    dialog.setObjectName("SaveIterationsDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({tr("Таблица CSV (*.csv)")});
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveIterations(PictureFileName(dialog.selectedFiles().first(), "csv"));
}

void Exports::SaveIterations(const QString& path)
{
    RunInErrorReport(window_, [&] {
        WriteOutputFile(QFile::encodeName(path).toStdString(), IterationsCsv(&session_.Insight()));
    });
}

}  // namespace kurvo
