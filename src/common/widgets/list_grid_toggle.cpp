/*
 * Lays two fixed-size buttons side by side and marks one through a "selected" property that the
 * style sheet can match. A click only calls onChanged with the value its button was made with; the
 * marking moves when setGrid() is called.
 */
#include "common/widgets/list_grid_toggle.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

ListGridToggle::ListGridToggle(bool isGrid, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), _isGrid(isGrid), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("listGridToggle"));
    setProperty("themeRole", QStringLiteral("togglePill"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    const auto makeButton = [this, row](const char* name, const QString& glyph, bool grid) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setProperty("themeRole", QStringLiteral("toggleButton"));
        button->setFont(AppFonts::iconFont(18));
        button->setText(glyph);
        button->setFixedSize(28, 28);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, grid] {
            if (_onChanged) _onChanged(grid);
        });
        row->addWidget(button);
        return button;
    };
    _list = makeButton("listButton", MaterialIcons::list, false);
    _grid = makeButton("gridButton", MaterialIcons::gridView, true);
    // Comes after both makeButton() calls, as setGrid() dereferences both buttons.
    setGrid(isGrid);
}

ListGridToggle::~ListGridToggle() = default;

void ListGridToggle::setGrid(bool isGrid) {
    _isGrid = isGrid;
    for (QToolButton* button : {_list, _grid}) {
        // With isGrid true the grid button gets true == true, so true, and the list button false
        // == true, so false.
        button->setProperty("selected", (button == _grid) == isGrid);
        // Qt does not re-evaluate style sheet rules when a dynamic property changes; taking the
        // style off and applying it again makes the new value show.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}
