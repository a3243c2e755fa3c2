#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// A file's identity and time, as text: a store that replaces a file whole changes it with every
// write, so two equal stamps mean the file was not written in between. Empty when there is no file.
inline QString fileStampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return QStringLiteral("%1/%2.%3")
        .arg(info.st_ino)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}
