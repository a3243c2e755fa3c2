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
            << false << green << 24919
            << QByteArray("b564addcce1650659fdce63b91dffd4fb5c8e3fdc8a94908098aa65d794928a4");
        QTest::newRow("light, blue")
            << false << blue << 24939
            << QByteArray("53533d06733936401de7416fe7a10176f67746f0adafd76736e392af16662db2");
        QTest::newRow("light, pink")
            << false << pink << 24919
            << QByteArray("b5755b1ece1230870fabf82771325da50500b0dd59926cc2a0bc446e57895a53");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25800
            << QByteArray("43047990001024bd948260f1918bcc2c9c2bdcd19c677a6c85961a976fac3e94");
        QTest::newRow("dark, default green")
            << true << green << 25016
            << QByteArray("6edad5820cdd4bd7f5f5dbb2fa3dc985133f82fcc72b6957819e42eba883c0c5");
        QTest::newRow("dark, blue")
            << true << blue << 25034
            << QByteArray("37cae76f37209a97f8ad423c3edfa8e6e93cd086cb065bc01ba2294bd7780eaa");
        QTest::newRow("dark, pink")
            << true << pink << 25016
            << QByteArray("0e09e0c77d48ac12d49857f199088d62fc7c451b78154ecb8d41143f5543b4d2");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25897
            << QByteArray("b081bb5caac1a1bff4f2292c5c196e03a99b3fa5e95152f115943f21df2fbe40");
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
