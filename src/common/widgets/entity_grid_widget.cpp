/*
 * Lays ready-made cards out either in a column, built once, or in a grid that is rebuilt when its
 * column count changes. In the grid, the constructor and each resize go through placeCards(),
 * which settles _columns, and then sizeCells(), which divides the current width by it to get one
 * height for all the cards.
 */
#include "common/widgets/entity_grid_widget.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "common/widgets/entity_card_widget.h"

EntityGridWidget::EntityGridWidget(QList<QWidget*> cards, Options options, QWidget* parent)
    : QWidget(parent), _cards(std::move(cards)), _options(options) {
    for (QWidget* card : std::as_const(_cards)) card->setParent(this);
    if (!_options.isGrid) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(_options.listSpacing);
        for (QWidget* card : std::as_const(_cards)) column->addWidget(card);
        column->addStretch(1);
        return;
    }
    // Zero equals no count placeCards() can reach, as it takes at least 1, so the first call
    // builds the grid instead of returning early.
    _columns = 0;
    placeCards();
}

EntityGridWidget::~EntityGridWidget() = default;

void EntityGridWidget::placeCards() {
    const int columns = qMax(1, entityGridCrossAxisCount(this));
    if (columns == _columns) return;
    _columns = columns;
    // A new layout each time: a grid keeps the columns it once had.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(entityGridSpacing);
    const Qt::Alignment alignment = _options.cellAspectRatio ? Qt::Alignment() : Qt::AlignTop;
    for (qsizetype i = 0; i < _cards.size(); ++i)
        grid->addWidget(_cards.at(i), int(i / columns), int(i % columns), alignment);
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    // The row after the last card takes the spare height: 7 cards in 3 columns fill rows 0 to 2,
    // and (7 + 2) / 3 = 3.
    grid->setRowStretch(int((_cards.size() + columns - 1) / columns), 1);
    sizeCells();
    // The cards take their new places now, not on the next turn: a picture taken of the window
    // right after shows them where they belong.
    grid->activate();
}

void EntityGridWidget::sizeCells() {
    if (!_options.cellAspectRatio) return;
    const int cellWidth =
        qMax(minimumCellWidth, (width() - entityGridSpacing * (_columns - 1)) / _columns);
    const int cellHeight = int(cellWidth / *_options.cellAspectRatio);
    for (QWidget* card : std::as_const(_cards)) card->setFixedHeight(cellHeight);
}

void EntityGridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_options.isGrid) return;
    placeCards();
    // placeCards() returns early when the column count stays the same, yet the cells still changed
    // width, so their height is worked out again here.
    sizeCells();
}
