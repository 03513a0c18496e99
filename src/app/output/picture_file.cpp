#include "app/output/picture_file.h"

#include <QBuffer>
#include <QImage>

#include "runtime/error.h"

namespace kurvo {

QByteArray PictureBytes(const Canvas& canvas)
{
    // Each pixel holds the bytes R, G, B, A in memory.
    return PictureBytes(QImage(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                               QImage::Format_RGBA8888));
}

QByteArray PictureBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
        throw Error("Cannot encode the picture as PNG");
    return bytes;
}

}  // namespace kurvo
