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
            << false << green << 20881
            << QByteArray("c848facee49b13c076fc4b9f6960940b58b6ba0ed868f79befd89afc13ec22da");
        QTest::newRow("light, blue")
            << false << blue << 20896
            << QByteArray("c73c1f391aba1614102b75de5e7719fe1a840558a3409984a08c632356571bf8");
        QTest::newRow("light, pink")
            << false << pink << 20881
            << QByteArray("3298d9ab912e53e18e087c4e14c537ed91c5297c166ee5a38bb5b7ff3f7681d7");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 21704
            << QByteArray("f6ff5a6daf9969417331646921b8fd4fa08c060d62fd51e69d46b76a157035c8");
        QTest::newRow("dark, default green")
            << true << green << 20972
            << QByteArray("4fe8ebf91f2eedb6b05be55dd8b34527c56a0522512ea1034ff8b3033c894743");
        QTest::newRow("dark, blue")
            << true << blue << 20985
            << QByteArray("02f1cbc1f87d915c6c761fe37b13bc258987e2216ed0c9880073bd15428b345b");
        QTest::newRow("dark, pink")
            << true << pink << 20972
            << QByteArray("06cba3237ff563f343338b2506f4ed53ed62da2c0a76062d562c17cd6a595864");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 21795
            << QByteArray("beee000f91257f8c0e9fb7cb916a763abb35ae8edd5687951256b294af32ba3e");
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
