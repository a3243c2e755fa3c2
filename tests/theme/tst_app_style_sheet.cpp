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
            << false << green << 25924
            << QByteArray("595a39b782ed8979ee6e226da8a9245570c3c5463a448f7f85b6aa281184f406");
        QTest::newRow("light, blue")
            << false << blue << 25944
            << QByteArray("88ebe86d64fab4f86728d3c91b02e1fd49f52a2b457cc1b46bd340bb63ca0a4e");
        QTest::newRow("light, pink")
            << false << pink << 25924
            << QByteArray("90171e125dfe278a5a3e388daeb0d073b58313866f70a395e70ebf08b8648523");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26835
            << QByteArray("c4913a339670e3861047f3f679972c262c8e3bb8e1a739beb6e1ea6e02170cfa");
        QTest::newRow("dark, default green")
            << true << green << 26021
            << QByteArray("5192e311b997016f7e62ecb5579d01432a3984fec824ed11f3b6f682fd284000");
        QTest::newRow("dark, blue")
            << true << blue << 26039
            << QByteArray("8bffceb481637cfa8c53395268c4e4c72b8abe2ec104377e6b1d0eb1de6575fd");
        QTest::newRow("dark, pink")
            << true << pink << 26021
            << QByteArray("7b8792e22f3a602b578b6df760b05302b66d778641e9163d81d8bceda29d6f65");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26932
            << QByteArray("29778c4212fa8d6ef414db349c1567c6bbd4bc46b6a061d0bfcd02774dc492d6");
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
