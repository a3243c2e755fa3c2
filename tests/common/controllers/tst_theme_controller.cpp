/*
 * Checks the theme settings from three sides: turning colours into hexadecimal text and back,
 * storing the dark switch and the accent, and building the themes from them. A restart is played
 * by letting one store and controller go out of scope and making a second pair on the same file,
 * which init deletes before the next test. Stored values and the built theme are read directly
 * after a setter, while the change signal comes through the event loop and is awaited with a
 * signal spy.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "common/controllers/theme_controller.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace ThemeControllerTest {

class TestThemeController : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;
    QString storePath() const { return _dir.filePath(QStringLiteral("prefs.ini")); }

private Q_SLOTS:
    // Runs before each data row too. On the first run there is no file, and remove then just
    // returns false.
    void init() { QFile::remove(storePath()); }

    void colorFromHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // "#AARRGGBB", empty for none
        QTest::newRow("lower case") << "#2196f3"
                                    << "#ff2196f3";
        QTest::newRow("without #") << "2196F3"
                                   << "#ff2196f3";
        QTest::newRow("every # removed") << "##21#96F3"
                                         << "#ff2196f3";
        // The low 24 bits are kept and the alpha is set to FF: 80FF0000 becomes FF0000, fully
        // opaque.
        QTest::newRow("eight digits lose their first two") << "80FF0000"
                                                           << "#ffff0000";
        // Short text is read as a number and not stretched: FF is 0x0000FF, which is blue.
        QTest::newRow("short text") << "#FF"
                                    << "#ff0000ff";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only #") << "#"
                                << "";
        QTest::newRow("not hexadecimal") << "#GG0000"
                                         << "";
        // Number parsers commonly accept a leading sign or a 0x prefix, so these rows make sure
        // that such text gives no colour.
        QTest::newRow("sign") << "-FF0000"
                              << "";
        QTest::newRow("0x prefix") << "0x112233"
                                   << "";
        QTest::newRow("blank inside") << "#12 3456"
                                      << "";
        // This still fits 64 bits, and its low 24 bits are 112233. The next row has eighteen
        // digits, that is 72 bits, and overflows, so it gives none.
        QTest::newRow("sixteen digits") << "7FFFFFFF00112233"
                                        << "#ff112233";
        QTest::newRow("beyond 64 bits") << "FFFFFFFFFF00112233"
                                        << "";
    }
    void colorFromHex() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The leading :: is needed because the test slot has the same name and would hide the free
        // function.
        const auto color = ::colorFromHex(text);
        QCOMPARE(color.has_value(), !expected.isEmpty());
        // HexArgb writes alpha first and in lower case, which is why the expected texts look like
        // "#ff2196f3".
        if (color) QCOMPARE(color->name(QColor::HexArgb), expected);
    }

    void colorToHex_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper case") << QColor(0x3A, 0xA8, 0x43) << "#3AA843";
        QTest::newRow("leading zeros") << QColor(0x00, 0x05, 0x0A) << "#00050A";
        // The text has room for six digits, so the alpha of 0x40 is dropped here.
        QTest::newRow("translucent loses alpha") << QColor(0x6D, 0x4C, 0x41, 0x40) << "#6D4C41";
        QTest::newRow("white") << QColor(Qt::white) << "#FFFFFF";
    }
    void colorToHex() {
        QFETCH(QColor, color);
        QFETCH(QString, expected);
        QCOMPARE(::colorToHex(color), expected);
        // rgb() reports an opaque colour whatever the alpha, so the round trip also holds for the
        // translucent row.
        QCOMPARE(::colorFromHex(::colorToHex(color))->rgb(), color.rgb());
    }

    void firstStartIsLightAndGreen() {
        PreferencesStore store(storePath());
        ThemeController theme(store);
        QVERIFY(!theme.darkTheme());
        QCOMPARE(theme.accentColor(), QColor(0x3A, 0xA8, 0x43));
        QCOMPARE(theme.accentColor().alpha(), 255);
        // The defaults are not written to the store, so an absent key keeps meaning that the user
        // has not chosen yet.
        QVERIFY(!store.contains(AppConstants::themeKey));
        QVERIFY(!store.contains(AppConstants::themeAccentColorKey));
        // The spy is attached after the constructor has finished and still catches the signal, so
        // the controller has to post it to the event loop instead of emitting it during
        // construction.
        QSignalSpy changed(&theme, &Controller::changed);
        QVERIFY(changed.wait(TestWaits::limitMs));  // the window is asked to rebuild after creation
    }

    void choicesSurviveARestart() {
        {
            PreferencesStore store(storePath());
            // Declared after the store it works on, so it is destroyed before it.
            ThemeController theme(store);
            theme.toggleTheme();
            theme.setAccentColor(QColor(0x6D, 0x4C, 0x41));
            // The setters write at once; the value is in the store before the controller goes
            // away.
            QCOMPARE(store.getBool(AppConstants::themeKey), true);
            // The 32-bit ARGB value, alpha included.
            QCOMPARE(store.getInt(AppConstants::themeAccentColorKey), qint64(0xFF6D4C41));
        }
        PreferencesStore store(storePath());
        ThemeController theme(store);
        QVERIFY(theme.darkTheme());
        QCOMPARE(theme.accentColor(), QColor(0x6D, 0x4C, 0x41));
        theme.toggleTheme();
        QVERIFY(!theme.darkTheme());
        // Switching back stores false instead of removing the key.
        QCOMPARE(store.getBool(AppConstants::themeKey), false);
    }

    void translucentAccentKeepsItsAlphaLocally() {
        PreferencesStore store(storePath());
        {
            ThemeController theme(store);
            theme.setAccentColor(QColor(0x11, 0x22, 0x33, 0x80));
        }
        ThemeController theme(store);
        // Unlike the six-digit text, the stored number has room for alpha: 0x80112233 goes in and
        // comes back, and rgba() compares all four parts.
        QCOMPARE(theme.accentColor().rgba(), QColor(0x11, 0x22, 0x33, 0x80).rgba());
    }

    void offeredAccentColours() {
        QStringList hex;
        for (const auto& c : ThemeController::accentColors()) hex.append(::colorToHex(c));
        // Comparing whole lists fixes the order and the number of the colours as well as their
        // values.
        QCOMPARE(hex, (QStringList{"#3AA843", "#2196F3", "#3F51B5", "#7C4DFF", "#E53935", "#EF7822",
                                   "#EC407A", "#00897B", "#6D4C41"}));
    }

    // The built theme is the controller's: ready at construction from the stored choices, and
    // rebuilt by every change before the window hears of it.
    void theBuiltThemeFollowsTheChoices() {
        {
            PreferencesStore store(storePath());
            // Both choices are written under their keys before a controller exists, so the dark
            // indigo theme below can come from nothing but the constructor reading them.
            store.setBool(AppConstants::themeKey, true);
            store.setInt(AppConstants::themeAccentColorKey, qint64(0xFF3F51B5));
        }
        PreferencesStore store(storePath());
        ThemeController theme(store);
        QVERIFY(theme.theme().dark);
        QCOMPARE(theme.theme().primary, QColor(0x3F, 0x51, 0xB5));
        QCOMPARE(theme.theme().scaffoldBackground, QColor(0x12, 0x12, 0x12));
        QSignalSpy changed(&theme, &Controller::changed);
        QVERIFY(changed.wait(TestWaits::limitMs));
        // Drops the notification that follows construction, so the count below covers the two
        // later changes.
        changed.clear();

        // The theme is read right after the call, without running the event loop, so the setter
        // has to rebuild it itself.
        theme.toggleTheme();
        QVERIFY(!theme.theme().dark);
        QCOMPARE(theme.theme().scaffoldBackground, QColor(0xDF, 0xE3, 0xEA));
        QCOMPARE(theme.theme().primary, QColor(0x3F, 0x51, 0xB5));
        theme.setAccentColor(QColor(0xEC, 0x40, 0x7A));
        QCOMPARE(theme.theme().primary, QColor(0xEC, 0x40, 0x7A));
        QVERIFY(theme.theme().styleSheet().contains(QStringLiteral("#ec407a")));
        // The old accent must be gone from the sheet; finding the new one alone would not show
        // that.
        QVERIFY(!theme.theme().styleSheet().contains(QStringLiteral("#3f51b5")));
        // Both changes reach the window as one notification.
        QVERIFY(changed.wait(TestWaits::limitMs));
        QCOMPARE(changed.size(), 1);

        const AppTheme fallback = ThemeController::defaultTheme();
        QVERIFY(!fallback.dark);
        QCOMPARE(fallback.primary, ThemeController::defaultAccentColor);
    }

    void themesAroundTheAccent() {
        const QColor accent(0x21, 0x96, 0xF3);
        const AppTheme light = buildLightTheme(accent);
        const AppTheme dark = buildDarkTheme(accent);
        QCOMPARE(light.primary, accent);
        QCOMPARE(dark.primary, accent);
        QCOMPARE(light.error, QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(dark.error, QColor(0xDD, 0x31, 0x35));
        QCOMPARE(light.scaffoldBackground, QColor(0xDF, 0xE3, 0xEA));
        QCOMPARE(dark.scaffoldBackground, QColor(0x12, 0x12, 0x12));
        QCOMPARE(light.card, QColor(Qt::white));
        QCOMPARE(dark.card, QColor(Qt::black));
        QCOMPARE(light.disabled, QColor(0x5F, 0x63, 0x68));
        QCOMPARE(dark.disabled, QColor(0x85, 0x88, 0x8B));
        QCOMPARE(light.hint, QColor(0x5F, 0x63, 0x68));
        QCOMPARE(dark.hint, QColor(0xBE, 0xBE, 0xBE));
        // The text on the accent follows the accent, not the mode: black on this light blue
        // in both, white on indigo in both.
        QCOMPARE(light.onPrimary, QColor(Qt::black));
        QCOMPARE(dark.onPrimary, QColor(Qt::black));
        QCOMPARE(buildLightTheme(QColor(0x3F, 0x51, 0xB5)).onPrimary, QColor(Qt::white));
        QCOMPARE(buildDarkTheme(QColor(0x3F, 0x51, 0xB5)).onPrimary, QColor(Qt::white));
        QCOMPARE(dark.popupMenuBackground, QColor(0x29, 0x29, 0x2D));
        QCOMPARE(light.fontFamily, QStringLiteral("Roboto"));

        const QPalette p = dark.palette();
        QCOMPARE(p.color(QPalette::Window), QColor(0x12, 0x12, 0x12));
        QCOMPARE(p.color(QPalette::Highlight), accent);
        // The palette has separate colour groups; the disabled text takes the theme's disabled
        // colour, checked above as 0x85, 0x88, 0x8B.
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(0x85, 0x88, 0x8B));
        QVERIFY(light.styleSheet().contains(QStringLiteral("#2196f3")));
        // The page background goes into the style sheet too, so the sheet depends on the mode as
        // well as on the accent.
        QVERIFY(light.styleSheet().contains(QStringLiteral("#dfe3ea")));
    }
};

}  // namespace ThemeControllerTest

QTEST_MAIN(ThemeControllerTest::TestThemeController)
#include "tst_theme_controller.moc"
