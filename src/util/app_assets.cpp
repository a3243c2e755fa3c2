#include "util/app_assets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

#include "util/free_memory.h"

namespace {
QString& chosenDir() {
    static QString dir;
    return dir;
}

QHash<QString, QImage>& sharedImages() {
    static QHash<QString, QImage> images;
    return images;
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

QImage sharedImage(const QString& relativeName, Decode decode) {
    static const bool releasedWithPages = [] {
        whenPagesClose([] { releaseUnusedImages(); });
        return true;
    }();
    Q_UNUSED(releasedWithPages);
    const QString key = path(relativeName) + (decode == Decode::byName ? u'>' : u'?');
    QHash<QString, QImage>& images = sharedImages();
    auto it = images.find(key);
    if (it == images.end())
        it = images.insert(
            key, decode == Decode::byName ? image(relativeName) : QImage(path(relativeName)));
    return *it;
}

int releaseUnusedImages() {
    // A picture the cache alone holds is shown by nobody; one that failed to read costs nothing
    // and stays, so that a missing file is not asked of the disk at every paint.
    int released = 0;
    QHash<QString, QImage>& images = sharedImages();
    for (auto it = images.begin(); it != images.end();) {
        if (it->isDetached()) {
            it = images.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace AppAssets
