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
            << false << green << 26169
            << QByteArray("450edaa972f51625eb3fcbbe5b29d755adde58bdee63b00b3a08ea15bceaf075");
        QTest::newRow("light, blue")
            << false << blue << 26189
            << QByteArray("ce9c6b695ab2e1efec3564645e70188fc3a80691bc4ac3b5cfc556421521315f");
        QTest::newRow("light, pink")
            << false << pink << 26169
            << QByteArray("ce79c2bb0208eb9a3d882242ec8f7518206236724a01f51509a2bf9c416df320");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 27080
            << QByteArray("9235a6df0c9772093f6aeb914361af4a2d6bcdbaba8e2c12f3c1b6d033290b12");
        QTest::newRow("dark, default green")
            << true << green << 26270
            << QByteArray("72402f83578d33200829e821da66f126be91c93beb587eb79de13d175e7727f8");
        QTest::newRow("dark, blue")
            << true << blue << 26288
            << QByteArray("04b6800794478baefcea7966ce7609e82d8971589c0de1f39278912de052c70c");
        QTest::newRow("dark, pink")
            << true << pink << 26270
            << QByteArray("28cd0eaf19ed528680a55dbc1dc9c1f7205d8f72d1e12daca7e1c34fe7f22d12");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 27181
            << QByteArray("382bf5250858e7b7a2e00346026edbd2519a92476ca64ccfe3fadbb7d15d6bca");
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
