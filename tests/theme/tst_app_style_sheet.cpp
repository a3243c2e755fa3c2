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
            << false << green << 16074
            << QByteArray("1e15f5e16b6913c8810d52013cd6bf21c81362cdd0cdcb40c55c1c0eb5d17e15");
        QTest::newRow("light, blue")
            << false << blue << 16084
            << QByteArray("d87edc5dcb341107567ba67bd372b5f3af52074513e754514e53965fd8017a66");
        QTest::newRow("light, pink")
            << false << pink << 16074
            << QByteArray("a81e42a8afb3a92fbc0272d5f88db487abcaab86e82f51f6bf5ddd977a9223a6");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 16867
            << QByteArray("723fa749e7fdefc1b2cebf53ae8f8a0a75f1aaf1c0bb7c343016dcccdaf5229e");
        QTest::newRow("dark, default green")
            << true << green << 16122
            << QByteArray("772fc8abb77b5ffd05d7da834d9539aa94f33b8e20a862f1095f1719f531ede7");
        QTest::newRow("dark, blue")
            << true << blue << 16132
            << QByteArray("28cf9b04783eb9038bb4422e0f53d49fcef0886ca8a22179dc865391c4d935dc");
        QTest::newRow("dark, pink")
            << true << pink << 16122
            << QByteArray("9eb441e0160d4962136222e93b79eb532380871c56375bf0cbdab6b350be0e50");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 16915
            << QByteArray("0567026d54b16267062f013283aade579a2a9eacc6dc979ef8ce62afd28a7e02");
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
