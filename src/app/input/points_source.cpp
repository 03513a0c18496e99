#include "app/input/points_source.h"

#include <QByteArrayView>
#include <QCryptographicHash>

namespace kurvo {

std::shared_ptr<const PointsData> ReadPoints(const std::string& path, const std::string& extraSeparator)
{
    const std::string bytes = ReadFileBytes(path);
    auto points = std::make_shared<PointsData>(ParsePoints(bytes, path, {extraSeparator}));
    points->sha256 = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                              QCryptographicHash::Sha256)
                         .toHex()
                         .toStdString();
    return points;
}

}  // namespace kurvo
