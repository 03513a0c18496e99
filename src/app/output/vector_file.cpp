/*
 * Writes the canvas as SVG or PDF into a byte array in memory. Both entry points open a QPainter
 * on their own kind of document and leave the drawing to PaintPicture, so the two formats show the
 * same thing. PaintPicture takes the content as shapes if it can be had that way, else the
 * canvas's pixels, and lays the overlays on top. A painter that cannot begin ends in an Error, and
 * no bytes are returned.
 */
#include "app/output/vector_file.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <optional>
#include <type_traits>

#include "app/window/qt_canvas.h"
#include "commands/picture_shapes.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

Color FromQColor(const QColor& color)
{
    // Red goes in the low byte, the order ToQColor reads: red 255, green 128, blue 0 give 255 +
    // 128 * 256 = 33023, or 0x0080FF.
    return static_cast<Color>(color.red()) | static_cast<Color>(color.green()) << 8 |
           static_cast<Color>(color.blue()) << 16;
}

void PaintPath(QPainter& painter, const VectorPath& shape)
{
    QPainterPath path;
    for (const std::vector<VectorPoint>& run : shape.runs) {
        // Each run starts with a move, so separate runs are not joined by a line. front() needs a
        // run of at least one point.
        path.moveTo(run.front().x, run.front().y);
        for (size_t i = 1; i < run.size(); ++i)
            path.lineTo(run[i].x, run[i].y);
    }
    painter.setPen(QPen(ToQColor(shape.color), shape.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills with the current brush; without one, only the line itself is drawn.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// As the canvas writes a text: on a box of the window colour as wide as the text and a line high.
void PaintText(QPainter& painter, const VectorText& shape, const QFont& font)
{
    const QString text = QString::fromStdString(shape.text);
    const QFontMetrics metrics(font);
    painter.fillRect(QRectF(shape.at.x, shape.at.y, metrics.horizontalAdvance(text), metrics.height()),
                     ToQColor(clBtnFace));
    painter.setPen(ToQColor(clWindowText));
    // drawText wants the baseline, while shape.at is the top left corner of the box: at y = 10
    // with an ascent of 12, the baseline is 22.
    painter.drawText(QPointF(shape.at.x, shape.at.y + metrics.ascent()), text);
}

void PaintShapes(QPainter& painter, const VectorPicture& picture, const QFont& font)
{
    for (const VectorShape& shape : picture.shapes)
        std::visit(
            [&](const auto& s) {
                // Chosen at compile time for each alternative of the variant. Whatever is not a
                // VectorPath goes to PaintText, so a new kind of shape needs a branch here.
                if constexpr (std::is_same_v<std::decay_t<decltype(s)>, VectorPath>)
                    PaintPath(painter, s);
                else
                    PaintText(painter, s, font);
            },
            shape);
}

// The content as shapes where it holds on the canvas and can be drawn again; the drawing reports
// its faults only once, in the command.
std::optional<VectorPicture> ContentShapes(const Canvas& canvas, const PictureState& picture, const QFont& font)
{
    if (!picture.content.Holds(canvas))
        return std::nullopt;
    QtTextPainter measure(font);
    try {
        return PictureShapes(picture, measure);
    } catch (const Error&) {
        return std::nullopt;
    }
}

void PaintPicture(QPainter& painter, const Canvas& canvas, const PictureState& picture,
                  const std::vector<PictureOverlay>& overlays, const QFont& font)
{
    fault::Preserve keep;
    painter.setRenderHint(QPainter::Antialiasing);
    // Lines that run past the canvas, an overlay's steep ends for instance, are cut at its edge.
    painter.setClipRect(QRect(0, 0, canvas.Width(), canvas.Height()));
    painter.setFont(font);
    if (const auto shapes = ContentShapes(canvas, picture, font)) {
        // The shapes bring no background of their own, so the window colour is laid down before
        // them.
        painter.fillRect(QRect(0, 0, canvas.Width(), canvas.Height()), ToQColor(clBtnFace));
        PaintShapes(painter, *shapes, font);
    } else {
        painter.drawImage(QPoint(0, 0), CanvasImage(const_cast<Canvas&>(canvas)));
    }
    // Each overlay's legend gets its own row, counted from 0 in the order of the list. A later
    // curve is painted over an earlier one.
    int row = 0;
    for (const PictureOverlay& overlay : overlays) {
        PaintPath(painter, PolynomialPath(picture, overlay.c, FromQColor(overlay.color)));
        PaintLegend(painter, font, canvas.Width(), row++, overlay.color, overlay.legend, ToQColor(clBtnFace));
    }
}

[[noreturn]] void CannotDraw(const char* format)
{
    throw Error(std::string("Cannot draw the picture as ") + format);
}

}  // namespace

QByteArray SvgBytes(const Canvas& canvas, const PictureState& picture, const std::vector<PictureOverlay>& overlays,
                    const QFont& font)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(canvas.Width(), canvas.Height()));
    svg.setViewBox(QRect(0, 0, canvas.Width(), canvas.Height()));
    svg.setTitle("Kurvo");
    QPainter painter;
    if (!painter.begin(&svg))
        CannotDraw("SVG");
    PaintPicture(painter, canvas, picture, overlays, font);
    // The generator writes the document to the buffer when painting ends, so this must come before
    // the bytes are returned.
    painter.end();
    return bytes;
}

QByteArray PdfBytes(const Canvas& canvas, const PictureState& picture, const std::vector<PictureOverlay>& overlays,
                    const QFont& font)
{
    constexpr int kPointsPerInch = 72;  // a pixel of the canvas is a point of the page
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and the writer before `bytes` is returned, so that
        // the PDF is finished by then.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPointsPerInch);
        // ExactMatch keeps the canvas's own size; a fuzzy match could swap it for a standard page
        // of nearly that size.
        pdf.setPageSize(QPageSize(QSize(canvas.Width(), canvas.Height()), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        // With no margins the painter's origin is the corner of the page, and canvas coordinates
        // serve unchanged.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator("Kurvo");
        pdf.setTitle("Kurvo");
        QPainter painter;
        if (!painter.begin(&pdf))
            CannotDraw("PDF");
        PaintPicture(painter, canvas, picture, overlays, font);
        painter.end();
    }
    return bytes;
}

}  // namespace kurvo
