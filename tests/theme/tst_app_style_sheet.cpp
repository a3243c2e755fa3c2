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
            << false << green << 15293
            << QByteArray("eea25c8fb7967a4561db547e5c1cb5ca5650087a7aa54973d9739c65bd9c3012");
        QTest::newRow("light, blue")
            << false << blue << 15303
            << QByteArray("7155182d1fe550652db4bc166014ab4aa4815adf7dd35de42c20789ac9778caf");
        QTest::newRow("light, pink")
            << false << pink << 15293
            << QByteArray("b296f108f8489a9af170cfb5db868671d7b4093023a8a1c2a884352460850179");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 16086
            << QByteArray("f9ceb9447911bfd3b989218cb0bbc778b1b96fe455eda31adb8f5bc6a2c91f81");
        QTest::newRow("dark, default green")
            << true << green << 15339
            << QByteArray("d977c9bd359e1b3969f329c12951242a77b4bf7ccb76883b3dfa39003bb36801");
        QTest::newRow("dark, blue")
            << true << blue << 15349
            << QByteArray("f80f563ed5358ce3f61d525946edebc9260067a1286ea57dd8a08ef145a44327");
        QTest::newRow("dark, pink")
            << true << pink << 15339
            << QByteArray("83b1a24093eb12f4e4235470b3f5088c761755cbbed1c49ad73abf81c07b87cb");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 16132
            << QByteArray("07e69b5250d07bc8bf727da48d5d9bdbfae49321093648a71a6b88feac8aa65c");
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
