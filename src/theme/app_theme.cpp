/*
 * Does the colour arithmetic of the themes and hands a finished theme to Qt. contrast() compares
 * luminances, textOn() picks black or white by it, and legibleOn() uses both to shift a colour
 * until it can be read. palette() covers what Qt draws from colour roles, while styleSheet()
 * leaves the rest to AppStyleSheet.
 */
#include "theme/app_theme.h"

#include <algorithm>
#include <cmath>

#include "theme/app_style_sheet.h"

namespace {

constexpr double legibleContrast = 4.5;

// Undoes the sRGB gamma curve for a channel from 0 to 1; the luminance weights hold only for
// linear light.
double linearChannel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1.
double relativeLuminance(const QColor& c) {
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) +
           0.0722 * linearChannel(c.blueF());
}

// Amount 0 gives `from` and 1 gives `to`; a channel going from 0 to 255 at 0.2 becomes 51. The
// alpha stays that of `from`.
QColor mixed(const QColor& from, const QColor& to, double amount) {
    const auto channel = [amount](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * amount));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), from.alpha());
}

QFont roboto(int pixelSize, QFont::Weight weight) {
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

}  // namespace

QColor AppTheme::rowShadow() const {
    // Both modes use the same opacity, as 51 of 255 is 0.2.
    return dark ? QColor::fromRgbF(0, 0, 0, 0.2f) : QColor(0x9E, 0x9E, 0x9E, 51);
}

QColor AppTheme::figureCard() const {
    return dark ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
}

double AppTheme::contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White against
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::textOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black.
    return contrast(black, background) >= contrast(white, background) ? black : white;
}

QColor AppTheme::legibleOn(const QColor& colour, const QColor& background) {
    if (contrast(colour, background) >= legibleContrast) return colour;
    // Towards the end of the scale away from the background; small steps keep the hue as close
    // as the contrast allows.
    const QColor end = textOn(background);
    // Each candidate is mixed from the original colour, in steps of 5%, and the first to pass is
    // taken.
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mixed(colour, end, step / 20.0);
        if (contrast(candidate, background) >= legibleContrast) return candidate;
    }
    // The contrasts of black and white with one background multiply to 21, so the better one
    // reaches at least 4.58. Step 20, which is `end` itself, therefore passes at the latest.
    return end;
}

QColor AppTheme::blended(const QColor& over, const QColor& under) {
    // The alpha of `over` is its share: black at 0.2 over white gives 204 per channel.
    QColor opaque = mixed(under, over, over.alphaF());
    opaque.setAlpha(255);
    return opaque;
}

QPalette AppTheme::palette() const {
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, scaffoldBackground);
        p.setColor(group, QPalette::WindowText, onSurface);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, card);
        p.setColor(group, QPalette::Text, onSurface);
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::ButtonText, onSurface);
        p.setColor(group, QPalette::BrightText, onPrimary);
        p.setColor(group, QPalette::Highlight, primary);
        p.setColor(group, QPalette::HighlightedText, onPrimary);
        p.setColor(group, QPalette::Link, primary);
        p.setColor(group, QPalette::LinkVisited, primary);
        p.setColor(group, QPalette::PlaceholderText, hint);
        p.setColor(group, QPalette::ToolTipBase, card);
        p.setColor(group, QPalette::ToolTipText, onSurface);
        p.setColor(group, QPalette::Shadow, shadow);
    }
    // These must follow the loop, which has just given the disabled group the normal text colours.
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

QString AppTheme::styleSheet() const {
    return AppStyleSheet::build(*this);
}

QFont robotoRegular(int pixelSize) {
    return roboto(pixelSize, QFont::Normal);
}
QFont robotoMedium(int pixelSize) {
    return roboto(pixelSize, QFont::Medium);
}
QFont robotoBold(int pixelSize) {
    return roboto(pixelSize, QFont::Bold);
}
QFont robotoBlack(int pixelSize) {
    return roboto(pixelSize, QFont::Black);
}
