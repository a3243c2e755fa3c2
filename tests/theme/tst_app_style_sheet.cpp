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
            << false << green << 25085
            << QByteArray("ff89e3dc1e447e07df346c59a8e61806b4c059550caa1fbb8da7e3e5bd3dca79");
        QTest::newRow("light, blue")
            << false << blue << 25105
            << QByteArray("c8dee4db257bf333a1a29f1b6a6b7afd29cb76120107d95a80c77f604bdae3f5");
        QTest::newRow("light, pink")
            << false << pink << 25085
            << QByteArray("33cb8427892c4132b2c3cd89368de4b089715ed6beced8cc377c578037501037");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25966
            << QByteArray("756fc5f775fc844411bfe39e046a9e8ee5ae6bc946789c64d49d746f2f34b1f9");
        QTest::newRow("dark, default green")
            << true << green << 25182
            << QByteArray("a32c523eb72bc153bc034b2b1be82153de460f324e834297c97ec3eaf1bfd7da");
        QTest::newRow("dark, blue")
            << true << blue << 25200
            << QByteArray("040de7de72f482143c52a3fca068464cc5de03ce022529c85f250f1c6a125a5f");
        QTest::newRow("dark, pink")
            << true << pink << 25182
            << QByteArray("6b7a8245ffa60328bc2d356ba147ccffbf851173520b153446340ed6a4b8224f");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26063
            << QByteArray("b92bd2c2d771e06b53a6b350ecbafb5a0303732aeb262f4dc22a8d6ad1e3704c");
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
