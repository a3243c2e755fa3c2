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
            << false << green << 28882
            << QByteArray("6f436e2ba48e64651a51cdb5aaf482f08a6c204c4ed64713e0877239f6a22e8b");
        QTest::newRow("light, blue")
            << false << blue << 28903
            << QByteArray("05d38f918317c36a1b3f3f2b07edb6aa087513ce0c337ecd86df391793623d5e");
        QTest::newRow("light, pink")
            << false << pink << 28882
            << QByteArray("e626181f664003016f572622dbbd53c09b7b4f5b23b56bf57914419316506934");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 29853
            << QByteArray("7c485a6383b9d6b41d7d353cf6b96cb075d7fc3c033089bde2dcae1922d6b85c");
        QTest::newRow("dark, default green")
            << true << green << 28985
            << QByteArray("58f203ce0be65bae8a1058f69572aae563d7bcab29705ccf296d524442d9fb6e");
        QTest::newRow("dark, blue")
            << true << blue << 29004
            << QByteArray("f90f8c57c5eeeca51f9957c5d1116dc92f75845e75af23a9631368a6279fe8b4");
        QTest::newRow("dark, pink")
            << true << pink << 28985
            << QByteArray("6912833e4995f7573349debf7ddea2fa234f5dcd9cec715e8b264f8929747c5f");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 29956
            << QByteArray("a932d3a1497e6ff0a73c53bf738f0895e67286f84a9399414dd9defcc1cffef3");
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
