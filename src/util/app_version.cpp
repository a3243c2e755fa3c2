/*
 * Prefers QCoreApplication's version and falls back to the compiled-in QUELLIX_VERSION when that
 * is empty.
 */
#include "util/app_version.h"

#include <QCoreApplication>

QString runningAppVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(QUELLIX_VERSION) : version;
}
