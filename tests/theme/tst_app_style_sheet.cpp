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
            << false << green << 25276
            << QByteArray("172ea72c91a3a632c608fb7fa85224ff99a015e2c4e03b35a37921e3cc02fe96");
        QTest::newRow("light, blue")
            << false << blue << 25296
            << QByteArray("762e2f4dc8090c3b6ac5f87bb08eab7b630d4d57e8db0e895295483c113f61b9");
        QTest::newRow("light, pink")
            << false << pink << 25276
            << QByteArray("3c2273683d5cf6b366f4215ec167f9b782a2a2730a2db0c6386df05722045c69");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26157
            << QByteArray("a906f558f179cb319f690e968b2c81c38dd3ceb52f7d020ef28ecc9124909a5e");
        QTest::newRow("dark, default green")
            << true << green << 25373
            << QByteArray("ba9dd9840981e871eee93b1f2a1551784bb881a6a809f72868bf5f6584e8970b");
        QTest::newRow("dark, blue")
            << true << blue << 25391
            << QByteArray("f5bc312ac6cc57ec1f8345458cd67cbf36b13b1c2ca4290ddc4ba248f796c735");
        QTest::newRow("dark, pink")
            << true << pink << 25373
            << QByteArray("2b209192140d40d172c2e969eeba99c69fcb37b60f32caac740536aca07afd6d");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26254
            << QByteArray("d735760e75388e4c46064115379094a40df9e0ea01b5d5488cec8d99da19e60b");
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
