#include "util/app_assets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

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

QImage image(const QString& relativeName) {
    const QString file = path(relativeName);
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace AppAssets
