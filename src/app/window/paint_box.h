// PaintBox1, the drawing surface. The commands draw on its canvas; the surface shows the canvas
// whenever it is painted, so the picture survives being covered or minimised. Where the surface
// has more screen pixels than the canvas (a scaled window, a screen of more pixels per point), it
// shows the picture drawn afresh at that resolution once a command has finished it, from what the
// session's picture says the canvas shows.
#pragma once

#include <QColor>
#include <QKeyEvent>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "app/output/scaled_picture.h"
#include "app/output/vector_file.h"
#include "app/window/qt_canvas.h"
#include "plot/canvas.h"

namespace kurvo {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    TPaintBox(QWidget* parent, const QFont& font, const PictureState& picture);

    kurvo::Canvas& Canvas() { return canvas_; }

    // The picture at k times the canvas's size (ScaledPicture): what Save and --png-scale write.
    QImage Picture(int k);

    // Whether a command has drawn on the canvas: a picture to save.
    bool HasPicture() const { return canvas_.Revision() != 0; }

    // Draws the picture afresh for the screen's resolution, when that or the content has changed.
    // Call outside a command: the drawing runs on the user-interface thread.
    void Refine();

    // Paints the canvas onto the screen before returning, even while a command holds the thread.
    void ShowNow();

    // Thin curves shown over the canvas with their legends, never drawn into the canvas: the
    // picture that the commands drew, and that is saved, stays as it is. An empty curve shows
    // nothing. Each kind has one place, its legend one row in the top right corner.
    struct Overlay {
        QPolygonF curve;
        QColor color;
        QString legend;
        std::vector<long double> c;  // the curve's polynomial in powers of x, for the vector pictures
    };
    enum class OverlayKind { Optimum, PickedIterate, kKinds };
    void SetOverlay(OverlayKind kind, Overlay overlay);
    const Overlay& OverlayOf(OverlayKind kind) const { return overlays_[static_cast<int>(kind)]; }

    // The picture as SVG or PDF (SvgBytes, PdfBytes), with the overlays shown over it.
    QByteArray SvgPicture() const;
    QByteArray PdfPicture() const;
    // Lines of the overlays this many canvas pixels wide (lecture mode's, or 1).
    void SetOverlayWidth(int width);

signals:
    void MouseMoved(int X, int Y);
    // The gestures that zoom the picture, at points of the canvas (fractions of its pixels where
    // the screen has finer ones): the wheel and + or − (about the centre) zoom `factor` times
    // about a point, a drag moves the picture, Shift + drag chooses a box to zoom into, and Home
    // or a double click asks for the specified view.
    void ZoomAsked(double factor, QPointF at);
    void PanAsked(QPointF by);
    void BoxAsked(QRectF box);
    void HomeAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Pan, Band };
    QPointF CanvasPoint(QPointF at) const;
    void PaintBand(QPainter& painter) const;
    bool ZoomKey(const QKeyEvent& key);
    void PaintOverlays(QPainter& painter) const;
    std::vector<PictureOverlay> ShownOverlays() const;
    void PaintOverlay(QPainter& painter, const Overlay& overlay, int row) const;
    double ScreenPixelsPerCanvasPixel() const;
    int FineScale() const;

    QFont font_;  // the canvas's, whatever the size of the window's font
    QtTextPainter painter_;
    kurvo::Canvas canvas_;
    std::array<Overlay, static_cast<int>(OverlayKind::kKinds)> overlays_;
    int overlayWidth_ = 1;
    Drag drag_ = Drag::None;
    QPointF dragFrom_, dragAt_;  // in the canvas's pixels
    const PictureState& picture_;
    // The picture drawn for the screen at fineScale_ times the canvas's size, from the content of
    // revision fineRevision_; null when the canvas itself is shown.
    QImage fine_;
    int fineScale_ = 1;
    uint64_t fineRevision_ = 0;
};

}  // namespace kurvo
