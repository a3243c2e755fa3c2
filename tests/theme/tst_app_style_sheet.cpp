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
            << false << green << 25292
            << QByteArray("24b015c457ff1ca3dfa5803b154106c2eda5025f066cabcc7c9819ee2400d5c3");
        QTest::newRow("light, blue")
            << false << blue << 25312
            << QByteArray("eef4f7d39e76be5bef0f64690e5c55d5c4ac576a58efedc6a7996d75199eca1e");
        QTest::newRow("light, pink")
            << false << pink << 25292
            << QByteArray("c5050f3a8b656e29292ffebc163cd50b8c50e6571a2d7009ac44306b81db4b1c");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26173
            << QByteArray("31047aad626e4884831bd0e50d0a8a0b66d8ad5199664a354fa34e9a669e2112");
        QTest::newRow("dark, default green")
            << true << green << 25389
            << QByteArray("c1a50dfa6d6d12617ce9c916829ae5210a89c393135c01248a1c2b946ee6ea96");
        QTest::newRow("dark, blue")
            << true << blue << 25407
            << QByteArray("5344805a7008bad83d77355eb5b7f948d19bdedecab70266d73c4ec1103ef81e");
        QTest::newRow("dark, pink")
            << true << pink << 25389
            << QByteArray("92e05d74391464c8712c0a941fcadab5ba7eed3ae59861cc4c5ed8418ca7ac84");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26270
            << QByteArray("8d53c84cfad3410d6c3d5c8178aed86d4623a9883ceffe2dd5550196e7b3233f");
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
