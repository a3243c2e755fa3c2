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
            << false << green << 27279
            << QByteArray("968a94431daff2d87204f466ac825c9d378991dc59b806c944a0b0be6fa3b541");
        QTest::newRow("light, blue")
            << false << blue << 27299
            << QByteArray("90d15223ebb3631855834a6d53c4ce6ecfe6c4ec1e2ae1cfc48e1d5fdce74cc9");
        QTest::newRow("light, pink")
            << false << pink << 27279
            << QByteArray("e55fc65525debffb3f1d2fd25af1bddadd597b6e00328587b668ced861c8a89d");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 28220
            << QByteArray("6beccc701af7e0a53f8b30b1cd55a5564b69f5e1f9856e01ade2188125c63aa4");
        QTest::newRow("dark, default green")
            << true << green << 27380
            << QByteArray("3963be3337abebe04d00b6277da239e7ea4ac07c74b41d1602240fe858b2d327");
        QTest::newRow("dark, blue")
            << true << blue << 27398
            << QByteArray("3b4285511b462a1481b92a5f0e029ce162a756c1056978f293eaf5ddac37f00d");
        QTest::newRow("dark, pink")
            << true << pink << 27380
            << QByteArray("c93450d88c1647005e1af69ab8d97a94b53194bc13cc869ddd97887593cac2c1");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 28321
            << QByteArray("c9ad156d92cd382eba82f975b9997de8d4b51aef08b8ca849a29c419d73aa3ca");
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
