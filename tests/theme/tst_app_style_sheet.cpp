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
            << false << green << 15968
            << QByteArray("31ecaa2121a2cbb78eb59aa78fdf04faa429481dde4b416fbdd097c44cd60bfe");
        QTest::newRow("light, blue")
            << false << blue << 15979
            << QByteArray("15ab1d08a4f3c417bfd80a69d7cb01a6e1ddc25467b8e7126d0a88276057e8b8");
        QTest::newRow("light, pink")
            << false << pink << 15968
            << QByteArray("d0b690c501de29689e1341ed3dbca716b11598e115136c2e14f990a0ef18aa91");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 16776
            << QByteArray("4474cb4b44ab0bb430bfc9698518770f9db96820deae248087c5d2cddb78ed8e");
        QTest::newRow("dark, default green")
            << true << green << 16042
            << QByteArray("59f9ee51ba4e929480d10d4959c737498574f03c51195d3fd5125a42ac7c653b");
        QTest::newRow("dark, blue")
            << true << blue << 16052
            << QByteArray("b1283272890dc334c65f1054c0a240d61e4517230aeccb03073e65cdc08cec17");
        QTest::newRow("dark, pink")
            << true << pink << 16042
            << QByteArray("5a02b71bcd74e1a1cb894e25647b5c62c9562d8aa7cacbd66ad1ef7daa4ffe33");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 16850
            << QByteArray("815c196554d2f97b6a7a5310aca89f30ef2bc44c5417b8c60c638c2c77202c29");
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
