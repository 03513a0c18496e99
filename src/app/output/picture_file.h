// The picture of the drawing surface as a PNG file: what the batch mode's --png writes, and what
// the window saves.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "plot/canvas.h"

namespace kurvo {

// The canvas as PNG bytes, 24-bit RGB.
QByteArray PictureBytes(const Canvas& canvas);
QByteArray PictureBytes(const QImage& picture);

// Writes bytes as the file at `path`. A regular file, or a path where nothing exists yet,
// is replaced only once the new file is complete: a failed write leaves the old file whole and
// nothing else behind. Anything else that exists there (a character device, a FIFO, a socket) is
// opened and written in place, never replaced. A symbolic link is followed and stays a link.
// A failure is an Error "Cannot write PATH: reason".
void WriteOutputFile(const std::string& path, const QByteArray& bytes);

}  // namespace kurvo
