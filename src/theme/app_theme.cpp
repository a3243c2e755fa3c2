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
    // The divider is drawn one pixel high: 0.2 logical pixels cannot be drawn, and its colour is
    // what screens rely on.
    return QStringLiteral(
               "QWidget[themeRole=\"scaffold\"] { background-color: %1; }\n"
               "QWidget[themeRole=\"card\"] { background-color: %2; border-radius: 10px; }\n"
               "QFrame[themeRole=\"divider\"] { background-color: %3; border: none; "
               "min-height: 1px; max-height: 1px; }\n"
               "QPushButton[themeRole=\"textButton\"] { color: %4; background: transparent; "
               "border: none; padding: 4px 8px; }\n"
               "QLabel[themeRole=\"hint\"] { color: %5; }\n"
               "QLabel[themeRole=\"disabledText\"] { color: %6; }\n"
               "QLabel[themeRole=\"error\"] { color: %7; }\n"
               "QWidget[themeRole=\"bottomAppBar\"] { background-color: %8; }\n"
               "QWidget[themeRole=\"dialog\"] { background-color: %9; border-radius: 10px; }\n"
               "QMenu, QWidget[themeRole=\"popupMenu\"] { background-color: %10; color: %11; }\n"
               "QToolTip { background-color: %2; color: %11; border: 1px solid %3; }\n")
        .arg(css(scaffoldBackground), css(card), css(divider), css(primary), css(hint),
             css(disabled), css(error), css(bottomAppBar), css(surface))
        .arg(css(popupMenuBackground), css(onSurface));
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
