// The files the window writes of its work: the picture (PNG at a scale, SVG or PDF) by the panel's
// Save, Ctrl+S and the File menu, and the iterations of the last fit as CSV by the File menu, each
// offered once there is something to save.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "app/window/insight_panel.h"
#include "app/window/main_menu.h"
#include "app/window/paint_box.h"
#include "commands/session.h"

namespace kurvo {

// The file that Save writes for the name the user gave: "." and the chosen type's suffix added to
// a name without an extension.
QString PictureFileName(const QString& path, const QString& suffix = "png");

class Exports : public QObject {
    Q_OBJECT

public:
    // The window's ways to save, connected.
    Exports(QWidget* window, TPaintBox& paintBox, Session& session, InsightPanel& insight, MainMenu& menu);

    // Save waits for a picture, the iterations' Save for a fit.
    void ShowWhatCanBeSaved();

    // Ctrl+S: asks for the file and its type (PNG of a size, SVG or PDF), kurvo.png by default; a
    // name without an extension gets the chosen type's.
    void SavePictureAs();
    // The extension decides: .svg and .pdf the vector pictures, anything else PNG `scale` times as large.
    void SavePicture(const QString& path, int scale = 1);
    // File → the iterations of the last fit as CSV: asks for the file, kurvo-iterations.csv by default.
    void SaveIterationsAs();
    void SaveIterations(const QString& path);
    // The picture as PNG, `scale` times as large: the bytes of --png and --png-scale.
    QByteArray PictureBytes(int scale) const;

private:
    QWidget* window_;
    TPaintBox& paintBox_;
    Session& session_;
    InsightPanel& insight_;
    MainMenu& menu_;
};

}  // namespace kurvo
