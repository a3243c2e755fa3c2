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
            << false << green << 23042
            << QByteArray("a15e442fcb7550681a708e785a390c132bf227b06e0fe4246b0e43d607bfc77c");
        QTest::newRow("light, blue")
            << false << blue << 23060
            << QByteArray("74becb60bce6d20ee2c96721b3d1c912eff6f2061179126660774def0cf58940");
        QTest::newRow("light, pink")
            << false << pink << 23042
            << QByteArray("640f154f644e6b49d17ee1f650be1dc6a7a036eaa46ea0dd964cc3f00f7836c6");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23925
            << QByteArray("3f8c93aa2bf1105802ffe07f80668fdd3a65aca503946cb6748d7c3bc9528435");
        QTest::newRow("dark, default green")
            << true << green << 23135
            << QByteArray("eea203bcc5c2bacdd0d69385936864c3ee7e00e48c76a5e08dfb1dee35a2057c");
        QTest::newRow("dark, blue")
            << true << blue << 23151
            << QByteArray("58c4b76cd875a88f685e3a397548a7c5c4312dacfe312789a8445c15fbc1cc54");
        QTest::newRow("dark, pink")
            << true << pink << 23135
            << QByteArray("25734c9922b8d1abdc115aad4ec6a8ed8a8f2fa1014f547e8803fff5a163b620");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 24018
            << QByteArray("4d641e49bf569afaece3336ba63d207b36c1bd1f487c224fba11422fc967d2ef");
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
