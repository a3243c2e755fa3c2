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
            << false << green << 24876
            << QByteArray("13c915cc3bcbe706283a74932454e0414a2dc5c1045c0a75eb62e2ba87603521");
        QTest::newRow("light, blue")
            << false << blue << 24896
            << QByteArray("2d3aa5166d1be38e65ce2c951b9c9b2da7a3a83f2b954878d1d71f1023d5226a");
        QTest::newRow("light, pink")
            << false << pink << 24876
            << QByteArray("2fa1848f228c27423b4266365ac0b60ba8cd9051f3ade7c694ca583dfcc2fe8a");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25757
            << QByteArray("4c2b8cafc02c0fc4aac79e8093690e5bea878911af06f8efc986fcd574ef89a7");
        QTest::newRow("dark, default green")
            << true << green << 24973
            << QByteArray("7527e4c966b077a2da591681cb4d7cf49fd7d3139f883a52bce0dcda55411d3c");
        QTest::newRow("dark, blue")
            << true << blue << 24991
            << QByteArray("03540004119a08718c5187817e939711995193ff28712210196d5c9c9d0174a9");
        QTest::newRow("dark, pink")
            << true << pink << 24973
            << QByteArray("124d1c1f7cbbba82140daaed308564b1d1d0b38052f7f8c979560106420a5cd7");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25854
            << QByteArray("309c0323e2d7f4ffefa7895d9328571c18f6d4b4046b8b1d0805ac1e66ffda90");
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
