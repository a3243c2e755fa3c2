#include "util/app_assets.h"

#include <QCoreApplication>

namespace {
QString& chosenDir() {
    static QString dir;
    return dir;
}
}  // namespace

namespace AppAssets {

QString baseDir() {
    if (!chosenDir().isEmpty()) return chosenDir();
    return QCoreApplication::applicationDirPath();
}

void setBaseDir(const QString& dir) {
    chosenDir() = dir;
}

QString path(const QString& relativeName) {
    return baseDir() + QLatin1Char('/') + relativeName;
}

}  // namespace AppAssets
