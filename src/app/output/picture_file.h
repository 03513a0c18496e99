// The picture of the drawing surface as a PNG file, what the batch mode's --png writes and what
// the window saves; and how every output file is written.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "plot/canvas.h"

namespace kurvo {

// The canvas as PNG bytes, 24-bit RGB.
QByteArray PictureBytes(const Canvas& canvas);
QByteArray PictureBytes(const QImage& picture);

// Writes bytes as the file at `path`: every file that Kurvo writes goes through here. A regular
// file, or a path where nothing exists yet, is replaced only once the new file is complete: a
// failed write leaves the old file whole and nothing else behind. Anything else that exists there
// (a folder, a character device, a FIFO, a socket) is refused, and left as it is. A symbolic link
// is followed and stays a link. A failure is an Error "Cannot write PATH: reason".
void WriteOutputFile(const std::string& path, const QByteArray& bytes);

}  // namespace kurvo
