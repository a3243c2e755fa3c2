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
            << false << green << 25962
            << QByteArray("071d910681d475b376f8afea938195e40b28fa019b2e15554aff6e47907241e9");
        QTest::newRow("light, blue")
            << false << blue << 25982
            << QByteArray("d9e05e2d1f98fc560287adde05ca43ecb024c6f855c867eeba888d60cf2ed0dc");
        QTest::newRow("light, pink")
            << false << pink << 25962
            << QByteArray("61b7da98eb846518483e519194885bb72660dd664b5e71acf7ce53a39f9479dc");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26873
            << QByteArray("58255122435e7ee53618460525f2e08c431f2fd3262602871e31833feae5e1b3");
        QTest::newRow("dark, default green")
            << true << green << 26063
            << QByteArray("cef89b56bd14dbf84149ea0a5c6184cfce80b7dea7513ea3b085dd9af13b5215");
        QTest::newRow("dark, blue")
            << true << blue << 26081
            << QByteArray("5e41221618ba7def88e653ee5c93750c35dfc94e40fb949658ba99a269c36f3e");
        QTest::newRow("dark, pink")
            << true << pink << 26063
            << QByteArray("04627477534ecfd88fd9d5d7c3b57e8e9e6539d33d1d73837545a22ef1173734");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26974
            << QByteArray("272bf0fe1d9deefef9ab0be2e7248648dcbcc1b201d82cc1eb98721324974424");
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
