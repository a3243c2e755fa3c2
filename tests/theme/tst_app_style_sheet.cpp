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
            << false << green << 20968
            << QByteArray("f3ec72a102a01a78807ccb2146ed0178f086315854d60618cb1a18ba841dae3f");
        QTest::newRow("light, blue")
            << false << blue << 20983
            << QByteArray("968a4072efba022a0a2131f8d1ea16fe38e7f8e9e3e599ea3abf947642cf11a9");
        QTest::newRow("light, pink")
            << false << pink << 20968
            << QByteArray("379b109f55639f6912d68dad4a038d2267299b494e42bc5fe1f70df128cc974d");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 21791
            << QByteArray("90cf4808f22817020bdb3b6e4f14c657547b1bd436813172a1217fbd88d359d6");
        QTest::newRow("dark, default green")
            << true << green << 21059
            << QByteArray("9fa4bc38ee4f66774459884010b463fc94e4dc920c471b8e0fa911c5f7e9663f");
        QTest::newRow("dark, blue")
            << true << blue << 21072
            << QByteArray("b355acf7e29d25ce6d9db41b0fa216dea00646c24990fd4cb1506663ac11f146");
        QTest::newRow("dark, pink")
            << true << pink << 21059
            << QByteArray("c3fc3ff5a8d08c66c92910ceb42f2284793663c63939d4215a8a488436ae6650");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 21882
            << QByteArray("36f889e8d7ea141ee4b663205b96110839f80e136ccbb57e826d0122b0987ed6");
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
