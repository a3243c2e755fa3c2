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
            << false << green << 25908
            << QByteArray("fd1f4662b72ec85728af90dcd9b702b0a16aba6f206b770b27156921b6199003");
        QTest::newRow("light, blue")
            << false << blue << 25928
            << QByteArray("184e27dda812d23b81e9a400f13640b6d9e7d187d20be2a180da7dae83b606f5");
        QTest::newRow("light, pink")
            << false << pink << 25908
            << QByteArray("028521dbe7b77f0ce01b3f6bb03080756cab7ceee25c5c28f8ac7c4c3d5b8303");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26819
            << QByteArray("9b01c95f272e93e175e926a22436dacd9e7d45892b50d0d8910dc25b3899190f");
        QTest::newRow("dark, default green")
            << true << green << 26005
            << QByteArray("d743534a47a2013ff8275134de19f60946066530e58967e6e8ed3445df6dbf1c");
        QTest::newRow("dark, blue")
            << true << blue << 26023
            << QByteArray("0ff6f324069b67377663633c51c2dc2d609c30b292fd5f11e9524347f0cae58a");
        QTest::newRow("dark, pink")
            << true << pink << 26005
            << QByteArray("b1777b707f7fff3cc8ab948dff356d0f4d0b42f537ea77daf2a4ba15f55f633f");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26916
            << QByteArray("611f49ed0197b42173b333246e4a93a746a5dd00c7fab104a1964509648d2b54");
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
