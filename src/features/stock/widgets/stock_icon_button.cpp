/*
 * Builds the two kinds of icon button used by the stock screens. Both get a themeRole property for
 * their look and a text that is a glyph, and the given parent owns them, so a caller without one
 * must delete the button itself.
 */
#include "features/stock/widgets/stock_icon_button.h"

#include <QPushButton>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

QToolButton* stockIconButton(const QString& icon, const QString& tip, const char* name,
                             QWidget* parent, int side) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    // The text is a glyph, so the icon font is needed to show it.
    button->setFont(AppFonts::iconFont(24));
    button->setText(icon);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(side, side);
    return button;
}

QPushButton* stockAddButton(const QString& tip, const char* name, QWidget* parent) {
    auto* button = new QPushButton(MaterialIcons::add, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("fabButton"));
    button->setFont(AppFonts::iconFont(28));
    button->setFixedSize(56, 56);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
