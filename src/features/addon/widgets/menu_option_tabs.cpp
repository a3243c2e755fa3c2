/*
 * Lays out one equally stretched button per tab and keeps them in tab order, so a button's place
 * in _buttons is both the index given to onTap and the one setCurrent compares with. A tap marks
 * nothing by itself: no tab looks chosen until the owner calls setCurrent.
 */
#include "features/addon/widgets/menu_option_tabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "theme/app_theme.h"

MenuOptionTabs::MenuOptionTabs(const QList<Tab>& tabs, std::function<void(int)> onTap,
                               QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 0);
    row->setSpacing(0);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* button = new QPushButton(tabs.at(i).label, this);
        button->setObjectName(tabs.at(i).objectName);
        button->setProperty("themeRole", QStringLiteral("segment"));
        button->setFont(robotoMedium(14));
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [onTap, i] {
            if (onTap) onTap(i);
        });
        row->addWidget(button, 1);
        _buttons.append(button);
    }
}

MenuOptionTabs::~MenuOptionTabs() = default;

void MenuOptionTabs::setCurrent(int index) {
    for (int i = 0; i < _buttons.size(); ++i) {
        QPushButton* button = _buttons.at(i);
        button->setProperty("selected", i == index);
        // Style sheet rules that test a dynamic property are not worked out again when it changes;
        // polishing anew applies them.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}
