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
            << false << green << 29397
            << QByteArray("a18778d4416e17e6431afe0aa1ee6f24bf7a4ea8fabb198e27f3737c2e37d4c9");
        QTest::newRow("light, blue")
            << false << blue << 29419
            << QByteArray("a049d2cb6b5b4af42b0fae65060d2eb55fab306f96c566a69aac2f33f7a40817");
        QTest::newRow("light, pink")
            << false << pink << 29397
            << QByteArray("cf4748045c99b4dd3c28fc7e98ad989c9254c3ee04c8baccbd4ec635d6f4ea8c");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 30368
            << QByteArray("a9fcf0fffc813efe251b34e0bbb847e2918371e974609024842eb6fac56e0f86");
        QTest::newRow("dark, default green")
            << true << green << 29500
            << QByteArray("257b6326934c655eb8645f52a1179165e5e3ab95536ff97e14cafca45bbd4650");
        QTest::newRow("dark, blue")
            << true << blue << 29520
            << QByteArray("3388adc356930c015ca6733d95882278c996bfffab2a6c0e67643d7f479f7ff5");
        QTest::newRow("dark, pink")
            << true << pink << 29500
            << QByteArray("fa5431cc723350ef26ea7b4b7a512d275a217ff7914adf23831de6d4a3c700ce");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 30471
            << QByteArray("5ac639b16edee2b5eb02ebeed169d6e4c5afc49e37cc83a4b18472f649a94979");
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
