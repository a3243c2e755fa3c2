#include "platform/image_quality.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

QStringList saveImagesAtQuality(const QStringList& files, int quality, const QString& folder) {
    QStringList saved;
    const QDir dir(folder);
    int number = 0;
    for (const QString& file : files) {
        QImageReader reader(file);
        // A phone photo stands as it was taken, not on its side.
        reader.setAutoTransform(true);
        QImage image = reader.read();
        if (image.isNull()) continue;
        // JPEG has no transparency: a transparent ground turns white, not black.
        if (image.hasAlphaChannel()) {
            QImage flat(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, image);
            painter.end();
            image = std::move(flat);
        }
        const QString target = dir.filePath(
            QStringLiteral("%1_%2.jpg").arg(++number).arg(QFileInfo(file).completeBaseName()));
        if (image.save(target, "JPEG", quality)) saved.append(target);
    }
    return saved;
}
