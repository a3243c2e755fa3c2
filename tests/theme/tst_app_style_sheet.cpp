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
            << false << green << 21326
            << QByteArray("d9e84e2ec31cabbc92d6057412241800841e5d1492bcf42f1c3524796ee9c2ab");
        QTest::newRow("light, blue")
            << false << blue << 21342
            << QByteArray("6701707c83836d2482f3eaacd9431d489d92a6d0a298a817320585531321f9af");
        QTest::newRow("light, pink")
            << false << pink << 21326
            << QByteArray("a66e3e0eb27e4bb750b541231cfaa5a95d01f3e99c62aec12d44de447231ab77");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 22164
            << QByteArray("9d53767742237945c2eeab52c3b02827b7cc359a9f4836b27bbc1729479c5059");
        QTest::newRow("dark, default green")
            << true << green << 21417
            << QByteArray("571bb41441fc46777713ab0db3a83eede0352eff98bf97e7a973c667ca7817e4");
        QTest::newRow("dark, blue")
            << true << blue << 21431
            << QByteArray("64947e8ef7ee250203adc7bf988f7f76e9977406704bf0191a054d9e60850df0");
        QTest::newRow("dark, pink")
            << true << pink << 21417
            << QByteArray("9e97837df1bfa94624b88c3bffdfb6d867cfc321d82e552ff4503a4932e74fd9");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 22255
            << QByteArray("4666c89a628d0bfc1809282c26b3a58ff944d9709f7f4cf4a87640c567c14478");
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
