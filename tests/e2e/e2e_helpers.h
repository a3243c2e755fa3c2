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

// The libraries of a running process (from /proc/<pid>/maps) whose file names hold one of
// `names`; each mapped file once. Empty as well when the maps cannot be read: the caller checks
// that they can.
inline QStringList mappedLibraries(qint64 pid, const QStringList& names) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromUtf8(line.mid(slash));
        const QString file = path.section(QLatin1Char('/'), -1);
        for (const QString& name : names)
            if (file.contains(name) && !found.contains(path)) found.append(path);
    }
    return found;
}

// What the program loads only when first used, and never for its windows: the web engine (in the
// browser program), the graphics drivers that shared OpenGL contexts bring (the dispatch stubs
// libGLX, libEGL and libGLdispatch come with Qt's GUI library and load none), the sound and the
// spreadsheet modules and their libraries.
inline const QStringList librariesLoadedOnFirstUse{QStringLiteral("WebEngine"),
                                                   QStringLiteral("libGLX_mesa"),
                                                   QStringLiteral("libEGL_mesa"),
                                                   QStringLiteral("libglapi"),
                                                   QStringLiteral("libgallium"),
                                                   QStringLiteral("libLLVM"),
                                                   QStringLiteral("_dri.so"),
                                                   QStringLiteral("Multimedia"),
                                                   QStringLiteral("quellix_multimedia"),
                                                   QStringLiteral("xlsxwriter"),
                                                   QStringLiteral("quellix_spreadsheet")};
