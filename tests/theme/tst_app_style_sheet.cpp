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
            << false << green << 25924
            << QByteArray("0ab3f884bda33c3749e56c175b31f46cf9ba3f1faa60a9b225c1a41e557b79e7");
        QTest::newRow("light, blue")
            << false << blue << 25944
            << QByteArray("2a13af03b4194fac203826ca48b6d1d10dc9f18b81d9b5c8ab37e6b7353a3ecf");
        QTest::newRow("light, pink")
            << false << pink << 25924
            << QByteArray("51b474623da22dd5058b7559c02322b5db68667b04cab946a605120f3707f49d");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26835
            << QByteArray("9aa02405ec9f6f5b6379170dd8cbcb8debbf424d7c015fd50acb2912e1411e63");
        QTest::newRow("dark, default green")
            << true << green << 26021
            << QByteArray("17e74aa44485069488560690908bc87380f848dfe65651c72f14a701babb0b86");
        QTest::newRow("dark, blue")
            << true << blue << 26039
            << QByteArray("69d3447a5b9e71fb4e50ca2fae82ae75c8431f20c7399cfe3e3c342b01617138");
        QTest::newRow("dark, pink")
            << true << pink << 26021
            << QByteArray("739b2e64565c614df04a24c62426b9bb5212e78b67195e285f898a03e45e625e");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26932
            << QByteArray("2a7d1c41bf6f5713bd17294aa293c7eca6e0ef3f1281d71ac9f4fd488315f873");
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
