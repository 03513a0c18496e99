// PaintBox1, the drawing surface. The commands draw on its canvas; the surface shows the canvas
// whenever it is painted, so the picture survives being covered or minimised.
#pragma once

#include <QWidget>

#include "app/qt_canvas.h"
#include "plot/canvas.h"

namespace kurvo {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    TPaintBox(QWidget* parent, const QFont& font);

    kurvo::Canvas& Canvas() { return canvas_; }

    // Paints the canvas onto the screen before returning, even while a command holds the thread.
    void ShowNow();

signals:
    void MouseMoved(int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QtTextPainter painter_;
    kurvo::Canvas canvas_;
};

}  // namespace kurvo
