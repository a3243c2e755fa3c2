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
            << false << green << 25069
            << QByteArray("319576d18397d12d95c85dab94c3ebe5a1f73cc6dad7d1b83c41f204366d0cb0");
        QTest::newRow("light, blue")
            << false << blue << 25089
            << QByteArray("92bc552119eb802da7452402278844a807c841ad3867e563179e8476bf391dc0");
        QTest::newRow("light, pink")
            << false << pink << 25069
            << QByteArray("21833acacbb86986c520e7120cf0d6e0b07af8700b2ccd8cde60d941be9ae88f");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25950
            << QByteArray("9f48ca1ab34f9fd99c97a0fecb6b69866ec18133f4b54e4a573267b12035b322");
        QTest::newRow("dark, default green")
            << true << green << 25166
            << QByteArray("589b8efec3ec83c018aba6e660607178f3a625c82c95eb60e7de874d32b7d5ca");
        QTest::newRow("dark, blue")
            << true << blue << 25184
            << QByteArray("c43d438f7c246e48a36a4eda7f4ad887b98919b7af28dfb43347302f775efcba");
        QTest::newRow("dark, pink")
            << true << pink << 25166
            << QByteArray("e8e350455f569f8e94d222cfb3d8a77072f1586b814849b20a80f2d17f969547");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 26047
            << QByteArray("61d350b2f1810a4a0b10aa989865222a50bc9655a44f75bd7de40d394e211674");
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
