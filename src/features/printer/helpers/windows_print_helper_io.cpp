#include "features/printer/helpers/windows_print_helper_io.h"

#include <QDir>
#include <QFile>

#include <cstdio>

void debugPrintWin32(const QString& text) {
    const QByteArray line = (QStringLiteral("[WIN32 PRINT] ") + text).toUtf8();
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
    QFile f(QDir::tempPath() + QStringLiteral("/win32_print_log.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write(line + '\n');
}
