#include "theme/app_theme.h"

namespace {

QString css(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QFont roboto(int pixelSize, QFont::Weight weight) {
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

}  // namespace

QColor AppTheme::rowShadow() const {
    return dark ? QColor::fromRgbF(0, 0, 0, 0.2f) : QColor(0x9E, 0x9E, 0x9E, 51);
}

QColor AppTheme::figureCard() const {
    return dark ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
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
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

QString AppTheme::styleSheet() const {
    QString sheet;
    const auto rule = [&sheet](const QString& selector, const QString& declarations) {
        sheet += selector + QStringLiteral(" { ") + declarations + QStringLiteral(" }\n");
    };
    const auto role = [](const char* type, const char* name) {
        return QStringLiteral("%1[themeRole=\"%2\"]").arg(QLatin1String(type), QLatin1String(name));
    };
    const auto translucent = [](QColor c, float opacity) {
        c.setAlphaF(c.alphaF() * opacity);
        return css(c);
    };

    // Surfaces.
    rule(role("QWidget", "scaffold"),
         QStringLiteral("background-color: %1;").arg(css(scaffoldBackground)));
    rule(role("QWidget", "card"),
         cardEdge.alpha() == 0
             ? QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(card))
             : QStringLiteral("background-color: %1; border-radius: 10px; border: 1px solid %2;")
                   .arg(css(card), css(cardEdge)));
    // The divider is drawn one pixel high: 0.2 logical pixels cannot be drawn, and its colour is
    // what screens rely on.
    rule(role("QFrame", "divider"),
         QStringLiteral("background-color: %1; border: none; min-height: 1px; max-height: 1px;")
             .arg(css(divider)));
    rule(role("QWidget", "bottomAppBar"),
         QStringLiteral("background-color: %1;").arg(css(bottomAppBar)));
    rule(role("QWidget", "dialog"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(surface)));
    rule(QStringLiteral("QMenu, ") + role("QWidget", "popupMenu"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(popupMenuBackground), css(onSurface)));
    rule(QStringLiteral("QToolTip"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
             .arg(css(card), css(onSurface), css(divider)));
    // The bar paints its own shadow (elevation 2), in the disabled colour at half opacity.
    rule(role("QWidget", "appBar"),
         QStringLiteral("background-color: %1; qproperty-shadowColor: %2;")
             .arg(css(card), translucent(disabled, 0.5F)));
    // The settings and company screens' bar: white on the accent colour, no shadow.
    rule(role("QWidget", "empresaAppBar"),
         QStringLiteral("background-color: %1; qproperty-shadowColor: transparent;")
             .arg(css(primary)));
    rule(role("QLabel", "onPrimaryText"),
         QStringLiteral("color: #FFFFFF; background: transparent;"));
    rule(role("QToolButton", "onPrimaryIcon"),
         QStringLiteral("color: #FFFFFF; background: transparent; border: none;"));
    // A bottom sheet with its rounded top corners, and the handle at its top.
    rule(role("QFrame", "bottomSheet"),
         QStringLiteral("background-color: %1; border-top-left-radius: 16px; "
                        "border-top-right-radius: 16px;")
             .arg(css(surface)));
    rule(role("QFrame", "dragHandle"),
         QStringLiteral("background-color: %1; border: none; border-radius: 2px;")
             .arg(css(sheetHandle)));
    // The round button that floats over a page, and a divider standing upright.
    rule(role("QToolButton", "floatingButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 28px;")
             .arg(css(primary), css(onPrimary)));
    rule(role("QToolButton", "errorIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(error)));
    rule(role("QToolButton", "errorIconButton") + QStringLiteral(":disabled"),
         QStringLiteral("color: %1;").arg(css(disabled)));
    rule(role("QFrame", "verticalDivider"),
         QStringLiteral("background-color: %1; border: none; min-width: 1px; max-width: 1px;")
             .arg(css(divider)));
    // A page on the accent colour, and the waiting indicator that turns on it.
    rule(role("QWidget", "primarySurface"),
         QStringLiteral("background-color: %1;").arg(css(primary)));
    rule(role("QWidget", "waitingIndicator"),
         QStringLiteral("qproperty-color: %1; background: transparent;").arg(css(onPrimary)));
    // A tick box that stays visible on both modes: an outline in the dimmed text colour, filled
    // with the accent when ticked.
    rule(role("QCheckBox", "checkBox"), QStringLiteral("color: %1;").arg(css(onSurface)));
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator"),
         QStringLiteral("width: 16px; height: 16px; border: 2px solid %1; border-radius: 3px; "
                        "background: transparent;")
             .arg(css(secondaryText)));
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator:checked"),
         QStringLiteral("background-color: %1; border-color: %1;").arg(css(primary)));
    rule(role("QTextEdit", "textPanel"),
         QStringLiteral("background-color: %1; color: %2; border: none; padding: 10px;")
             .arg(css(card), css(onSurface)));

    // Text.
    rule(role("QLabel", "bodyText"), QStringLiteral("color: %1;").arg(css(onSurface)));
    rule(role("QLabel", "primaryText"), QStringLiteral("color: %1;").arg(css(primary)));
    rule(role("QLabel", "secondaryText"), QStringLiteral("color: %1;").arg(css(secondaryText)));
    rule(role("QLabel", "hint"), QStringLiteral("color: %1;").arg(css(hint)));
    rule(role("QLabel", "disabledText"), QStringLiteral("color: %1;").arg(css(disabled)));
    rule(role("QLabel", "error"), QStringLiteral("color: %1;").arg(css(error)));

    rule(role("QLabel", "successText"), QStringLiteral("color: %1;").arg(css(successSnackbar)));
    // The marketplace's own red marks its entries in every theme.
    rule(role("QLabel", "brandIfood"), QStringLiteral("color: #ea1d2c;"));

    // Icons.
    rule(role("QLabel", "accentIcon"),
         QStringLiteral("color: %1; background: transparent;").arg(css(primary)));
    rule(role("QLabel", "accentBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
             .arg(css(onPrimary), css(primary)));
    // The veil over a photo that a tap replaces, and the camera in its white circle.
    rule(role("QWidget", "photoVeil"),
         QStringLiteral("background-color: rgba(0, 0, 0, 77); border: 2px solid %1; "
                        "border-radius: 10px;")
             .arg(css(primary)));
    rule(role("QLabel", "photoVeilIcon"),
         QStringLiteral("color: #ffffff; background: transparent; border: 2px solid #ffffff; "
                        "border-radius: 20px;"));
    // The sign of an action that waits for a supervisor: orange in every theme.
    rule(role("QLabel", "warningIcon"), QStringLiteral("color: #ff9800; background: transparent;"));
    rule(role("QLabel", "flagFrame"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px;").arg(css(divider)));

    // Buttons.
    rule(role("QPushButton", "primaryButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 0 24px;")
             .arg(css(primary), css(onPrimary)));
    // The round button that floats over a list: a glyph of the icon font, no padding to clip it.
    rule(role("QPushButton", "floatingButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 16px; "
                        "padding: 0;")
             .arg(css(primary), css(onPrimary)));
    rule(role("QPushButton", "textButton"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(primary)));
    rule(role("QPushButton", "textButton") + QStringLiteral(":disabled"),
         QStringLiteral("color: %1;").arg(css(disabled)));
    rule(role("QToolButton", "iconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(onSurface)));
    rule(role("QPushButton", "sheetEntry"),
         QStringLiteral("background: transparent; border: none; text-align: left;"));
    rule(role("QPushButton", "sheetEntry") + QStringLiteral(":hover"),
         QStringLiteral("background-color: %1;").arg(translucent(divider, 0.2F)));
    rule(role("QPushButton", "segment"),
         QStringLiteral("background: transparent; border: 1px solid %1; color: %2; "
                        "border-radius: 10px; padding: 4px 12px;")
             .arg(css(segmentOutline), css(secondaryText)));
    rule(role("QPushButton", "segment") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(primary), css(onPrimary)));
    // The round add button that floats over a list.
    rule(role("QPushButton", "fabButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 28px; "
                        "padding: 0;")
             .arg(css(primary), css(onPrimary)));
    rule(role("QPushButton", "outlinedButton"),
         QStringLiteral("background: transparent; border: 1px solid %1; color: %1; "
                        "border-radius: 5px; padding: 0 16px;")
             .arg(css(primary)));
    rule(role("QPushButton", "outlinedButton") + QStringLiteral(":disabled"),
         QStringLiteral("border-color: %1; color: %1;").arg(css(disabled)));
    // A filter chip: a faint tint of the accent with its outline, filled once selected.
    rule(role("QPushButton", "filterChip"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %2; "
                        "border-radius: 16px; padding: 4px 14px;")
             .arg(translucent(primary, 0.08F), css(primary)));
    rule(role("QPushButton", "filterChip") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(primary), css(onPrimary)));
    // The commission type buttons of the employee form: the one chosen is filled.
    rule(role("QPushButton", "choiceButton"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 5px; padding: 0 12px;")
             .arg(css(card), css(disabled), css(onSurface)));
    rule(role("QPushButton", "choiceButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(primary), css(onPrimary)));
    rule(role("QToolButton", "navSlot"), QStringLiteral("color: %1;").arg(css(unselectedItem)));
    rule(role("QToolButton", "navSlot") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; border: 2px solid %1; border-radius: 8px;").arg(css(primary)));
    rule(role("QToolButton", "navItemCard"),
         QStringLiteral("color: %1; border: 1px solid %2; border-radius: 8px;")
             .arg(css(unselectedItem), css(outline)));
    rule(role("QToolButton", "navItemCard") + QStringLiteral("[heldByOtherSlot=\"true\"]"),
         QStringLiteral("border: 1px solid %1;").arg(translucent(primary, 0.4F)));
    rule(role("QToolButton", "navItemCard") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; border: 2px solid %1;").arg(css(primary)));

    // The dashboard's bottom bar: its items grey, the page's own in the accent colour; the
    // restaurant panel's round button filled with the accent colour while its page is shown.
    rule(role("QToolButton", "bottomNavItem"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(unselectedItem)));
    rule(role("QToolButton", "bottomNavItem") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1;").arg(css(primary)));
    rule(role("QToolButton", "restaurantNavButton"),
         QStringLiteral("color: %1; background-color: %2; border: 1px solid %3; "
                        "border-radius: 32px;")
             .arg(css(unselectedItem), css(card), css(outline)));
    rule(role("QToolButton", "restaurantNavButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("color: %1; background-color: %2; border: 1px solid %2;")
             .arg(css(onPrimary), css(primary)));

    // Snackbars paint their rounded card themselves, in the colour the role hands them.
    rule(role("QWidget", "errorSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(errorSnackbar)));
    rule(role("QWidget", "successSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(successSnackbar)));
    rule(role("QWidget", "appSnackbar"),
         QStringLiteral("qproperty-themeBackground: %1;").arg(css(appSnackbar)));
    rule(role("QLabel", "statusSnackbarText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(onStatusSnackbar)));
    rule(role("QLabel", "appSnackbarText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(onAppSnackbar)));
    rule(role("QLabel", "appSnackbarExtendedText") + QStringLiteral(", ") +
             role("QAbstractButton", "appSnackbarExtendedText"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(onAppSnackbarExtended)));
    rule(role("QAbstractButton", "appSnackbarButton"),
         QStringLiteral("background: transparent; border: none;"));

    // Cards and dialogs on a background as dark as themselves need a line to be seen at all.
    const QString edgeLine = cardEdge.alpha() == 0
                                 ? QStringLiteral("none")
                                 : QStringLiteral("1px solid %1").arg(css(cardEdge));

    // The shared controls. Those that paint themselves take their colours as properties.
    const QColor red(0xF4, 0x43, 0x36);
    const QColor grey(0x9E, 0x9E, 0x9E);
    const QColor lightGrey(0xE0, 0xE0, 0xE0);
    const QColor orange(0xFF, 0x98, 0x00);
    rule(role("QWidget", "customButton"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-disabledColor: %2; "
                        "qproperty-captionColor: %3;")
             .arg(css(primary), css(disabled), css(card)));
    rule(role("QWidget", "progressIndicator"),
         QStringLiteral("qproperty-color: %1;").arg(css(primary)));
    rule(role("QWidget", "inkWell"), QStringLiteral("qproperty-hintColor: %1;").arg(css(hint)));
    rule(role("QWidget", "loaderCard"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(card)));
    rule(role("QLabel", "onVeilText"), QStringLiteral("color: #FFFFFF; background: transparent;"));
    rule(role("QWidget", "ratingBar"),
         QStringLiteral("qproperty-starColor: %1; qproperty-emptyStarColor: %2; "
                        "qproperty-countColor: %3;")
             .arg(css(primary), css(grey), css(disabled)));
    rule(role("QLineEdit", "fieldInput") + QStringLiteral(", ") +
             role("QPlainTextEdit", "fieldInput") + QStringLiteral(", ") +
             role("QLineEdit", "compactInput") + QStringLiteral(", ") +
             role("QPlainTextEdit", "compactInput"),
         QStringLiteral("background: transparent; border: none; color: %1;").arg(css(onSurface)));
    rule(role("QWidget", "formFieldBox"),
         QStringLiteral("background: transparent; border: 1px solid %1; border-radius: 10px;")
             .arg(translucent(disabled, 0.5F)));
    rule(role("QWidget", "textFieldBox"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-fillColor: %2;")
             .arg(css(primary), css(card)));
    rule(role("QToolButton", "passwordEye"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(translucent(hint, 0.3F)));
    rule(role("QFrame", "disabledBar"),
         QStringLiteral("background-color: %1; border: none;").arg(css(disabled)));
    rule(role("QFrame", "disabledDivider"),
         QStringLiteral("background-color: %1; border: none; min-height: 1px; max-height: 1px;")
             .arg(css(disabled)));
    rule(role("QWidget", "dropdownList"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(card)));
    rule(role("QLabel", "dropdownChevron"), QStringLiteral("color: #000000;"));
    rule(role("QWidget", "pickerRow"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(card), translucent(disabled, 0.4F)));
    rule(role("QWidget", "pickerRow") + QStringLiteral(" QLabel"),
         QStringLiteral("border: none; background: transparent;"));
    rule(role("QLabel", "chip"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 9px;")
             .arg(css(primary), translucent(primary, 0.1F)));
    rule(role("QLabel", "moreChip"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 9px;")
             .arg(css(disabled), translucent(disabled, 0.12F)));
    rule(role("QWidget", "listRow"),
         QStringLiteral("background: transparent; border: none; color: %1; text-align: left;")
             .arg(css(onSurface)));
    rule(role("QWidget", "listRow") + QStringLiteral(":hover"),
         QStringLiteral("background-color: %1;").arg(translucent(hint, 0.15F)));
    rule(role("QLineEdit", "searchField"),
         QStringLiteral("border: 1px solid %1; border-radius: 10px; background: transparent; "
                        "color: %2;")
             .arg(css(disabled), css(onSurface)));
    rule(role("QWidget", "timeBox"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(card), css(disabled)));
    rule(role("QWidget", "timeBox") + QStringLiteral(" QLabel"),
         QStringLiteral("border: none; background: transparent;"));
    rule(role("QLabel", "borderTitle"),
         QStringLiteral("color: %1; background-color: %2;").arg(css(disabled), css(card)));
    rule(role("QWidget", "switchRow"),
         QStringLiteral("background-color: %1; border-radius: 5px; qproperty-shadowColor: %2; "
                        "qproperty-trackOnColor: %3; qproperty-trackOffColor: %4; "
                        "qproperty-dotOnColor: %5; qproperty-dotOffColor: %6;")
             .arg(css(card), dark ? QStringLiteral("rgba(0, 0, 0, 51)") : translucent(grey, 0.2F),
                  css(primary), css(grey),
                  dark ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"),
                  dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000")));
    // The account screens' header and hub.
    rule(role("QWidget", "profilePanel"),
         QStringLiteral("background-color: %1; border-top-left-radius: 20px; "
                        "border-top-right-radius: 20px;")
             .arg(css(card)));
    rule(role("QWidget", "profileRing"),
         QStringLiteral("background-color: %1; border-radius: 52px;").arg(css(card)));
    rule(role("QLabel", "onHeaderText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(card)));
    rule(role("QToolButton", "headerBackButton"),
         QStringLiteral("color: #FFFFFF; background-color: rgba(0, 0, 0, 70); border: none; "
                        "border-radius: 20px;"));
    rule(role("QWidget", "hubItem"),
         QStringLiteral("background-color: %1; border-radius: 10px; qproperty-shadowColor: %2;")
             .arg(css(card), dark ? QStringLiteral("rgba(0, 0, 0, 51)") : translucent(grey, 0.2F)));
    rule(role("QLabel", "hubIconTile"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
             .arg(css(primary), translucent(primary, 0.1F)));
    rule(role("QLabel", "personTile"), QStringLiteral("color: %1; background-color: %2;")
                                           .arg(css(primary), translucent(primary, 0.15F)));
    rule(role("QLabel", "cameraVeil"),
         QStringLiteral("color: #FFFFFF; background-color: rgba(0, 0, 0, 90);"));
    // A settings row that is not a switch row but stands among them (the accent colour).
    rule(role("QWidget", "settingsTile"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(card)));
    rule(role("QWidget", "formSection"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-shadowColor: %2;")
             .arg(css(primary), dark ? QStringLiteral("rgba(0, 0, 0, 51)")
                                     : QStringLiteral("rgba(0, 0, 0, 15)")));
    rule(role("QWidget", "formSectionCard"),
         QStringLiteral("background-color: %1; border-radius: 10px; border: %2;")
             .arg(css(card), dark ? edgeLine : QStringLiteral("1px solid #D8DBDF")));
    rule(role("QWidget", "formSectionCard") + QStringLiteral(" QWidget"),
         QStringLiteral("border: none;"));
    rule(role("QWidget", "sharedDialog"),
         QStringLiteral("background-color: %1; border-radius: 5px; border: %2;")
             .arg(css(surface), edgeLine));
    rule(role("QPushButton", "greyButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px;")
             .arg(translucent(disabled, 0.3F), css(onSurface)));
    rule(role("QPushButton", "destructiveTextButton"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(red)));
    rule(role("QLabel", "destructiveText"), QStringLiteral("color: %1;").arg(css(red)));
    rule(role("QToolButton", "destructiveIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(red)));
    rule(role("QPushButton", "viewMoreButton"),
         QStringLiteral("background-color: %1; color: #FFFFFF; border: none; border-radius: 5px; "
                        "padding: 10px 20px;")
             .arg(css(primary)));
    rule(role("QWidget", "togglePill"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 16px;")
             .arg(css(scaffoldBackground), css(divider)));
    rule(role("QToolButton", "toggleButton"),
         QStringLiteral("background: transparent; border: none; border-radius: 14px; color: %1;")
             .arg(css(disabled)));
    rule(role("QToolButton", "toggleButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; color: #FFFFFF;").arg(css(primary)));
    rule(role("QWidget", "entityCardShadow"), QStringLiteral("qproperty-shadowColor: %1;")
                                                  .arg(dark ? QStringLiteral("rgba(0, 0, 0, 51)")
                                                            : QStringLiteral("rgba(0, 0, 0, 10)")));
    rule(role("QWidget", "entityCard"),
         QStringLiteral("background-color: %1; border-radius: 15px; border: %2;")
             .arg(css(card), edgeLine));
    // The catalogue's product tiles, chip rows and type filter.
    rule(role("QWidget", "productNoImage"),
         QStringLiteral("background-color: %1;").arg(translucent(primary, 0.06F)));
    rule(role("QToolButton", "productEditIcon"),
         QStringLiteral("color: #2196F3; background: transparent; border: none;"));
    rule(role("QToolButton", "productDeleteIcon"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(red)));
    rule(role("QPushButton", "productChip"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 12px; padding: 5px 14px;")
             .arg(css(card), css(divider), css(hint)));
    rule(role("QPushButton", "productChip") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: #FFFFFF;")
             .arg(css(primary)));
    rule(role("QToolButton", "productFilterButton"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 8px; padding: 4px 8px;")
             .arg(css(card), css(divider), css(onSurface)));
    rule(role("QToolButton", "productFilterButton") + QStringLiteral("::menu-indicator"),
         QStringLiteral("image: none; width: 0px;"));
    rule(role("QToolButton", "productFilterButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: #FFFFFF;")
             .arg(css(primary)));
    rule(role("QWidget", "vegFilterStrip"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px; background-color: %2;")
             .arg(css(primary), css(card)));
    rule(role("QPushButton", "vegSegment"),
         QStringLiteral("background-color: %1; color: %2; border: none; padding: 0 12px;")
             .arg(css(card), css(onSurface)));
    rule(role("QPushButton", "vegSegment") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; color: %2;").arg(css(primary), css(card)));
    rule(role("QToolButton", "menuDots"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(disabled)));
    rule(role("QLabel", "leadingTile"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 10px;")
             .arg(css(primary), translucent(primary, 0.12F)));
    rule(role("QLabel", "leadingTileLarge"), QStringLiteral("color: %1; background-color: %2;")
                                                 .arg(css(primary), translucent(primary, 0.1F)));
    rule(
        role("QWidget", "viewOnlyBadge"),
        QStringLiteral("background-color: %1; border-radius: 10px;").arg(translucent(hint, 0.12F)));
    rule(role("QWidget", "viewOnlyBadge") + QStringLiteral(" QLabel"),
         QStringLiteral("color: %1; background: transparent;").arg(css(hint)));
    rule(role("QToolButton", "primaryIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(primary)));
    rule(role("QToolButton", "disabledIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(disabled)));
    rule(role("QWidget", "shimmerBar"),
         QStringLiteral("background-color: %1;").arg(css(lightGrey)));
    rule(role("QWidget", "shimmerPicture"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(lightGrey)));
    // The password recovery: the code's digit boxes and the card of the two new-password fields.
    rule(role("QLineEdit", "codeBox"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; "
                        "border-radius: 5px;")
             .arg(css(card), css(onSurface), translucent(disabled, 0.5F)));
    rule(role("QLineEdit", "codeBox") + QStringLiteral(":focus"),
         QStringLiteral("border: 1px solid %1;").arg(css(primary)));
    rule(role("QWidget", "passwordCard"),
         QStringLiteral("background-color: %1; border-radius: 5px; border: %2;")
             .arg(css(card), dark ? edgeLine : QStringLiteral("1px solid #E6E8EB")));
    rule(role("QWidget", "passwordCard") + QStringLiteral(" QWidget"),
         QStringLiteral("border: none;"));
    // The device list: the user-type badges.
    rule(role("QLabel", "ownerBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 6px; padding: 1px 6px;")
             .arg(css(primary), translucent(primary, 0.12F)));
    rule(role("QLabel", "employeeBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 6px; padding: 1px 6px;")
             .arg(css(orange), translucent(orange, 0.12F)));
    // The order details screen: its section cards (a border in the light theme only, a soft
    // shadow), the tinted box of the delivery man, and the dashed box of a partial payment.
    rule(
        role("QWidget", "sectionCard"),
        QStringLiteral("background-color: %1; border-radius: 10px; border: %2; "
                       "qproperty-shadowColor: %3;")
            .arg(css(card), dark ? QStringLiteral("none") : QStringLiteral("1px solid #E6E8EB"),
                 dark ? QStringLiteral("rgba(0, 0, 0, 51)") : QStringLiteral("rgba(0, 0, 0, 20)")));
    rule(role("QWidget", "tintedBox"), QStringLiteral("background-color: %1; border-radius: 10px;")
                                           .arg(translucent(primary, 0.08F)));
    // The dot beside an order's status: red for a failed or cancelled order, yellow for a refund
    // asked for, green otherwise.
    rule(role("QLabel", "statusDot"),
         QStringLiteral("border-radius: 5px; background-color: %1;").arg(css(successSnackbar)));
    rule(role("QLabel", "statusDot") + QStringLiteral("[dot=\"red\"]"),
         QStringLiteral("background-color: %1;").arg(css(red)));
    rule(role("QLabel", "statusDot") + QStringLiteral("[dot=\"yellow\"]"),
         QStringLiteral("background-color: #FFC107;"));
    rule(role("QFrame", "dashedFrame"),
         QStringLiteral("border: 1px dashed %1; border-radius: 5px;").arg(css(primary)));
    return sheet;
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
