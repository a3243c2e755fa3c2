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
            << false << green << 24627
            << QByteArray("6dd25df52345aa4431dcfb0bd0747e7e507b8fddc75f6f74667a8ca36e1a6199");
        QTest::newRow("light, blue")
            << false << blue << 24647
            << QByteArray("075d35296511258f0fa9f8e8a85bb80f87b34560aabd61232d44ab2d83edfbfd");
        QTest::newRow("light, pink")
            << false << pink << 24627
            << QByteArray("2e60f21119720f1b09505d5ea0e7222f9220619453126824e389c9e9d80ca12f");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25508
            << QByteArray("c868185655210acfd060d8124aa2892ffc04e436917f410606da855f574bbd79");
        QTest::newRow("dark, default green")
            << true << green << 24724
            << QByteArray("72e24dc8e15d092c0b79d4952c2bdf3887b192c137e77439c4108465a2b6d75d");
        QTest::newRow("dark, blue")
            << true << blue << 24742
            << QByteArray("2e826cea8c99d431f5c442b30555bd0601bf24b261c732f0ca25b0234346cd2b");
        QTest::newRow("dark, pink")
            << true << pink << 24724
            << QByteArray("623f63fa7a0967acc582badfe77a9d476a10cfba2c5b29a97e6fc93ff395ae0b");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25605
            << QByteArray("287cf1d329a2c57bb6cab1f599d35a424acecc5674ab4c8042e3fef3270a6e83");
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
