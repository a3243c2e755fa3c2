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
            << false << green << 26801
            << QByteArray("facad7cd495541324217baebc810e39f18f8deab213007731820def7a0fc6838");
        QTest::newRow("light, blue")
            << false << blue << 26821
            << QByteArray("7ec028fc4feaf1e10f65c32f97310283764ba4f69414c1775e4f9b8e3190ce59");
        QTest::newRow("light, pink")
            << false << pink << 26801
            << QByteArray("07fe91a2a998ca4c8286493c059ca3220009548af410113dab44bda05cb0b858");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 27742
            << QByteArray("40f1383f1e5b9ac1f3a1209f2fc8c7c828bff1c9317f9f51f9d1651cea5c8041");
        QTest::newRow("dark, default green")
            << true << green << 26902
            << QByteArray("aab2c0a91633808818f067786f92571dbac6f338b562f7fe1aee98f7ba39052c");
        QTest::newRow("dark, blue")
            << true << blue << 26920
            << QByteArray("ea046942e544fdd695eb8c5db50eab6894f2313913c03aff1e2242d7b05500aa");
        QTest::newRow("dark, pink")
            << true << pink << 26902
            << QByteArray("4ba6e8709bb2f2f93b915b4a8bf3450b774107fa5846a97f1e56eff0ab5ccda8");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 27843
            << QByteArray("d0b8a589476056cc924d0cd0698a41a64f49510b8ce3255750d39cd1687f99b1");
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
