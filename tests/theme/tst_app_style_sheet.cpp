#include <QtTest>

#include <QCryptographicHash>

#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace AppStyleSheetTest {

// The application style sheet is put together from one part per kind of surface. Every screen
// depends on its text as a whole (a later rule wins over an earlier one of the same weight), so
// the text must change only when a rule is meant to: these are the sizes and SHA-256 sums of the
// sheets as they stand, for both modes and accents of every shape (a translucent one among them,
// whose colours are written as rgba()). A deliberate change of a rule updates them.
class TestAppStyleSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sheetStaysAsItWas_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("sha256");
        const QColor green(0x3A, 0xA8, 0x43);
        const QColor blue(0x21, 0x96, 0xF3);
        const QColor pink(0xE9, 0x1E, 0x63);
        const QColor translucentAmber(0xFF, 0xC1, 0x07, 0x80);
        QTest::newRow("light, default green")
            << false << green << 21239
            << QByteArray("b4c562183397492f93b5d92de9291083ee340f7ea4302f55071824c32ccb445e");
        QTest::newRow("light, blue")
            << false << blue << 21255
            << QByteArray("f7ff598b476156fb85f32fd54be0cf5779c3170a02c4dfb759d575c6213d9826");
        QTest::newRow("light, pink")
            << false << pink << 21239
            << QByteArray("67b510a0eb881fd3ca9d00e23fb58c5bdc8a1b9dbb43a76ff596077edad7613f");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 22077
            << QByteArray("c744355b5af0711d96d001e09009ee17f55236f46ada3671d2f3e0a204f55612");
        QTest::newRow("dark, default green")
            << true << green << 21330
            << QByteArray("9b9b9eee04405e8887b843d453d6bd508692be2d9c447d560201aa34186dfd52");
        QTest::newRow("dark, blue")
            << true << blue << 21344
            << QByteArray("06734e4b328d49e8c0ca627db778f2c045bbad4cc8d2d59baf5be12431aabf11");
        QTest::newRow("dark, pink")
            << true << pink << 21330
            << QByteArray("5161d87f740b1a86f5c16eb82eb3462c84469745bd18b93d3afcd4411583044c");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 22168
            << QByteArray("3a3bc67ecedfe14c4675d4b135fc06be9d5e06db215b23a70c45680024f94645");
    }
    void sheetStaysAsItWas() {
        QFETCH(bool, dark);
        QFETCH(QColor, accent);
        QFETCH(int, size);
        QFETCH(QByteArray, sha256);
        const AppTheme theme = dark ? buildDarkTheme(accent) : buildLightTheme(accent);
        const QByteArray sheet = theme.styleSheet().toUtf8();
        QCOMPARE(sheet.size(), size);
        QCOMPARE(QCryptographicHash::hash(sheet, QCryptographicHash::Sha256).toHex(), sha256);
    }
};

}  // namespace AppStyleSheetTest

QTEST_GUILESS_MAIN(AppStyleSheetTest::TestAppStyleSheet)
#include "tst_app_style_sheet.moc"
