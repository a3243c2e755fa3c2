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
            << false << green << 24269
            << QByteArray("e94803c22f9b88381f56d3d076e556c23022828176c40d6eebc61e4cf513448b");
        QTest::newRow("light, blue")
            << false << blue << 24287
            << QByteArray("b3de256a8317c7d25c9b160e67fdd8c2cae29b1e98f737f43f068d00cc76c679");
        QTest::newRow("light, pink")
            << false << pink << 24269
            << QByteArray("1b471ed798a6f5a4dbe4950a32bb5dcf2d20731572d7edb01f13464bbe2e3e63");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25152
            << QByteArray("e27b89c92bf2de6f1ca76cca524e07d521f9b0b9946104a52ef58c39f14163d2");
        QTest::newRow("dark, default green")
            << true << green << 24364
            << QByteArray("b526779098be05f0cd14d75d2b393145d511543cfceb11f1c397b5c857e4cc85");
        QTest::newRow("dark, blue")
            << true << blue << 24380
            << QByteArray("52ce04502dbd8e44c1a712fbe54a182195126f357d17c9832a648f2ec4862b36");
        QTest::newRow("dark, pink")
            << true << pink << 24364
            << QByteArray("5959725f5018d3bbb394c6e9e35c23c77096c9f25691e60a8c5862850c74d5ca");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25247
            << QByteArray("90ad432a8b5a0cd11f7418bb240efbd2a189426232439ad7b313d828ffb3cbe3");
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
