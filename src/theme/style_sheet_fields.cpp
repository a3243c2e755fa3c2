// The shared controls that paint themselves, the fields and pickers, the chips and list rows.

#include "theme/app_style_sheet.h"

// A `qproperty-` declaration sets the Qt property of that name when the widget is polished. The
// widget must declare it under exactly this name, so a property is renamed in both places or loses
// its colour.
void AppStyleSheet::paintedControls() {
    // Those that paint themselves take their colours as properties.
    rule(role("QWidget", "customButton"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-disabledColor: %2; "
                        "qproperty-captionColor: %3;")
             .arg(css(_theme.primary), css(_theme.disabled), css(_theme.onPrimary)));
    rule(role("QWidget", "progressIndicator"),
         QStringLiteral("qproperty-color: %1;").arg(css(_theme.primary)));
    rule(role("QWidget", "inkWell"),
         QStringLiteral("qproperty-hintColor: %1;").arg(css(_theme.hint)));
    rule(role("QWidget", "loaderCard"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(_theme.card)));
    // White in both modes, not taken from the theme.
    rule(role("QLabel", "onVeilText"), QStringLiteral("color: #FFFFFF; background: transparent;"));
    // Filled stars follow the accent; the empty ones keep the shared grey, which is the same in
    // both modes.
    rule(role("QWidget", "ratingBar"),
         QStringLiteral("qproperty-starColor: %1; qproperty-emptyStarColor: %2; "
                        "qproperty-countColor: %3;")
             .arg(css(_theme.primary), css(_grey), css(_theme.disabled)));
}

