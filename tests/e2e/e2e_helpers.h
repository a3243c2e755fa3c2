#pragma once

// The lines of a text file (a log, the double's request log); none when it cannot be read.

#include <QFile>
#include <QString>
#include <QStringList>

inline QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
