/*
 * Shows a connection type as one glyph of the icon font, either in the colour it was given or in
 * the theme's colour for text on the accent. The type picks the glyph once, at construction;
 * setOnAccent can change the look later, and applyColour restyles the label for the current state.
 */
#include "features/printer/widgets/connection_type_icon.h"

#include <QStyle>
#include <QVariant>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

QColor connectionTypeColor(PrinterConnectionType type) {
    switch (type) {
        case PrinterConnectionType::usb:
            return QColor(0xFF607D8B);
        case PrinterConnectionType::wifi:
            return QColor(0xFF4CAF50);
        case PrinterConnectionType::bluetooth:
            return QColor(0xFF2196F3);
        case PrinterConnectionType::windows:
            return QColor(0xFF9E9E9E);
    }
    // Reached only by a value not named above, which then gets the wifi colour; glyphFor falls
    // back to the wifi glyph in the same way.
    return QColor(0xFF4CAF50);
}

QString ConnectionTypeIcon::glyphFor(PrinterConnectionType type) {
    switch (type) {
        case PrinterConnectionType::usb:
            return MaterialIcons::usb;
        case PrinterConnectionType::wifi:
            return MaterialIcons::router;
        case PrinterConnectionType::bluetooth:
            return MaterialIcons::bluetooth;
        case PrinterConnectionType::windows:
            return MaterialIcons::print;
    }
    return MaterialIcons::router;
}

ConnectionTypeIcon::ConnectionTypeIcon(PrinterConnectionType type, const QColor& color, int size,
                                       QWidget* parent)
    : QLabel(parent), _type(type), _color(color) {
    setObjectName(QStringLiteral("connectionTypeIcon"));
    setFont(AppFonts::iconFont(size));
    setText(glyphFor(type));
    setAlignment(Qt::AlignCenter);
    setFixedSize(size, size);
    applyColour();
}

void ConnectionTypeIcon::setOnAccent(bool onAccent) {
    // An unchanged state returns early and spares the restyling.
    if (onAccent == _onAccent) return;
    _onAccent = onAccent;
    applyColour();
}

void ConnectionTypeIcon::applyColour() {
    if (_onAccent) {
        // The theme's text on the accent colour, so it follows an owner's accent too.
        setStyleSheet(QString());
        setProperty("themeRole", QStringLiteral("onPrimaryText"));
    } else {
        // An invalid QVariant removes the dynamic property, so theme rules that select on it no
        // longer match.
        setProperty("themeRole", QVariant());
        // The tint is the type's, not the theme's: it names the connection in every theme.
        setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(_color.name()));
    }
    // Qt doesn't evaluate property selectors again when the property changes, so the style is
    // taken off and put on again.
    style()->unpolish(this);
    style()->polish(this);
}

ConnectionTypeIcon::~ConnectionTypeIcon() = default;
