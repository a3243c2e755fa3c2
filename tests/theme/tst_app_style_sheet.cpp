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
            << false << green << 24159
            << QByteArray("aab4d69dbb5d6dc61b05fd7272a11f45655f40c56ef141e278866f684b078b7a");
        QTest::newRow("light, blue")
            << false << blue << 24177
            << QByteArray("d3eb6f448dab01492709d12fe4ebf66158c8f2aa6f8df44fe47c269220354573");
        QTest::newRow("light, pink")
            << false << pink << 24159
            << QByteArray("5c6095c6731d1fb15f773abd5976b47480fa2b56149f3a8c0ca3b296395ed3fe");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25042
            << QByteArray("60f74155dbb9ba922a19f2290d5d0932e49ee41f91b8f5d51c30613fc470fd0e");
        QTest::newRow("dark, default green")
            << true << green << 24254
            << QByteArray("e1c0808acd0c4b716734817f9eed8058fc5be32220b0f1e7752bd24549b454b4");
        QTest::newRow("dark, blue")
            << true << blue << 24270
            << QByteArray("e844b872eb46b5842369ed96b334d3da677b911fafd1cd248c37bf0980c82334");
        QTest::newRow("dark, pink")
            << true << pink << 24254
            << QByteArray("7970c744849e3c122f5196ad60c805a93edf97ff4b3285e3fe0ca8a264b64ae0");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25137
            << QByteArray("5f6f733813522e4f1fa93d92e59974d69ce130fce8272bbbd38074f60a7e7fcb");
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
