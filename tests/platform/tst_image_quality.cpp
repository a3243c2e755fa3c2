#include <QtTest>

#include <QImageReader>

#include "platform/image_quality.h"

namespace ImageQualityTest {

// The chat's picked images, saved again small before they travel.
class TestImageQuality : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Readable images come out as JPEGs of the same size, in their order and numbered, so two of
    // one name never meet; a file that is no image is left out; a transparent ground turns white.
    void imagesAreSavedAgainAsJpeg() {
        QTemporaryDir from;
        QTemporaryDir to;
        QImage clear(40, 30, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QVERIFY(clear.save(from.filePath("foto.png")));
        QDir().mkpath(from.filePath("outra"));
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(from.filePath("outra/foto.png")));
        QFile text(from.filePath("nota.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("não é imagem");
        text.close();

        const QStringList saved = saveImagesAtQuality(
            {from.filePath("foto.png"), from.filePath("nota.png"), from.filePath("outra/foto.png")},
            40, to.path());
        QCOMPARE(saved.size(), 2);
        QCOMPARE(QFileInfo(saved[0]).fileName(), QStringLiteral("1_foto.jpg"));
        QCOMPARE(QFileInfo(saved[1]).fileName(), QStringLiteral("2_foto.jpg"));
        for (const QString& file : saved) {
            QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(to.path()).absoluteFilePath());
            QCOMPARE(QImageReader(file).format(), QByteArray("jpeg"));
        }
        const QImage first(saved[0]);
        QCOMPARE(first.size(), QSize(40, 30));
        QVERIFY(qGray(first.pixel(20, 15)) > 240);
        QCOMPARE(QImage(saved[1]).size(), QSize(20, 10));
    }
};

}  // namespace ImageQualityTest

QTEST_GUILESS_MAIN(ImageQualityTest::TestImageQuality)
#include "tst_image_quality.moc"
