// The pages, cards, bars, sheets and menus, the tick boxes and the roles of text and icons.

#include "theme/app_style_sheet.h"

void AppStyleSheet::pagesAndCards() {
    rule(role("QWidget", "scaffold"),
         QStringLiteral("background-color: %1;").arg(css(_theme.scaffoldBackground)));
    rule(role("QWidget", "card"),
         _theme.cardEdge.alpha() == 0
             ? QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(_theme.card))
             : QStringLiteral("background-color: %1; border-radius: 10px; border: 1px solid %2;")
                   .arg(css(_theme.card), css(_theme.cardEdge)));
    // The divider is drawn one pixel high: 0.2 logical pixels cannot be drawn, and its colour is
    // what screens rely on.
    rule(role("QFrame", "divider"),
         QStringLiteral("background-color: %1; border: none; min-height: 1px; max-height: 1px;")
             .arg(css(_theme.divider)));
    rule(role("QWidget", "bottomAppBar"),
         QStringLiteral("background-color: %1;").arg(css(_theme.bottomAppBar)));
    rule(role("QWidget", "dialog"),
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(_theme.surface)));
    // A list or text that scrolls inside a dialog shows the dialog's surface: the scroll area's
    // viewport and its content would paint the page's colour.
    const QString scrollBody = QStringLiteral(
        " QScrollArea, %1 QScrollArea > #qt_scrollarea_viewport, "
        "%1 QScrollArea > #qt_scrollarea_viewport > QWidget");
    rule(role("QWidget", "dialog") + scrollBody.arg(role("QWidget", "dialog")) +
             QStringLiteral(", ") + role("QWidget", "sharedDialog") +
             scrollBody.arg(role("QWidget", "sharedDialog")),
         QStringLiteral("background: transparent;"));
    rule(QStringLiteral("QMenu, ") + role("QWidget", "popupMenu"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.popupMenuBackground), css(_theme.onSurface)));
    rule(QStringLiteral("QToolTip"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
             .arg(css(_theme.card), css(_theme.onSurface), css(_theme.divider)));
}

void AppStyleSheet::barsAndSheets() {
    // The bar paints its own shadow (elevation 2), in the disabled colour at half opacity.
    // Only the shared bar has a shadow to colour: a plain header that wears the role takes the
    // background alone.
    rule(role("QWidget", "appBar"), QStringLiteral("background-color: %1;").arg(css(_theme.card)));
    rule(role("CustomAppBarWidget", "appBar"),
         QStringLiteral("qproperty-shadowColor: %1;").arg(translucent(_theme.disabled, 0.5F)));
    // The settings and company screens' bar: white on the accent colour, no shadow.
    rule(role("QWidget", "empresaAppBar"),
         QStringLiteral("background-color: %1; qproperty-shadowColor: transparent;")
             .arg(css(_theme.primary)));
    // Text and icons on the accent colour: black or white, whichever the owner's colour reads
    // with. The icons keep no box of their own, hovered or not.
    rule(role("QLabel", "onPrimaryText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.onPrimary)));
    rule(role("QToolButton", "onPrimaryIcon"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.onPrimary)));
    rule(role("QWidget", "logoOnAccent"),
         QStringLiteral("qproperty-inkColor: %1;").arg(css(_theme.onPrimary)));
    rule(role("QToolButton", "onPrimaryIcon") + QStringLiteral(":hover"),
         QStringLiteral("background-color: %1; border-radius: 6px;")
             .arg(translucent(_theme.onPrimary, 0.12F)));
    // A bottom sheet with its rounded top corners, and the handle at its top.
    rule(role("QFrame", "bottomSheet"),
         QStringLiteral("background-color: %1; border-top-left-radius: 16px; "
                        "border-top-right-radius: 16px;")
             .arg(css(_theme.surface)));
    rule(role("QFrame", "dragHandle"),
         QStringLiteral("background-color: %1; border: none; border-radius: 2px;")
             .arg(css(_theme.sheetHandle)));
    // The round button that floats over a page, and a divider standing upright.
    rule(role("QToolButton", "floatingButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 28px;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // A control whose screen is not there yet is greyed, so it does not look like it would act.
    rule(role("QToolButton", "floatingButton") + QStringLiteral(":disabled"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.disabled), css(AppTheme::textOn(_theme.disabled))));
    rule(
        role("QToolButton", "errorIconButton"),
        QStringLiteral("color: %1; background: transparent; border: none;").arg(css(_theme.error)));
    rule(role("QToolButton", "errorIconButton") + QStringLiteral(":disabled"),
         QStringLiteral("color: %1;").arg(css(_theme.disabled)));
    rule(role("QFrame", "verticalDivider"),
         QStringLiteral("background-color: %1; border: none; min-width: 1px; max-width: 1px;")
             .arg(css(_theme.divider)));
    // A page on the accent colour, and the waiting indicator that turns on it.
    rule(role("QWidget", "primarySurface"),
         QStringLiteral("background-color: %1;").arg(css(_theme.primary)));
    rule(
        role("QWidget", "waitingIndicator"),
        QStringLiteral("qproperty-color: %1; background: transparent;").arg(css(_theme.onPrimary)));
}

void AppStyleSheet::checkBoxesAndPanels() {
    // A tick box that stays visible on both modes: an outline in the dimmed text colour, filled
    // with the accent when ticked.
    rule(role("QCheckBox", "checkBox"), QStringLiteral("color: %1;").arg(css(_theme.onSurface)));
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator"),
         QStringLiteral("width: 16px; height: 16px; border: 2px solid %1; border-radius: 3px; "
                        "background: transparent;")
             .arg(css(_theme.secondaryText)));
    // The tick is drawn in the colour that reads on the accent.
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator:checked"),
         QStringLiteral("background-color: %1; border-color: %1; image: url(%2);")
             .arg(css(_theme.primary), _theme.onPrimary == QColor(Qt::white)
                                           ? QStringLiteral(":/theme/marks/check_white.svg")
                                           : QStringLiteral(":/theme/marks/check_black.svg")));
    // A box that cannot be changed keeps its mark, in the disabled colour.
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator:disabled"),
         QStringLiteral("border-color: %1;").arg(css(_theme.disabled)));
    rule(role("QCheckBox", "checkBox") + QStringLiteral("::indicator:checked:disabled"),
         QStringLiteral("background-color: %1; border-color: %1;").arg(css(_theme.disabled)));
    rule(role("QTextEdit", "textPanel"),
         QStringLiteral("background-color: %1; color: %2; border: none; padding: 10px;")
             .arg(css(_theme.card), css(_theme.onSurface)));
}

