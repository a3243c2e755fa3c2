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
            << false << green << 27376
            << QByteArray("b7db2d2cf4c54d00ef1f4ec7de811b8cc1cf85e6d4cf9bbc085f0990da4130e2");
        QTest::newRow("light, blue")
            << false << blue << 27397
            << QByteArray("ae04b5d7beeeeaf9ba2768400f9434682b431268bb924814df372628380e4a40");
        QTest::newRow("light, pink")
            << false << pink << 27376
            << QByteArray("d385013a0e329f73ed0649c54dcac49417aad0a059133bbc9f94443e8098f209");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 28317
            << QByteArray("91a51390b6c8aad036fc477b742779856456e7b30029587dbbfd0f3bbf938fc8");
        QTest::newRow("dark, default green")
            << true << green << 27477
            << QByteArray("1e2f0d752e3de5146d3d55553cb2b34e5f25cc610ef730e03b26dc858b62fef1");
        QTest::newRow("dark, blue")
            << true << blue << 27496
            << QByteArray("5e951617d821737f89b053759fcf7b1d5f2390419afb4187681eb2d3adb868c8");
        QTest::newRow("dark, pink")
            << true << pink << 27477
            << QByteArray("e809e425e2675031eced562c3a66d20fd6649e52b9676e26579d5ce6ae2eaacc");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 28418
            << QByteArray("5c573252beda644bfd8a8c9547ddc6f07dd5a3fd903a2dff70833ed854e82307");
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
