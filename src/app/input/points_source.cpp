/*
 * Parses and hashes one and the same buffer, so the digest belongs to exactly the bytes the points
 * came from, even if the file changes later. A failed read or parse throws before anything is
 * returned.
 */
#include "app/input/points_source.h"

#include <QByteArrayView>
#include <QCryptographicHash>

namespace kurvo {

std::shared_ptr<const PointsData> ReadPoints(const std::string& path, const PointsSyntax& syntax,
                                             const ReadWatch& watch)
{
    const std::string bytes = ReadFileBytes(path, watch);
    auto points = std::make_shared<PointsData>(ParsePoints(bytes, path, syntax));
    points->sha256 = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                              QCryptographicHash::Sha256)
                         .toHex()
                         .toStdString();
    return points;
}

}  // namespace kurvo
