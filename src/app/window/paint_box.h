// PaintBox1, the drawing surface. The commands draw on its canvas; the surface shows the canvas
// whenever it is painted, so the picture survives being covered or minimised.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include "app/window/qt_canvas.h"
#include "plot/canvas.h"

namespace kurvo {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    TPaintBox(QWidget* parent, const QFont& font);

    kurvo::Canvas& Canvas() { return canvas_; }

    // Paints the canvas onto the screen before returning, even while a command holds the thread.
    void ShowNow();

    // A thin curve shown over the canvas with its legend, never drawn into the canvas: the picture
    // that the commands drew, and that is saved, stays as it is. An empty curve shows nothing.
    struct Overlay {
        QPolygonF curve;
        QColor color;
        QString legend;
    };
    void SetOverlay(Overlay overlay);

signals:
    void MouseMoved(int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PaintOverlay(QPainter& painter) const;

    QtTextPainter painter_;
    kurvo::Canvas canvas_;
    Overlay overlay_;
};

}  // namespace kurvo
