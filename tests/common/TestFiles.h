#pragma once
// Small files for tests: a text written (Latin-1) into a temporary folder.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes `body` to `name` in `dir`; the file's path ("" when it could not be written).
inline QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QString& body)
{
    QFile out(dir.filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(body.toLatin1()) != body.size())
        return QString();
    return dir.filePath(name);
}
