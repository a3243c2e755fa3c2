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
            << false << green << 26000
            << QByteArray("f56bec6d4695a03b2f224121a54c1b8a533810f381405cfb19e13e849e3166cc");
        QTest::newRow("light, blue")
            << false << blue << 26020
            << QByteArray("7be3241a3e48b4d4bfba583eaf601b3674eaa8d326c00c052bd8e3dbe472d9ec");
        QTest::newRow("light, pink")
            << false << pink << 26000
            << QByteArray("dc08101ace29563af65f6f0c8fbe1bb1077aa1ea4fc4c4767cd2bd5af724ad10");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26911
            << QByteArray("daf5ceb1b1d5a20c90b4d8f5cf39c4d3771f08e638a22d52c2c3bccd33d2473e");
        QTest::newRow("dark, default green")
            << true << green << 26097
            << QByteArray("45f5784cad8d01725f5ce9e4454d3ff1464e16754e4ed28bf9b86c7eb39b5baa");
        QTest::newRow("dark, blue")
            << true << blue << 26115
            << QByteArray("92693b795191cfbeec5c925cf926d4559461f3d3ffaac71f05cd3ed3905bb2cc");
        QTest::newRow("dark, pink")
            << true << pink << 26097
            << QByteArray("c5ffa495696b89adf047f1efd98b272d8fb4d0d100f5c0374718c8511e19d2e8");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 27008
            << QByteArray("90505f28d833f2aa3ff0baf75e259a6965597f11488689dd0b0d5c7d437a06f5");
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