// Inputs lose their own frame and fill here, so whatever lies behind them shows through and a
// surrounding box can draw the outline. Single-line and multi-line inputs share the rule and look
// alike.
void AppStyleSheet::fields() {
    rule(role("QLineEdit", "fieldInput") + QStringLiteral(", ") +
             role("QPlainTextEdit", "fieldInput") + QStringLiteral(", ") +
             role("QLineEdit", "compactInput") + QStringLiteral(", ") +
             role("QPlainTextEdit", "compactInput"),
         QStringLiteral("background: transparent; border: none; color: %1;")
             .arg(css(_theme.onSurface)));
    // The outline is the disabled colour at half its opacity, so it shows fainter than text in
    // that colour.
    rule(role("QWidget", "formFieldBox"),
         QStringLiteral("background: transparent; border: 1px solid %1; border-radius: 10px;")
             .arg(translucent(_theme.disabled, 0.5F)));
    // No border or background is declared: this box receives its colours as properties and has to
    // paint them itself.
    rule(role("QWidget", "textFieldBox"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-fillColor: %2;")
             .arg(css(_theme.primary), css(_theme.card)));
    rule(role("QToolButton", "passwordEye"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(translucent(_theme.hint, 0.3F)));
    rule(role("QFrame", "disabledBar"),
         QStringLiteral("background-color: %1; border: none;").arg(css(_theme.disabled)));
    // Equal minimum and maximum heights hold the line at 1px, whatever room the layout offers.
    rule(role("QFrame", "disabledDivider"),
         QStringLiteral("background-color: %1; border: none; min-height: 1px; max-height: 1px;")
             .arg(css(_theme.disabled)));
    rule(role("QWidget", "dropdownList"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(_theme.card)));
    rule(role("QLabel", "dropdownChevron"),
         QStringLiteral("color: %1;").arg(css(_theme.onSurface)));
    rule(role("QWidget", "pickerRow"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(_theme.card), translucent(_theme.disabled, 0.4F)));
    // Reaches labels at any depth inside the row. With one more type in its selector it outweighs
    // a plain label role, so a chip placed here would lose its tint but keep its text colour.
    rule(role("QWidget", "pickerRow") + QStringLiteral(" QLabel"),
         QStringLiteral("border: none; background: transparent;"));
}

// The chips put a text colour on a faint tint, mostly of that same colour, so their fill follows
// the theme or the mode without a separate background value.
void AppStyleSheet::chipsAndRows() {
    rule(role("QLabel", "chip"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 9px;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.1F)));
    // The kinds of choice a product offers, told apart by colour in both modes.
    const struct {
        const char* name;
        QColor colour;
    } tinted[] = {{"orangeChip", QColor(0xEF, 0x6C, 0x00)}, {"blueChip", QColor(0x19, 0x76, 0xD2)}};
    // The text is adjusted to the card and the tint is made from the unadjusted colour. On a white
    // card the orange, at about 3.1:1, is darkened, while the blue, at about 4.6:1, stays as it
    // is.
    for (const auto& chip : tinted)
        rule(role("QLabel", chip.name),
             QStringLiteral("color: %1; background-color: %2; border-radius: 9px; padding: 0 6px;")
                 .arg(css(AppTheme::legibleOn(chip.colour, _theme.card)),
                      translucent(chip.colour, _theme.dark ? 0.22F : 0.12F)));
    const QColor green(0x2E, 0x7D, 0x32);
    // The border is adjusted to the card too: this green has about 5.1:1 on white and stays, but
    // about 4.1:1 on black and is lightened there.
    rule(role("QWidget", "successBox"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 8px;")
             .arg(translucent(green, _theme.dark ? 0.2F : 0.08F),
                  css(AppTheme::legibleOn(green, _theme.card))));
    // The solid accent needs onPrimary as its text, which the theme builders pick as black or
    // white by contrast.
    rule(role("QLabel", "primaryTag"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px; padding: 4px 10px;")
             .arg(css(_theme.onPrimary), css(_theme.primary)));
    rule(role("QLabel", "moreChip"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 9px;")
             .arg(css(_theme.disabled), translucent(_theme.disabled, 0.12F)));
    // The selector names QWidget, so buttons used as rows match as well; `text-align` is for them,
    // as a push button centres its caption by default.
    rule(role("QWidget", "listRow"),
         QStringLiteral("background: transparent; border: none; color: %1; text-align: left;")
             .arg(css(_theme.onSurface)));
    // Only the fill changes under the pointer; the text colour and alignment remain those of the
    // rule above.
    rule(role("QWidget", "listRow") + QStringLiteral(":hover"),
         QStringLiteral("background-color: %1;").arg(translucent(_theme.hint, 0.15F)));
    // Unlike the bare inputs in fields(), this one draws its own outline.
    rule(role("QLineEdit", "searchField"),
         QStringLiteral("border: 1px solid %1; border-radius: 10px; background: transparent; "
                        "color: %2;")
             .arg(css(_theme.disabled), css(_theme.onSurface)));
    rule(role("QWidget", "timeBox"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(_theme.card), css(_theme.disabled)));
    // As in the picker row, labels inside show the box's fill and get no frame of their own.
    rule(role("QWidget", "timeBox") + QStringLiteral(" QLabel"),
         QStringLiteral("border: none; background: transparent;"));
    // The opaque card colour covers what lies behind the label, so a border line running beneath
    // it is interrupted at the text.
    rule(role("QLabel", "borderTitle"), QStringLiteral("color: %1; background-color: %2;")
                                            .arg(css(_theme.disabled), css(_theme.card)));
    // arg() fills %1 to %6 in the order of its arguments, so they must stay in step with the
    // properties. The shadow has an opacity of 0.2 in both modes, black in dark mode and grey in
    // light. The dot colours swap with the mode: black when on and white when off in dark mode,
    // the reverse in light mode.
    rule(role("QWidget", "switchRow"),
         QStringLiteral("background-color: %1; border-radius: 5px; qproperty-shadowColor: %2; "
                        "qproperty-trackOnColor: %3; qproperty-trackOffColor: %4; "
                        "qproperty-dotOnColor: %5; qproperty-dotOffColor: %6;")
             .arg(css(_theme.card),
                  _theme.dark ? QStringLiteral("rgba(0, 0, 0, 51)") : translucent(_grey, 0.2F),
                  css(_theme.primary), css(_grey),
                  _theme.dark ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"),
                  _theme.dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000")));
}
