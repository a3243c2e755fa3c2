// The cash register's colours of meaning: money in is green, money out red, top-ups blue,
// change and warnings orange. They stay the same in both modes, made legible on the card.

#include "theme/app_style_sheet.h"

// The tables pair a role name with its colour and the loops write the same rules for every entry,
// so a new entry is enough to add a role of that kind.
void AppStyleSheet::caixaScreens() {
    const QColor green(0x2E, 0x7D, 0x32), red(0xD3, 0x2F, 0x2F), blue(0x19, 0x76, 0xD2),
        orange(0xF5, 0x7C, 0x00), grey(0x75, 0x75, 0x75);
    const struct {
        const char* name;
        QColor colour;
    } texts[] = {{"caixaGreenText", green},   {"caixaRedText", red},
                 {"caixaBlueText", blue},     {"caixaOrangeText", orange},
                 {"caixaGreyText", grey}};
    for (const auto& t : texts) {
        // Measured against the card: orange has about 2.7:1 on the light theme's white card and is
        // darkened, while on the dark theme's black card it passes unchanged.
        const QString c = css(AppTheme::legibleOn(t.colour, _theme.card));
        // One role serves labels and both kinds of button; without `border: none` the buttons
        // would keep a frame.
        rule(role("QLabel", t.name) + QStringLiteral(", ") + role("QToolButton", t.name) +
                 QStringLiteral(", ") + role("QPushButton", t.name),
             QStringLiteral("color: %1; background: transparent; border: none;").arg(c));
    }
    const struct {
        const char* name;
        QColor colour;
    } buttons[] = {{"caixaDangerButton", red}, {"caixaSuccessButton", green}};
    for (const auto& b : buttons) {
        rule(role("QPushButton", b.name),
             QStringLiteral("background-color: %1; color: white; border: none; border-radius: 5px; "
                            "padding: 0 16px; font-weight: 700;")
                 .arg(css(b.colour)));
        // Only the fill fades. The white text, radius and padding still come from the rule above.
        rule(role("QPushButton", b.name) + QStringLiteral(":disabled"),
             QStringLiteral("background-color: %1;").arg(translucent(b.colour, 0.55F)));
    }
    // The fill is a tint whose strength depends on the mode, the border the full orange in both.
    rule(role("QWidget", "caixaWarningBox"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 8px;")
             .arg(translucent(orange, _theme.dark ? 0.18F : 0.10F), css(orange)));
    // In the light theme, whose cardEdge stays transparent, _edgeLine gives no border; in the dark
    // theme it is a 1px line.
    rule(role("QWidget", "caixaCard"),
         QStringLiteral("background-color: %1; border-radius: 10px; border: %2;")
             .arg(css(_theme.card), _edgeLine));
    // The green line takes the place of _edgeLine, so this card has a border in both modes.
    rule(role("QWidget", "caixaCardOpen"),
         QStringLiteral("background-color: %1; border-radius: 10px; border: 1.5px solid %2;")
             .arg(css(_theme.card), css(green)));
    // The grey badge has a lighter grey of its own, not the one used for the grey text.
    const struct {
        const char* name;
        QColor colour;
    } badges[] = {{"caixaBadgeRed", red},
                  {"caixaBadgeGreen", green},
                  {"caixaBadgeGrey", QColor(0x9E, 0x9E, 0x9E)},
                  {"caixaBadgeOrange", orange},
                  {"caixaBadgeBlue", blue}};
    for (const auto& b : badges) {
        rule(role("QLabel", b.name),
             QStringLiteral("background-color: %1; color: white; border-radius: 8px; "
                            "padding: 1px 8px; font-size: 11px; font-weight: 700;")
                 .arg(css(b.colour)));
        // The second attribute makes this selector outweigh the plain badge rule, so it replaces
        // both colours and leaves the padding and font as they are.
        rule(role("QLabel", b.name) + QStringLiteral("[soft=\"true\"]"),
             QStringLiteral("background-color: %1; color: %2;")
                 .arg(translucent(b.colour, 0.16F), css(AppTheme::legibleOn(b.colour, _theme.card))));
    }
    rule(role("QPushButton", "caixaChip"),
         QStringLiteral("background-color: transparent; color: %1; border: 1px solid %2; "
                        "border-radius: 14px; padding: 4px 12px;")
             .arg(css(_theme.onSurface), css(_theme.outline)));
    // Matches only a checkable button. The text keeps the surface colour because the fill is a
    // light tint of the accent, not the solid accent that onPrimary is meant for.
    rule(role("QPushButton", "caixaChip") + QStringLiteral(":checked"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
             .arg(translucent(_theme.primary, 0.18F), css(_theme.onSurface), css(_theme.primary)));
    // A radius of 4px makes a circle of an 8px square. The rule sets no size, so the label must
    // get it elsewhere.
    rule(role("QLabel", "caixaFilterDot"),
         QStringLiteral("background-color: %1; border-radius: 4px;").arg(css(orange)));
}
