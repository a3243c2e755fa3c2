#include "theme/app_theme.h"

#include "theme/app_style_sheet.h"

namespace {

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
