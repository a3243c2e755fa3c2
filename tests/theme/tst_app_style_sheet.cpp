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
            << false << green << 16749
            << QByteArray("f7b311c1d8a6291cbfeb803f4c1e4a7fd6d4071c176b7e46554826eb6c0d359a");
        QTest::newRow("light, blue")
            << false << blue << 16760
            << QByteArray("d66fea6020869cd506c90e9a629453e4330f981ce1ba9de636cd39b8346c8029");
        QTest::newRow("light, pink")
            << false << pink << 16749
            << QByteArray("058a48a48175174b3b1c7a239ac9b4039e066190681db689703fe0757102a4c1");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 17557
            << QByteArray("e40edce675d274b41da5c56744c8dd9264c3f886765dd4d7b876562770f5c940");
        QTest::newRow("dark, default green")
            << true << green << 16825
            << QByteArray("a6f51a1187791da9e3ef73ac92395b1e098c96a0c1f1f8b5cc7afafb7d0f41be");
        QTest::newRow("dark, blue")
            << true << blue << 16835
            << QByteArray("01e50fd6e45afe98baab6cdca6f9d9b4ae2d115304421c00dad7f42d07ec1a3c");
        QTest::newRow("dark, pink")
            << true << pink << 16825
            << QByteArray("ec803be4f07d7149140cdb13f3e22ee244000bf6c7d6fcdc43a2c34ab3808053");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 17633
            << QByteArray("a7c8a6ce13aa3f33164e21f4b139abe27afcd4fe3505671a5cc901fe1f17b1e9");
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
