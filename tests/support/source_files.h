#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

// A file of the source tree as the layers tests read it: its path below the folder, and its text.
struct SourceFile final {
    QString path;
    QString text;
};

// The .h and .cpp files at any depth below `dir`, read; one that cannot be opened is left out.
inline QList<SourceFile> sourceFilesUnder(const QString& dir) {
    QList<SourceFile> out;
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        out.append({QDir(dir).relativeFilePath(file), QString::fromUtf8(f.readAll())});
    }
    return out;
}
