#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace TestPaths {

QString binDir() {
    const QString fromEnv = qEnvironmentVariable("QUELLIX_TEST_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

QString screenshotDir() {
    return QDir::cleanPath(binDir() + QStringLiteral("/../screenshots"));
}

QString sourceDir() {
    const QString fromEnv = qEnvironmentVariable("QUELLIX_SOURCE_DIR");
    if (!fromEnv.isEmpty()) return fromEnv;
    // Read from the build, not compiled in, so that a test's object file does not depend on
    // where the checkout lies and the compiler cache serves it to another checkout too.
    QFile cache(binDir() + QStringLiteral("/../CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key)) return QString::fromUtf8(line.mid(key.size()));
    }
    return {};
}

}  // namespace TestPaths
