// Files that a test writes for the program to read, in a scratch folder of its own.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kurvo::testing {

// Writes `bytes` as the file `name` of the folder; returns its path.
inline QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace kurvo::testing
