#include "common/widgets/view_only_badge_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

ViewOnlyBadgeWidget::ViewOnlyBadgeWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("viewOnlyBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    auto* icon = new QLabel(MaterialIcons::lock, this);
    icon->setFont(AppFonts::iconFont(14));
    icon->setProperty("themeRole", QStringLiteral("hint"));
    row->addWidget(icon);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("viewOnlyBadgeText"));
    label->setFont(robotoMedium(12));
    label->setProperty("themeRole", QStringLiteral("hint"));
    row->addWidget(label);
}

ViewOnlyBadgeWidget::~ViewOnlyBadgeWidget() = default;
