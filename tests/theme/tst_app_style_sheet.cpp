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
            << false << green << 21780
            << QByteArray("e5f3abb8768f019b348198681dc714278f62de75cf751e9f692f8e600aa24931");
        QTest::newRow("light, blue")
            << false << blue << 21796
            << QByteArray("90745955a7a1facf52c569f5f91745132177cabe5a903b422f57bb2632fbf4cf");
        QTest::newRow("light, pink")
            << false << pink << 21780
            << QByteArray("03efa765170ff75a3a5d6e9e9a7c1b3dd81bdf8141e1a42183144fd743d86599");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 22633
            << QByteArray("d797a34726997ce2d4ce3c62ebf22b25bc9ceaff717a4efacb5a90d3fcc263c6");
        QTest::newRow("dark, default green")
            << true << green << 21871
            << QByteArray("e24d922e723225b8ee63c65af679a14f64ca221d7c5b39f91aefb2c4b2c503b3");
        QTest::newRow("dark, blue")
            << true << blue << 21885
            << QByteArray("5e8291cfe27dc076941a4db001dc2394d796afce8060d2b82113dbcf1e1ddc34");
        QTest::newRow("dark, pink")
            << true << pink << 21871
            << QByteArray("3c504c7c933ef777a8d433ed0778cf5741c2bbf83d3604dc22933568c7087a70");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 22724
            << QByteArray("5df07e1a3d1da8f4bf7887e0eb0f72cf8d8828b2d56953d1c224f1bc92c34261");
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
