#include "app/output/picture_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "app/text/utf8_text.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

[[noreturn]] void CannotWrite(const std::string& path, const QFileDevice& file)
{
    throw Error("Cannot write " + path + ": " + file.errorString().toStdString());
}

// Through a temporary file in the target's folder that is renamed over the target once complete.
// QSaveFile follows a symbolic link and replaces what it points to. Unbuffered, a short write (a
// full disk, the limit of a file's size) shows at once, and the next write gives its reason: Qt's
// buffer would let a file cut short be committed.
void WriteReplacing(const QString& name, const QByteArray& bytes, const std::string& path)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        CannotWrite(path, file);
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            CannotWrite(path, file);
        written += n;
    }
    if (!file.commit())
        CannotWrite(path, file);
}

}  // namespace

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

void WriteOutputFile(const std::string& path, const QByteArray& bytes)
{
    const QString name = FromUtf8(path);  // QFile::encodeName gives back the bytes of `path`
    const QFileInfo target(name);  // what a link points to, if it points to anything
    // Renaming a file over a device, a FIFO or a folder would destroy it, and writing into it
    // would not be the whole, new file that a reader of the name expects.
    if (target.exists() && !target.isFile())
        throw Error("Cannot write " + path + ": not a regular file");
    WriteReplacing(name, bytes, path);
}

}  // namespace kurvo
