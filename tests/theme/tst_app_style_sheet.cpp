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
            << false << green << 25984
            << QByteArray("337833e20171a14caa07210e5becc0ba06fd6a137a9281302f02d206314767b0");
        QTest::newRow("light, blue")
            << false << blue << 26004
            << QByteArray("ff4d439189494f80fbb9828dea85d57f70a92cb0bb18056745a78ea3ca381dd5");
        QTest::newRow("light, pink")
            << false << pink << 25984
            << QByteArray("61c7ea11dbf9cf2aedfe506881be155883358220d20120051103f60433bc38de");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26895
            << QByteArray("fb38286a6591e553b89498be22c077965e93ffb2a41016304542abe82ea616e6");
        QTest::newRow("dark, default green")
            << true << green << 26081
            << QByteArray("581bf24b36c6024d566c5088c5a399f84b0002a0844bd079c83c4f266425426e");
        QTest::newRow("dark, blue")
            << true << blue << 26099
            << QByteArray("3a57458dbd66a568bafdde5260908342b928ca9697a49b1f8c5827bc58dcd171");
        QTest::newRow("dark, pink")
            << true << pink << 26081
            << QByteArray("6159dc46ac25d082b99f6264748a01603d5e4d27a3121fe5088398dd5ccaafcb");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26992
            << QByteArray("6e45dea2199d2d241bf27520ccd49d17d955a8e563aad0ab18b6fbcec900e546");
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
