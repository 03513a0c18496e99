// The picture of the drawing surface as a PNG file, what the batch mode's --png writes and what
// the window saves, through WriteOutputFile as every output file.
#pragma once

#include <QByteArray>
#include <QImage>

#include "app/output/output_file.h"
#include "plot/canvas.h"

namespace kurvo {

// The canvas as PNG bytes, 24-bit RGB.
QByteArray PictureBytes(const Canvas& canvas);
QByteArray PictureBytes(const QImage& picture);

}  // namespace kurvo
