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
            << false << green << 21756
            << QByteArray("e1be7ca73457f5a8683f2aa9c709d9a5aa15aab99e8e5fe90bbd2bc642c24142");
        QTest::newRow("light, blue")
            << false << blue << 21773
            << QByteArray("33a128489dca9fb9ff0088c46f79e778294dea1e88faaf45ca052997564fa8fa");
        QTest::newRow("light, pink")
            << false << pink << 21756
            << QByteArray("b0f9b8ec9742e049ab420196383239bcc2645a58b2e04acc47c62e5a3ca98715");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 22609
            << QByteArray("e20ea77a26ece11e8dec6a4dda63fc12bdc3ed9dd6aca09fa69577222ac420c4");
        QTest::newRow("dark, default green")
            << true << green << 21847
            << QByteArray("387f31cc3e529f40ea8e064d5d4d9622921d52a1f7f2424bae2145c46de4d86a");
        QTest::newRow("dark, blue")
            << true << blue << 21862
            << QByteArray("6e0fb0f9ae6de1d984dc2489dbbaded9b9f756037a9976ddc54d053ec562458d");
        QTest::newRow("dark, pink")
            << true << pink << 21847
            << QByteArray("acf8cb1e35d056933398d878acd03655752a8ecfe5fbd63bb889d31e194c2c58");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 22700
            << QByteArray("ae9f78efc596a271f40387ccd108d431b4597f5bca00eb9d0e05ef473aa73ece");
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
