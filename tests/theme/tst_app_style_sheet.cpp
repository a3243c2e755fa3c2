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
            << false << green << 15925
            << QByteArray("54a886b985dfc9d7480e0d34e7aea968fe7fca2518c21e3bf08635b299f40c69");
        QTest::newRow("light, blue")
            << false << blue << 15935
            << QByteArray("3acbfcf3640353f8e600b2695afb44e477a9e15539799760e6c2334c246555ad");
        QTest::newRow("light, pink")
            << false << pink << 15925
            << QByteArray("36545877e025fef49d9c8bebe6e86c89bec016e59ca5188dd33c198982a60697");
        QTest::newRow("light, translucent amber")
            << false << translucentAmber << 16718
            << QByteArray("6bec95e43925e75cc2dfe95fcf9b3481d5cef7c9b63fbca31fac963e6be1c974");
        QTest::newRow("dark, default green")
            << true << green << 15971
            << QByteArray("d0b77a288697101099a12cb9d0a7099006193f6f71e7dbdcd1b7741ba996080e");
        QTest::newRow("dark, blue")
            << true << blue << 15981
            << QByteArray("aedf38e2a4c822d3b23c08267abbb0207c2fd77017e60f6634b0fab786331bdd");
        QTest::newRow("dark, pink")
            << true << pink << 15971
            << QByteArray("96ce5e5617db86b163339c441863c20db0dcf24c41afab427ec4d1561fb09053");
        QTest::newRow("dark, translucent amber")
            << true << translucentAmber << 16764
            << QByteArray("94f1e8ffee544ad00ebb132728fe2b5dde3287e0bb15de248191b3ffac57fb40");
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
