#include "common/widgets/view_only_badge_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

ViewOnlyBadgeWidget::ViewOnlyBadgeWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("viewOnlyBadge"));
    // A pill of its own: the style sheet paints its tinted background and the colour of its texts.
    setProperty("themeRole", QStringLiteral("viewOnlyBadge"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    auto* icon = new QLabel(MaterialIcons::lock, this);
    icon->setFont(AppFonts::iconFont(14));
    row->addWidget(icon);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("viewOnlyBadgeText"));
    label->setFont(robotoMedium(12));
    row->addWidget(label);
}

ViewOnlyBadgeWidget::~ViewOnlyBadgeWidget() = default;
