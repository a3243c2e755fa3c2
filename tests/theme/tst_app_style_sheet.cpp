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
            << false << green << 22875
            << QByteArray("3db6f281a2f480786163b04ed1d941238ec0d711ea9e024da854d68c2781ebef");
        QTest::newRow("light, blue")
            << false << blue << 22892
            << QByteArray("8fc43f11832629ac84166a267db5a5713c834ad835e667e640d58a15345300d2");
        QTest::newRow("light, pink")
            << false << pink << 22875
            << QByteArray("d3e0e54ed090f9a5230f7047146dc6d17435e83fdcb218899efb38fbaf98003f");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 23743
            << QByteArray("74b67f45e0b4aaf4c243d06aa188aabfbac2377420a3b7733ba6caf12cd52886");
        QTest::newRow("dark, default green")
            << true << green << 22966
            << QByteArray("00e135ba900a020ced3504dbb7e75e9f22d98c64aa84d06cb81fbbd3bbaf7d96");
        QTest::newRow("dark, blue")
            << true << blue << 22981
            << QByteArray("218e64aec7adb355032d2cf024a439eaf28cdf8a41bd9b138dc151bc2dea1198");
        QTest::newRow("dark, pink")
            << true << pink << 22966
            << QByteArray("53d71a0eaf10a040796654709d4ff9af18e497165aece8539870a654e954a628");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 23834
            << QByteArray("a76cc062ff2522955d750b4f177563722f4b7d66a5c6567857ba5060f01d4b98");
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
