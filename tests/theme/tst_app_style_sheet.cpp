#include <QtTest>

#include <QCryptographicHash>

#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace AppStyleSheetTest {

// The application style sheet is put together from one part per kind of surface. Every screen
// depends on its text as a whole (a later rule wins over an earlier one of the same weight), so
// the text must stay what it was when it was one function: these are the sizes and SHA-256 sums
// of the sheets that function wrote, for both modes and accents of every shape (a translucent one
// among them, whose colours are written as rgba()).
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
            << false << green << 15069
            << QByteArray("28f2d6d99080eaab11e3592430a7f2ec28c37ef40089b30c4f02405dd072f8b5");
        QTest::newRow("light, blue")
            << false << blue << 15079
            << QByteArray("c55292525485eba39a4605bf6502ee9ce7bb900ee2416e3236ecc2f157137691");
        QTest::newRow("light, pink")
            << false << pink << 15069
            << QByteArray("51b516c014819e04b543548e8dc46fbe102b27df5bdcd62176906356f4b6b4ab");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 15862
            << QByteArray("c59e37384bf63ada531ff5a211b2b7f8da8ac411e2a97e39d8b2ac0736fb1555");
        QTest::newRow("dark, default green")
            << true << green << 15115
            << QByteArray("eae64985397c17a502ebb2291e7cc23436e98a620f5bf8b0e3a2e31f2202f66c");
        QTest::newRow("dark, blue")
            << true << blue << 15125
            << QByteArray("1c21ef28c0df098f643b3f49638eec0cf56d236c1648ee9dc366643e1d21d57f");
        QTest::newRow("dark, pink")
            << true << pink << 15115
            << QByteArray("724d02b5a53dec7ade590438d45629651c1567a09b2dc10a8b28819c056cdcaa");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 15908
            << QByteArray("139a48a8fa00135dc8e8f584d22321a993347c2411270b3e65882e611c95318b");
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
