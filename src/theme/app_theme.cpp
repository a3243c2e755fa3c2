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
         QStringLiteral("background-color: %1; border-radius: 10px;").arg(css(card)));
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
    // A bottom sheet with its rounded top corners, and the handle at its top.
    rule(role("QFrame", "bottomSheet"),
         QStringLiteral("background-color: %1; border-top-left-radius: 16px; "
                        "border-top-right-radius: 16px;")
             .arg(css(surface)));
    rule(role("QFrame", "dragHandle"),
         QStringLiteral("background-color: %1; border: none; border-radius: 2px;")
             .arg(css(sheetHandle)));
    // A page on the accent colour, and the waiting indicator that turns on it.
    rule(role("QWidget", "primarySurface"),
         QStringLiteral("background-color: %1;").arg(css(primary)));
    rule(role("QWidget", "waitingIndicator"),
         QStringLiteral("qproperty-color: %1; background: transparent;").arg(css(onPrimary)));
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

    // Icons.
    rule(role("QLabel", "accentIcon"),
         QStringLiteral("color: %1; background: transparent;").arg(css(primary)));
    rule(role("QLabel", "accentBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
             .arg(css(onPrimary), css(primary)));
    rule(role("QLabel", "flagFrame"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px;").arg(css(divider)));

    // Buttons.
    rule(role("QPushButton", "primaryButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 0 24px;")
             .arg(css(primary), css(onPrimary)));
    rule(role("QPushButton", "textButton"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(primary)));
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
