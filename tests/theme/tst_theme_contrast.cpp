/*
 * Measures the finished themes for legibility with a contrast formula of its own, so the theme's
 * calculation isn't judged by itself. Some cases compare colour roles in pairs, others read
 * colours back out of the style sheet's text or sample the header picture. The local formula is
 * checked against known values, and the theme's formula against the local one. No state passes
 * between the cases, so each can run alone.
 */
#include <QtTest>

#include <QImage>
#include <QRegularExpression>

#include <cmath>

#include "common/controllers/theme_controller.h"
#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"

namespace ThemeContrastTest {

// Texts people read and the edges of cards need a contrast they can see (WCAG AA: 4.5:1 for body
// text, 3:1 for the edges of shapes), in both modes.
namespace {

// Turns one sRGB channel from 0 to 1 into linear light: a straight line near black, a power curve
// above it. 0x76 is 0.463 and comes out as about 0.181.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1, black 0, and a grey the value of its single channel.
// Alpha isn't looked at, so a translucent colour is measured as if opaque.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the arguments doesn't matter. The 0.05 keeps black from dividing by zero and bounds
// the result: 1 for equal colours, 1.05 / 0.05 = 21 for black and white.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QColor defaultAccent(0x3A, 0xA8, 0x43);

// Lets the data rows name a colour by text, which also shows in a failure's message. A new role
// needs a line here; a name not listed gives an invalid colour, which the test turns into a
// failure.
QColor role(const AppTheme& t, const QString& name) {
    if (name == u"onSurface") return t.onSurface;
    if (name == u"surface") return t.surface;
    if (name == u"scaffold") return t.scaffoldBackground;
    if (name == u"card") return t.card;
    if (name == u"cardEdge") return t.cardEdge;
    if (name == u"secondaryText") return t.secondaryText;
    if (name == u"hint") return t.hint;
    if (name == u"disabled") return t.disabled;
    if (name == u"error") return t.error;
    if (name == u"onError") return t.onError;
    if (name == u"primary") return t.primary;
    if (name == u"onPrimary") return t.onPrimary;
    if (name == u"unselectedItem") return t.unselectedItem;
    if (name == u"bottomAppBar") return t.bottomAppBar;
    if (name == u"sheetHandle") return t.sheetHandle;
    return QColor();
}

}  // namespace

// Qt Test runs each private slot as a case and takes its rows from the slot of the same name
// ending in _data, so the two names must change together.
class TestThemeContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolePairsReachTheirContrast_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("minimum");
        const QList<std::tuple<const char*, const char*, double>> pairs{
            {"onSurface", "surface", 4.5},
            {"onSurface", "scaffold", 4.5},
            {"onSurface", "card", 4.5},
            {"secondaryText", "card", 4.5},
            {"secondaryText", "scaffold", 4.5},
            {"hint", "card", 4.5},
            {"hint", "scaffold", 4.5},
            {"disabled", "card", 4.5},
            {"disabled", "scaffold", 4.5},
            {"error", "card", 4.5},
            {"onError", "error", 4.5},
            // The labels of the bottom bar, the text on the accent, and the grip of a sheet
            // (a shape, so 3:1).
            {"unselectedItem", "bottomAppBar", 4.5},
            {"onPrimary", "primary", 4.5},
            {"sheetHandle", "surface", 3.0},
        };
        // Each pair gives one row per mode: 14 pairs make 28 rows, and the two below bring them to
        // 30.
        for (const bool dark : {false, true}) {
            for (const auto& [fg, bg, min] : pairs) {
                QTest::addRow("%s %s on %s", dark ? "dark" : "light", fg, bg)
                    << dark << QString::fromLatin1(fg) << QString::fromLatin1(bg) << min;
            }
        }
        // The edge lies between page and card, so it has to stand out against both. These rows are
        // for the dark mode alone.
        QTest::addRow("dark card edge on the page") << true << "cardEdge"
                                                    << "scaffold" << 3.0;
        QTest::addRow("dark card edge on the card") << true << "cardEdge"
                                                    << "card" << 3.0;
    }
    void rolePairsReachTheirContrast() {
        QFETCH(bool, dark);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, minimum);
        const AppTheme theme =
            dark ? buildDarkTheme(defaultAccent) : buildLightTheme(defaultAccent);
        const QColor fg = role(theme, foreground);
        const QColor bg = role(theme, background);
        // An invalid QColor has the components of black, so without this check a mistyped role
        // would be measured as black and might pass.
        QVERIFY(fg.isValid() && bg.isValid());
        const double ratio = contrast(fg, bg);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                  .arg(foreground, background)
                                                  .arg(ratio, 0, 'f', 2)));
    }

    void theRatioIsComputedAsWcagDoes() {
        // Ratios are compared as whole hundredths, so tiny floating-point differences don't
        // matter: 21 becomes 2100.
        QCOMPARE(qRound(contrast(Qt::black, Qt::white) * 100), 2100);
        // This grey has a luminance of about 0.181, and 1.05 / 0.231 is 4.54, just over the limit
        // for body text.
        QCOMPARE(qRound(contrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
        // The theme's own ratio, which picks the text colours, agrees with the reference.
        for (const QColor& c : {QColor(0x76, 0x76, 0x76), QColor(0x3A, 0xA8, 0x43),
                                QColor(0xEF, 0x78, 0x22), QColor(0x3F, 0x51, 0xB5)}) {
            QCOMPARE(qRound(AppTheme::contrast(c, Qt::white) * 100),
                     qRound(contrast(c, Qt::white) * 100));
            // The colour is now the second argument and the darker side is fixed, so both orders
            // and both extremes are covered.
            QCOMPARE(qRound(AppTheme::contrast(Qt::black, c) * 100),
                     qRound(contrast(Qt::black, c) * 100));
        }
    }

    // Every colour the owner can pick, in both modes: the text on it is black or white, whichever
    // reads, and every rule of the sheet that fills with the accent writes in a colour that reads
    // on it (the tick of a ticked box included).
    void textOnTheAccentReadsForEveryChoice_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("accent");
        for (const bool dark : {false, true}) {
            // The rows come from the controller's own list, so an accent added there is tested
            // without a change here.
            for (const QColor& accent : ThemeController::accentColors()) {
                QTest::addRow("%s %s", dark ? "dark" : "light", qPrintable(accent.name()))
                    << dark << accent;
            }
        }
    }
    void textOnTheAccentReadsForEveryChoice() {
        QFETCH(bool, dark);
        QFETCH(QColor, accent);
        const AppTheme theme = dark ? buildDarkTheme(accent) : buildLightTheme(accent);
        QVERIFY(theme.onPrimary == QColor(Qt::black) || theme.onPrimary == QColor(Qt::white));
        QCOMPARE(theme.onPrimary, AppTheme::textOn(accent));
        // The candidate that wasn't chosen; the choice must read at least as well as this one.
        const QColor other =
            theme.onPrimary == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
        QVERIFY(contrast(theme.onPrimary, accent) >= contrast(other, accent));
        // The contrasts with black and with white multiply to 21 for any accent, since (L + 0.05)
        // / 0.05 times 1.05 / (L + 0.05) leaves 1.05 / 0.05. The better one is therefore at least
        // the square root of 21, about 4.58, so the limit can be met by every accent.
        QVERIFY2(contrast(theme.onPrimary, accent) >= 4.5,
                 qPrintable(QString::number(contrast(theme.onPrimary, accent), 'f', 2)));

        const QString sheet = theme.styleSheet();
        const QString accentName = accent.name(QColor::HexRgb);
        // Relies on the sheet writing each rule on a line of its own, as "selector { declarations
        // }". A rule spread over several lines wouldn't be matched.
        static const QRegularExpression ruleLine(QStringLiteral("^(.*) \\{ (.*) \\}$"),
                                                 QRegularExpression::MultilineOption);
        static const QRegularExpression fill(
            QStringLiteral("(?:^|; )background-color: (#[0-9a-fA-F]{6});"));
        // The start or "; " before the name keeps border-color and background-color from being
        // taken for the text colour. Only six-digit hex colours match, so a rule using rgba()
        // isn't measured.
        static const QRegularExpression text(QStringLiteral("(?:^|; )color: (#[0-9a-fA-F]{6});"));
        // Counts the rules filled with the accent. Without the minimum checked after the loop, a
        // change in the sheet's layout could leave the patterns with no match and the test would
        // pass having measured nothing.
        int filled = 0;
        for (auto it = ruleLine.globalMatch(sheet); it.hasNext();) {
            const auto rule = it.next();
            const auto background = fill.match(rule.captured(2));
            const auto foreground = text.match(rule.captured(2));
            // A rule that sets only one of the two colours gives no pair to measure.
            if (!background.hasMatch() || !foreground.hasMatch()) continue;
            // Every text on a filled colour reads, the accent's and the disabled grey's included.
            if (background.captured(1).compare(accentName, Qt::CaseInsensitive) == 0) ++filled;
            const double ratio =
                contrast(QColor(foreground.captured(1)), QColor(background.captured(1)));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                  .arg(rule.captured(1), foreground.captured(1),
                                                       background.captured(1))
                                                  .arg(ratio, 0, 'f', 2)));
        }
        // The filled buttons, segments, chips and toggles are all there to be checked.
        QVERIFY2(filled >= 8, qPrintable(QString::number(filled)));
        const QString tick = theme.onPrimary == QColor(Qt::white)
                                 ? QStringLiteral(":/theme/marks/check_white.svg")
                                 : QStringLiteral(":/theme/marks/check_black.svg");
        // The fill, the border and the tick are searched for as one text, so they have to stand
        // together in the same rule. Unlike the comparison in the loop, this search minds upper
        // and lower case.
        QVERIFY(sheet.contains(QStringLiteral("::indicator:checked { background-color: %1; "
                                              "border-color: %1; image: url(%2);")
                                   .arg(accentName, tick)));
        // The sheet only names the picture, so the search above would succeed even if the resource
        // weren't built in.
        QVERIFY2(QFile::exists(tick), qPrintable(tick));
    }

    // The colours of statuses and categories, written as text on light and dark backgrounds:
    // made legible, keeping their hue; left alone where they already read.
    void meaningfulColoursBecomeLegible_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        // This indigo has about 3.1:1 on black and 6.9:1 on white, so the same colour must change
        // here and stay as it is in the last row.
        QTest::newRow("indigo on the black card") << QColor(0x3F, 0x51, 0xB5) << QColor(Qt::black);
        QTest::newRow("indigo on the dark page")
            << QColor(0x3F, 0x51, 0xB5) << QColor(0x12, 0x12, 0x12);
        QTest::newRow("orange on white") << QColor(0xFF, 0x98, 0x00) << QColor(Qt::white);
        QTest::newRow("amber on the light page")
            << QColor(0xFF, 0xC1, 0x07) << QColor(0xDF, 0xE3, 0xEA);
        QTest::newRow("grey on white") << QColor(0x9E, 0x9E, 0x9E) << QColor(Qt::white);
        QTest::newRow("green on white") << QColor(0x4C, 0xAF, 0x50) << QColor(Qt::white);
        QTest::newRow("red on black, already legible")
            << QColor(0xF4, 0x43, 0x36) << QColor(Qt::black);
        QTest::newRow("indigo on white, already legible")
            << QColor(0x3F, 0x51, 0xB5) << QColor(Qt::white);
    }
    void meaningfulColoursBecomeLegible() {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        const QColor legible = AppTheme::legibleOn(colour, background);
        QVERIFY2(contrast(legible, background) >= 4.5,
                 qPrintable(QStringLiteral("%1 -> %2: %3:1")
                                .arg(colour.name(), legible.name())
                                .arg(contrast(legible, background), 0, 'f', 2)));
        // A colour that already reads must come back exactly the same, not merely close.
        if (contrast(colour, background) >= 4.5) QCOMPARE(legible, colour);
        // A grey has no hue (hsvHue() gives -1), so the grey row skips this comparison.
        if (colour.hsvSaturation() > 0) {
            // Hue is an angle, so the shorter way round counts: 356 against 4 differs by 352,
            // which is really 8.
            const int shift = std::abs(legible.hsvHue() - colour.hsvHue());
            QVERIFY2(std::min(shift, 360 - shift) <= 12,
                     qPrintable(QStringLiteral("%1 -> %2").arg(colour.name(), legible.name())));
        }
        // No further than needed: one step back would not read.
        QVERIFY(legible == colour || contrast(legible, background) < 7.0);
    }

    // The account screens' title stands on the header picture, dark in both modes.
    void theHeaderTitleReadsOnItsPicture() {
        const QImage picture = AppAssets::image(QStringLiteral("assets/image/profile_bg.png"));
        // Needed before the loop: an empty picture would give no pixels, and worst would keep its
        // starting value and pass.
        QVERIFY(!picture.isNull());
        // Starts at the highest contrast there can be, so the first sample takes its place. Every
        // fourth pixel in each direction is measured, about one in sixteen.
        double worst = 21;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                worst = std::min(worst, contrast(buildDarkTheme(defaultAccent).onHeader,
                                                 picture.pixelColor(x, y)));
        QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst, 'f', 2)));
        // Only the dark theme's colour was measured above; being equal, the light theme's is
        // covered by the same result.
        QCOMPARE(buildLightTheme(defaultAccent).onHeader, buildDarkTheme(defaultAccent).onHeader);
        QVERIFY(buildDarkTheme(defaultAccent)
                    .styleSheet()
                    .contains(QStringLiteral(
                        "QLabel[themeRole=\"onHeaderText\"], "
                        "QToolButton[themeRole=\"onHeaderText\"] { color: #ffffff;")));
    }

    // The edge's colour is written out here twice. When it changes, both need updating, or the
    // light half would look for a text that neither sheet has and pass regardless.
    void darkCardsCarryTheirEdgeInTheStyleSheet() {
        const AppTheme dark = buildDarkTheme(defaultAccent);
        QVERIFY(dark.styleSheet().contains(QStringLiteral("border: 1px solid #6a6a6a")));
        QVERIFY(!buildLightTheme(defaultAccent)
                     .styleSheet()
                     .contains(QStringLiteral("border: 1px solid #6a6a6a")));
    }
};

}  // namespace ThemeContrastTest

// Runs without a GUI application or a display, which is enough for QColor and QImage. A case that
// needs a QPixmap or a widget would need another main.
QTEST_GUILESS_MAIN(ThemeContrastTest::TestThemeContrast)
#include "tst_theme_contrast.moc"
