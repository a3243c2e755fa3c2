/*
 * Loads pictures through the paths AppAssets gives and fails when one is absent or cannot be
 * decoded. A fixed list of names is tried row by row, and the flags are tried for the whole
 * country list. QImage needs no GUI application, unlike QPixmap, so the guiless main is enough.
 */
#include <QtTest>

#include <QImage>

#include "util/app_assets.h"
#include "util/country_code_list.h"

namespace NamedPicturesTest {

// The pictures the program loads by name lie beside it and are pictures.
class TestNamedPictures final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesByName_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"assets/image/placeholder.jpg", "assets/image/warning.png",
                                 "assets/image/support.png", "assets/image/restaurant_cover.png",
                                 "assets/image/notification_placeholder.jpg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void picturesByName() {
        QFETCH(QString, name);
        const QImage image(AppAssets::path(name));
        QVERIFY2(!image.isNull(), qPrintable(AppAssets::path(name)));
        QVERIFY(image.width() >= 100 && image.height() >= 100);
    }

    void aFlagForEveryCountry() {
        QStringList missing;
        for (const CountryCode& country : CountryCodeList::rows()) {
            if (QImage(AppAssets::path(CountryCodeList::flagAsset(country.code))).isNull())
                missing.append(country.code);
        }
        // Codes are gathered first so that one failure names each country without a readable flag,
        // not just the first.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }
};

}  // namespace NamedPicturesTest

QTEST_GUILESS_MAIN(NamedPicturesTest::TestNamedPictures)
#include "tst_named_pictures.moc"
