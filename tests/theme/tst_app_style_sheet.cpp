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
            << false << green << 24737
            << QByteArray("cc93284917e45dcdd3b445811057d09f17652a89a54c9324aa84aa879786ffd4");
        QTest::newRow("light, blue")
            << false << blue << 24757
            << QByteArray("60e31d6b6f5d0b0081e08854ac4076454741bdc066f353490d966d5d4593849f");
        QTest::newRow("light, pink")
            << false << pink << 24737
            << QByteArray("fb5e1f79e6462dab3736a8d92faa0a5a34cbde518ad3db11a31e476685e12536");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 25618
            << QByteArray("47ba1b35a3b045598c5b1b4c8563397c039b6118e733a1252ff44e88cc2f1acb");
        QTest::newRow("dark, default green")
            << true << green << 24834
            << QByteArray("660cea1dd2e79cfca94089149f36ef48583634040004b1311f23d25689a5ba33");
        QTest::newRow("dark, blue")
            << true << blue << 24852
            << QByteArray("c87e32b873bbe3e9ef08d32d5a52e05344b8cde94e79787d32ad617c1ba92369");
        QTest::newRow("dark, pink")
            << true << pink << 24834
            << QByteArray("be426c572f2e6d00c83be1fe0f0460ec6a4d6459803b3d5f3df4d09a7716930f");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 25715
            << QByteArray("de795abd18c9b2072e8ffcb7434f3089cab5ceee45291dc3396f5e83799dba77");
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
