// The wallet's surfaces: the balance card on the accent colour with its buttons in the card
// colour (greyed while paying now is not offered), the tabs' blue, the payment link, and the
// light-red attention panel. The same in both modes, on the theme's own colours.

#include "theme/app_style_sheet.h"

void AppStyleSheet::walletScreens() {
    const QColor blue(0x21, 0x96, 0xF3);
    rule(role("QFrame", "walletBalanceCard"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(_theme.primary)));
    rule(role("QPushButton", "walletCardButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 6px 14px; font-weight: bold;")
             .arg(css(_theme.card), css(AppTheme::legibleOn(_theme.primary, _theme.card))));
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
    rule(role("QWidget", "walletOnPrimarySpinner"),
         QStringLiteral("qproperty-color: %1;").arg(css(_theme.onPrimary)));
}
