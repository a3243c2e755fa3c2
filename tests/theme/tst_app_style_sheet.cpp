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
            << false << green << 22374
            << QByteArray("ed8a45aa8fd6233c52812a496c13eeb0df4460779b40d388ea76d0ac7f90f30d");
        QTest::newRow("light, blue")
            << false << blue << 22391
            << QByteArray("2f59652efc4692c6ea5913a22a299a366497a3750f0bc300d223a32e253c8aee");
        QTest::newRow("light, pink")
            << false << pink << 22374
            << QByteArray("d91211d2b34269ec66f0a1d94c7c7de75b8851b4086d0319a849e6d95c0d6a7b");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23242
            << QByteArray("f061e27b0d10caad8d38780624e22c10fee889f7ea11f1d66c9cabfe6639956b");
        QTest::newRow("dark, default green")
            << true << green << 22465
            << QByteArray("b5755cad7f4768bb8647bd19b3ae4b0a3decf110a426aa77f7b73a47c6ad0db8");
        QTest::newRow("dark, blue")
            << true << blue << 22480
            << QByteArray("2643a552cbd9f6363314ae0b7844935d0dc02362be01cb2dec914a59e9aeb8a3");
        QTest::newRow("dark, pink")
            << true << pink << 22465
            << QByteArray("97a461ea2c15006af185a10eafbf354bdc606dc4707044e49101d2a45b0d6d9c");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 23333
            << QByteArray("89403c52b52e9224c6369af6c2d673e6fe9fe6c2c7ac38b6b2ac3fe129846873");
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
