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
            << false << green << 22297
            << QByteArray("f3a8e619236a3bc8fb21ac7170d42c0780686055120ca9b9d119ea42e8b6b817");
        QTest::newRow("light, blue")
            << false << blue << 22314
            << QByteArray("4194f5327456d067d1212f4f14f497055bdbf7f2278e63b268fef43a6ca854ae");
        QTest::newRow("light, pink")
            << false << pink << 22297
            << QByteArray("18a7a27d59ea1fe04ab6765e3d5fb0be20a8e5ea74749f174dafc4238ec73cde");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23165
            << QByteArray("4a59b94f54ea3048074852d8ffc0f204988c559deed67dc7c5988e262ff4ea60");
        QTest::newRow("dark, default green")
            << true << green << 22388
            << QByteArray("4e797e63b7f8547feb3a413e9b83a1d1c9e51545d44bd8bf60e5334ed2079dd8");
        QTest::newRow("dark, blue")
            << true << blue << 22403
            << QByteArray("c39d44144f38ff18113b6fb09fe622cf1a031fe1759f52f9b854346e22d0518a");
        QTest::newRow("dark, pink")
            << true << pink << 22388
            << QByteArray("81b675ee8b653475147252cca0e17ebe8ee01d88b3321a495d7fa36f32e0e6b7");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 23256
            << QByteArray("9fce824faa186bb2d2d3eadef1320f29b3708fe1d5a0402eeca5e8ab56191ad9");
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
