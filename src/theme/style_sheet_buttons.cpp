// The buttons, the bottom bar and the snackbars.

#include "theme/app_style_sheet.h"

void AppStyleSheet::buttons() {
    rule(role("QPushButton", "primaryButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 0 24px;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // Switched off, a filled button turns grey, its text black or white by that grey.
    rule(role("QPushButton", "primaryButton") + QStringLiteral(":disabled"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.disabled), css(AppTheme::textOn(_theme.disabled))));
    // A caption laid out inside the button (an icon beside its text) reads as its own text, also
    // when the button is switched off: the label's own disabled grey vanished on the grey.
    rule(role("QPushButton", "primaryButton") + QStringLiteral(" QLabel"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.onPrimary)));
    rule(role("QPushButton", "primaryButton") + QStringLiteral(" QLabel:disabled"),
         QStringLiteral("color: %1;").arg(css(AppTheme::textOn(_theme.disabled))));
    // The round button that floats over a list: a glyph of the icon font, no padding to clip it.
    rule(role("QPushButton", "floatingButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 16px; "
                        "padding: 0;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // A confirmation of something good (a payment marked paid): filled green, white text, the
    // green darkened just enough for the text to read.
    rule(role("QPushButton", "successButton"),
         QStringLiteral("background-color: %1; color: #FFFFFF; border: none; border-radius: 5px; "
                        "padding: 6px 16px;")
             .arg(css(AppTheme::legibleOn(_theme.successSnackbar, QColor(Qt::white)))));
    rule(role("QPushButton", "textButton"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(_theme.primary)));
    rule(role("QPushButton", "textButton") + QStringLiteral(":disabled"),
         QStringLiteral("color: %1;").arg(css(_theme.disabled)));
    rule(role("QToolButton", "iconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.onSurface)));
    rule(role("QToolButton", "iconButton") + QStringLiteral(":disabled"),
         QStringLiteral("color: %1;").arg(css(_theme.disabled)));
    rule(role("QPushButton", "sheetEntry"),
         QStringLiteral("background: transparent; border: none; text-align: left;"));
    rule(role("QPushButton", "sheetEntry") + QStringLiteral(":hover"),
         QStringLiteral("background-color: %1;").arg(translucent(_theme.divider, 0.2F)));
    rule(role("QPushButton", "segment"),
         QStringLiteral("background: transparent; border: 1px solid %1; color: %2; "
                        "border-radius: 10px; padding: 4px 12px;")
             .arg(css(_theme.segmentOutline), css(_theme.secondaryText)));
    rule(role("QPushButton", "segment") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // The round add button that floats over a list.
    rule(role("QPushButton", "fabButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 28px; "
                        "padding: 0;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    rule(role("QPushButton", "outlinedButton"),
         QStringLiteral("background: transparent; border: 1px solid %1; color: %1; "
                        "border-radius: 5px; padding: 0 16px;")
             .arg(css(_theme.primary)));
    rule(role("QPushButton", "outlinedButton") + QStringLiteral(":disabled"),
         QStringLiteral("border-color: %1; color: %1;").arg(css(_theme.disabled)));
    // The same outline in the error colour, for a destructive action beside it.
    rule(role("QPushButton", "outlinedErrorButton"),
         QStringLiteral("background: transparent; border: 1px solid %1; color: %1; "
                        "border-radius: 5px; padding: 0 16px;")
             .arg(css(_theme.error)));
    // A filter chip: a faint tint of the accent with its outline, filled once selected.
    rule(role("QPushButton", "filterChip"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %2; "
                        "border-radius: 16px; padding: 4px 14px;")
             .arg(translucent(_theme.primary, 0.08F), css(_theme.primary)));
    rule(role("QPushButton", "filterChip") + QStringLiteral("[selected=\"true\"], ") +
             role("QPushButton", "filterChip") + QStringLiteral(":checked"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // The commission type buttons of the employee form: the one chosen is filled.
    rule(role("QPushButton", "choiceButton"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 5px; padding: 0 12px;")
             .arg(css(_theme.card), css(_theme.disabled), css(_theme.onSurface)));
    rule(role("QPushButton", "choiceButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    rule(role("QToolButton", "navSlot"),
         QStringLiteral("color: %1;").arg(css(_theme.unselectedItem)));
    rule(role("QToolButton", "navSlot") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; border: 2px solid %1; border-radius: 8px;")
             .arg(css(_theme.primary)));
    rule(role("QToolButton", "navItemCard"),
         QStringLiteral("color: %1; border: 1px solid %2; border-radius: 8px;")
             .arg(css(_theme.unselectedItem), css(_theme.outline)));
    rule(role("QToolButton", "navItemCard") + QStringLiteral("[heldByOtherSlot=\"true\"]"),
         QStringLiteral("border: 1px solid %1;").arg(translucent(_theme.primary, 0.4F)));
    rule(role("QToolButton", "navItemCard") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; border: 2px solid %1;").arg(css(_theme.primary)));
}

void AppStyleSheet::bottomBar() {
    // The dashboard's bottom bar: its items grey, the page's own in the accent colour; the
    // restaurant panel's round button filled with the accent colour while its page is shown.
    rule(role("QToolButton", "bottomNavItem"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.unselectedItem)));
    rule(role("QToolButton", "bottomNavItem") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1;").arg(css(_theme.primary)));
    rule(role("QToolButton", "restaurantNavButton"),
         QStringLiteral("color: %1; background-color: %2; border: 1px solid %3; "
                        "border-radius: 32px;")
             .arg(css(_theme.unselectedItem), css(_theme.card), css(_theme.outline)));
    rule(role("QToolButton", "restaurantNavButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; background-color: %2; border: 1px solid %2;")
             .arg(css(_theme.onPrimary), css(_theme.primary)));
}

void AppStyleSheet::snackbars() {
    // Snackbars paint their rounded card themselves, in the colour the role hands them.
    rule(role("QWidget", "errorSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(_theme.errorSnackbar)));
    rule(role("QWidget", "successSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(_theme.successSnackbar)));
    rule(role("QWidget", "appSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(_theme.appSnackbar)));
    rule(role("QLabel", "statusSnackbarText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.onStatusSnackbar)));
    rule(role("QLabel", "appSnackbarText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.onAppSnackbar)));
    rule(role("QLabel", "appSnackbarExtendedText") + QStringLiteral(", ") +
             role("QAbstractButton", "appSnackbarExtendedText"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.onAppSnackbarExtended)));
    rule(role("QAbstractButton", "appSnackbarButton"),
         QStringLiteral("background: transparent; border: none;"));
}
