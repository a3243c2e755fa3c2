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
            << false << green << 27585
            << QByteArray("cc9253610023b84f9f04fbeacd5f10111b409741a585484ec19ef8702281ec30");
        QTest::newRow("light, blue")
            << false << blue << 27606
            << QByteArray("bf20cfa2c2675fee3ac8e5a8540776a32ad3443c637488fb4910e2a52b457f92");
        QTest::newRow("light, pink")
            << false << pink << 27585
            << QByteArray("fd5463e2625f3190fc3e62dac7613466d95d01775fc94613e1e01e54b69a1ffb");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 28526
            << QByteArray("e8f269c8dd461ac2568408b554fd793106d0dd52b64df8f47f4e24a3aba1b123");
        QTest::newRow("dark, default green")
            << true << green << 27686
            << QByteArray("cbba32881bebdd00192507a6977477b6663bc6fbf4baa419ccac82e844b5941f");
        QTest::newRow("dark, blue")
            << true << blue << 27705
            << QByteArray("55fec085492f5724d66f8dc90a7acf0d15a97e33d3817febdb8b04ae10c7449b");
        QTest::newRow("dark, pink")
            << true << pink << 27686
            << QByteArray("d519dc0a99ba634d41027cb8dae03fbddb58017692b0e04b6968809c927719fc");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 28627
            << QByteArray("d403d2bd15c9b31704b51227980ff17d36e44f52a13fde88b106272cc08149a4");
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
