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
            << false << green << 22875
            << QByteArray("40054ee19fe0fe0e933096c2c42d3226c71077aea451f6476ec9045890e25cc1");
        QTest::newRow("light, blue")
            << false << blue << 22892
            << QByteArray("4da6d8be0d31e227cc5358adb9ab05c6e7a9a8224b1d9e34bfeb3554260d07f8");
        QTest::newRow("light, pink")
            << false << pink << 22875
            << QByteArray("5f7423b4635086ae80611d5e455a949150583494b2576780b55dd36d6fbc8070");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23743
            << QByteArray("7af3d79f6e56e87cb602a1d4214ce501934b0e5ea4e461a3406547a1d2b6fc22");
        QTest::newRow("dark, default green")
            << true << green << 22966
            << QByteArray("2d963479c703ba1ce7e7441218c70774789fe6f7fc8cc48f6d5c6a950ae81518");
        QTest::newRow("dark, blue")
            << true << blue << 22981
            << QByteArray("7cbf5d31e555cc7948b16954f47fe366fb82248cf3343a01109722521d8ddff6");
        QTest::newRow("dark, pink")
            << true << pink << 22966
            << QByteArray("4ac2a50744360647d0dca4e53086aabce45dbf27f8304462b392d4a59cf9829b");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 23834
            << QByteArray("46f0eaeb168a91cd4cba996fd4e5d340b0929424551657068f31f932ca4c6f1a");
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
