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
            << false << green << 27070
            << QByteArray("18fa2565e21952f10e8c8cdd301984641bbeff854a6f29df3abfb1a3d93b8855");
        QTest::newRow("light, blue")
            << false << blue << 27090
            << QByteArray("fbc87aa207e13f8912f984c56779614c57b7b42eb4787f54cdde1c7cecf14aa8");
        QTest::newRow("light, pink")
            << false << pink << 27070
            << QByteArray("a8c21615ea63dc95355c25ade9af5907e9c7fee6f5ff09b37db60eaa3ddf97ad");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 28011
            << QByteArray("e93cd77829bd7bd2fb02f20d53e4855ac73342b910c3364679741a4ecbe6a029");
        QTest::newRow("dark, default green")
            << true << green << 27171
            << QByteArray("a2fef2069392abe9b425a96d15cd69b6ea09e7377b0140136a3423a6c8ddab9c");
        QTest::newRow("dark, blue")
            << true << blue << 27189
            << QByteArray("f9d3d0b641927c9ff081521d5e2e4488bfa5238dfa999c554000415215d14cc4");
        QTest::newRow("dark, pink")
            << true << pink << 27171
            << QByteArray("20477a0a087293b0b126eeb152f722b0fc68deee3b17bbda86bbccacb6088ca2");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 28112
            << QByteArray("7f85d10556c3aff74706590e1aa9eb2644890f05686a4cd7fe94ccbd0ed4e8ac");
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