void AppStyleSheet::text() {
    rule(role("QLabel", "bodyText"), QStringLiteral("color: %1;").arg(css(_theme.onSurface)));
    rule(role("QLabel", "primaryText"), QStringLiteral("color: %1;").arg(css(_theme.primary)));
    rule(role("QLabel", "secondaryText"),
         QStringLiteral("color: %1;").arg(css(_theme.secondaryText)));
    rule(role("QLabel", "hint"), QStringLiteral("color: %1;").arg(css(_theme.hint)));
    rule(role("QLabel", "disabledText"), QStringLiteral("color: %1;").arg(css(_theme.disabled)));
    rule(role("QLabel", "error"), QStringLiteral("color: %1;").arg(css(_theme.error)));

    rule(role("QLabel", "successText"),
         QStringLiteral("color: %1;").arg(css(_theme.successSnackbar)));
    // The marketplace's own red marks its entries in every theme.
    rule(role("QLabel", "brandIfood"), QStringLiteral("color: #ea1d2c;"));
    // The iFood link screen: its tiles and numbers tinted with that red, its main button filled
    // with a shade of it deep enough for white text to read, and the menu's published and
    // unpublished badges.
    rule(role("QLabel", "ifoodTile"),
         QStringLiteral("color: #ea1d2c; background-color: rgba(234, 29, 44, 0.1); "
                        "border-radius: 12px;"));
    rule(role("QPushButton", "ifoodButton"),
         QStringLiteral("color: #ffffff; background-color: #e41b2a; border: none; "
                        "border-radius: 8px;"));
    rule(role("QPushButton", "ifoodButton") + QStringLiteral(":disabled"),
         QStringLiteral("background-color: rgba(234, 29, 44, 0.5);"));
    rule(role("QWidget", "ifoodSpinner"), QStringLiteral("qproperty-color: #ffffff;"));
    rule(role("QLabel", "badgeOn"),
         QStringLiteral("color: #ffffff; background-color: #2e7d32; border-radius: 8px;"));
    rule(role("QLabel", "badgeOff"),
         QStringLiteral("color: #ffffff; background-color: #616161; border-radius: 8px;"));
}

void AppStyleSheet::icons() {
    rule(role("QLabel", "accentIcon"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.primary)));
    rule(role("QLabel", "accentBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
             .arg(css(_theme.onPrimary), css(_theme.primary)));
    // The veil over a photo that a tap replaces, and the camera in its white circle.
    rule(role("QWidget", "photoVeil"),
         QStringLiteral("background-color: rgba(0, 0, 0, 77); border: 2px solid %1; "
                        "border-radius: 10px;")
             .arg(css(_theme.primary)));
    rule(role("QLabel", "photoVeilIcon"),
         QStringLiteral("color: #ffffff; background: transparent; border: 2px solid #ffffff; "
                        "border-radius: 20px;"));
    // The sign of an action that waits for a supervisor: orange in every theme.
    rule(role("QLabel", "warningIcon"), QStringLiteral("color: #ff9800; background: transparent;"));
    rule(role("QLabel", "flagFrame"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px;").arg(css(_theme.divider)));
}
