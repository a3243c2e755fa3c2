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
            << false << green << 25083
            << QByteArray("9b7d462279bd6fb454c200b02d9b16aec04728e9dbfa4298265fe9657e11371d");
        QTest::newRow("light, blue")
            << false << blue << 25103
            << QByteArray("4517dc7181d3eb6774fdaef3c5eed96b23d223c4ec9de21ba5ecbeb5869377be");
        QTest::newRow("light, pink")
            << false << pink << 25083
            << QByteArray("a191a77c6c3bce58013d3cd753910dca13a16e5f54d9bb8afbaf4d651ada04bf");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25964
            << QByteArray("06bf92221f538554ecfd4103815d0d253de902fcd333f1da0da1b9ca053e1799");
        QTest::newRow("dark, default green")
            << true << green << 25180
            << QByteArray("478e7d4c7349dab25a428dd80a5d3ab5c98d17e1bd679c0a55e7e3b919fa8fa4");
        QTest::newRow("dark, blue")
            << true << blue << 25198
            << QByteArray("165ab32c16b2d7d9b8fc39e7a761cb2a2ada76d5ad92c594dfda1bb6e047820f");
        QTest::newRow("dark, pink")
            << true << pink << 25180
            << QByteArray("70ae20ce0b4983c77f9b4ad66e48061fc1b57aec7675b639ad3a41fffff05e44");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26061
            << QByteArray("18b65a72b4d72eb61b71aef72070b569bd13c35f22deafc9ba9fcf199ae52eeb");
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
