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
            << false << green << 26000
            << QByteArray("2cf7bdf39f57a75bd1c8aba91dd0bf7115fad49f73da23e61827e40d8b043a6c");
        QTest::newRow("light, blue")
            << false << blue << 26020
            << QByteArray("d0369667ada99f6bc3586d0232bd11728fd423886aedc4f7203752e1e801cd42");
        QTest::newRow("light, pink")
            << false << pink << 26000
            << QByteArray("f38221fe6d32c5b0e5f207874ac4c41b89af8f575d626395e04481ad22d0dde9");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 26911
            << QByteArray("e8535ff938d59080c66ee3d7c18e38d7b069e6ba3ddd7c676e1a9cd36a26b96d");
        QTest::newRow("dark, default green")
            << true << green << 26097
            << QByteArray("88615ccf83cbd6bf7ee86693983374505d0ab4270e7fcf310265121fcd75f3f1");
        QTest::newRow("dark, blue")
            << true << blue << 26115
            << QByteArray("7c1ce8297e5eac0f0bb64fe26ee8f25b343ebd6f27027564cd34046060c2cb14");
        QTest::newRow("dark, pink")
            << true << pink << 26097
            << QByteArray("2f734938fea82203815c72651b10e351926eadd2f1d59d47cf7a9eaace017ac8");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 27008
            << QByteArray("7f63754a9f8699e8b91729d75b2c47e91a82610bc4a9256e905e62e59d05b4d0");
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
