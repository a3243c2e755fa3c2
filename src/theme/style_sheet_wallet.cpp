// The wallet's surfaces: the balance card on the accent colour with its buttons in the card
// colour (greyed while paying now is not offered), the tabs' blue, the payment link, and the
// light-red attention panel. The same in both modes, on the theme's own colours.

#include "theme/app_style_sheet.h"

#include <QColor>
#include <QLatin1String>
#include <QString>

#include <utility>

// Turns the theme's colours into style sheet text for the wallet and payout widgets, handing it
// over one rule at a time. A selector comes from role(), sometimes narrowed by a property test,
// and the colours are written into the declarations as text. The rules therefore hold the theme as
// it was when they were built, and a changed theme needs them built again. walletScreens() ends by
// calling payoutScreens(), so one call covers both groups.
void AppStyleSheet::walletScreens() {
    const QColor blue(0x21, 0x96, 0xF3);
    rule(role("QFrame", "walletBalanceCard"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(_theme.primary)));
    rule(role("QPushButton", "walletCardButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 6px 14px; font-weight: bold;")
             .arg(css(_theme.card), css(AppTheme::legibleOn(_theme.primary, _theme.card))));
    // The extra property test makes this selector more specific than the plain button's, so it
    // wins while greyed is "true" and leaves border, radius, padding and weight to the rule above.
    // Qt does not restyle a widget by itself when such a property changes; it has to be polished
    // again.
    rule(role("QPushButton", "walletCardButton") + QStringLiteral("[greyed=\"true\"]"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(translucent(_theme.disabled, 0.8F), css(_theme.onPrimary)));
    rule(role("QLabel", "walletTabSelected"),
         QStringLiteral("color: %1; background: transparent;").arg(css(blue)));
    rule(role("QFrame", "walletTabBar"), QStringLiteral("background-color: %1;").arg(css(blue)));
    rule(role("QLabel", "walletLink"),
         QStringLiteral("color: %1; background: transparent; text-decoration: underline;")
             .arg(css(blue)));
    rule(
        role("QFrame", "walletAlert"),
        QStringLiteral("background-color: %1; border-radius: 10px;").arg(translucent(_red, 0.12F)));
    rule(role("QFrame", "walletGatewayEntry"),
         QStringLiteral("border: 1px solid %1; border-radius: 10px; background: transparent;")
             .arg(css(_theme.divider)));
    rule(role("QPushButton", "walletCancelButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "min-height: 40px; font-weight: bold;")
             .arg(translucent(_theme.disabled, 0.5F), css(_theme.onSurface)));
    // The qproperty- form sets the widget's own Qt property named color, which a self-painted
    // widget can read. Qt applies it when the widget is polished, not at each repaint.
    rule(role("QWidget", "walletOnPrimarySpinner"),
         QStringLiteral("qproperty-color: %1;").arg(css(_theme.onPrimary)));
    payoutScreens();
}

// The payout side: the bank sheet's filled fields, the saved method's default tag, the three
// status cards and their amounts in blue, green and red, the payout's chips, and the attention
// dialog's light red, opaque over the dim layer.
void AppStyleSheet::payoutScreens() {
    const QColor blue(0x21, 0x96, 0xF3);
    const QColor green = _theme.successSnackbar;
    rule(role("QWidget", "bankFieldBox"),
         QStringLiteral("background-color: %1; border: none; border-radius: 5px;")
             .arg(translucent(_theme.disabled, 0.2F)));
    rule(role("QFrame", "kindChoiceBox"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px; background: transparent;")
             .arg(css(_theme.primary)));
    rule(role("QLabel", "defaultMethodTag"),
         QStringLiteral("background-color: %1; color: %2; border-radius: 5px; padding: 4px 8px;")
             .arg(translucent(_theme.primary, 0.1F), css(_theme.primary)));
    // The names must match the text of the widgets' tone property exactly. For "pending" the loop
    // appends [tone="pending"] to three selectors and colours card, amount and badge blue; a tone
    // not listed here gets no colour from these rules.
    const std::pair<const char*, QColor> tones[] = {
        {"pending", blue}, {"completed", green}, {"canceled", _red}};
    for (const auto& [tone, colour] : tones) {
        const QString selector = QStringLiteral("[tone=\"%1\"]").arg(QLatin1String(tone));
        rule(role("QFrame", "payoutCard") + selector,
             QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
                 .arg(translucent(colour, 0.08F), translucent(colour, 0.4F)));
        rule(role("QLabel", "payoutTone") + selector,
             QStringLiteral("color: %1; background: transparent;").arg(css(colour)));
        rule(role("QLabel", "payoutBadge") + selector,
             QStringLiteral("background-color: %1; color: %2; border-radius: 25px;")
                 .arg(css(colour), css(AppTheme::textOn(colour))));
    }
    rule(role("QLabel", "payoutChip"),
         QStringLiteral("background-color: %1; color: %2; border-radius: 5px; padding: 2px 8px;")
             .arg(translucent(blue, 0.15F), css(blue)));
    rule(role("QLabel", "payoutChipDone"),
         QStringLiteral("background-color: %1; color: %2; border-radius: 5px; padding: 2px 8px;")
             .arg(translucent(green, 0.15F), css(green)));
    QColor lightRed = _theme.card;
    // Mixes 88 parts of the card with 12 of red, channel by channel: a card channel of 1.0 and a
    // red one of 0.5 give 0.88 + 0.06 = 0.94. The weights must add up to 1 to keep the result
    // between 0 and 1. Alpha is not touched, so it stays the card's.
    lightRed.setRedF(lightRed.redF() * 0.88F + _red.redF() * 0.12F);
    lightRed.setGreenF(lightRed.greenF() * 0.88F + _red.greenF() * 0.12F);
    lightRed.setBlueF(lightRed.blueF() * 0.88F + _red.blueF() * 0.12F);
    rule(role("QFrame", "attentionDialog"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(lightRed)));
}
