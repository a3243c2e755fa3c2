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
            << false << green << 22759
            << QByteArray("738a8cc12bdc7a121386b49ce70c29133e6bb7d455f8df08c4db3ba2e9cfc6f1");
        QTest::newRow("light, blue")
            << false << blue << 22776
            << QByteArray("5f60999c504c551ef3e465e3a1047c7f910d396353f7b7b5d2d81a033aba33d8");
        QTest::newRow("light, pink")
            << false << pink << 22759
            << QByteArray("30fc86c0695e764263160ded736c97ac3b15b6e5eb8ce12bf89d066de23c4ef1");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23627
            << QByteArray("791db6d4289157277b7f11f560a742b30d0873626fc01a3c08e399a89269af64");
        QTest::newRow("dark, default green")
            << true << green << 22852
            << QByteArray("ae94ae61713c827d5fb3a89f8a652c50fdd1503603955de409511cf3414e23b0");
        QTest::newRow("dark, blue")
            << true << blue << 22867
            << QByteArray("722a45e9793116f521ad8983bf531123bc7c5491487a954b5fa1db873d9d1861");
        QTest::newRow("dark, pink")
            << true << pink << 22852
            << QByteArray("9a2593d60d9a2d07e90833ceb67ad671fc35493197fb77c7e81455736308909b");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 23720
            << QByteArray("1a1ed9043c6be6463a2790bda465527ea9c33dcf76cae376b914b996c6e0fced");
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
