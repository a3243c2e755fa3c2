#include <QtTest>

#include <cmath>

#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace ThemeContrastTest {

// Texts people read and the edges of cards need a contrast they can see (WCAG AA: 4.5:1 for body
// text, 3:1 for the edges of shapes), in both modes.
namespace {

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QColor defaultAccent(0x3A, 0xA8, 0x43);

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
    return QColor();
}

}  // namespace

class TestThemeContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolePairsReachTheirContrast_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("minimum");
        const QList<std::tuple<const char*, const char*, double>> pairs{
            {"onSurface", "surface", 4.5},      {"onSurface", "scaffold", 4.5},
            {"onSurface", "card", 4.5},         {"secondaryText", "card", 4.5},
            {"secondaryText", "scaffold", 4.5}, {"hint", "card", 4.5},
            {"hint", "scaffold", 4.5},          {"disabled", "card", 4.5},
            {"disabled", "scaffold", 4.5},      {"error", "card", 4.5},
            {"onError", "error", 4.5},
        };
        for (const bool dark : {false, true}) {
            for (const auto& [fg, bg, min] : pairs) {
                QTest::addRow("%s %s on %s", dark ? "dark" : "light", fg, bg)
                    << dark << QString::fromLatin1(fg) << QString::fromLatin1(bg) << min;
            }
        }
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
        QVERIFY(fg.isValid() && bg.isValid());
        const double ratio = contrast(fg, bg);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                  .arg(foreground, background)
                                                  .arg(ratio, 0, 'f', 2)));
    }

    void theRatioIsComputedAsWcagDoes() {
        QCOMPARE(qRound(contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(contrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
    }

    void darkCardsCarryTheirEdgeInTheStyleSheet() {
        const AppTheme dark = buildDarkTheme(defaultAccent);
        QVERIFY(dark.styleSheet().contains(QStringLiteral("border: 1px solid #6a6a6a")));
        QVERIFY(!buildLightTheme(defaultAccent)
                     .styleSheet()
                     .contains(QStringLiteral("border: 1px solid #6a6a6a")));
    }
};

}  // namespace ThemeContrastTest

QTEST_GUILESS_MAIN(ThemeContrastTest::TestThemeContrast)
#include "tst_theme_contrast.moc"
