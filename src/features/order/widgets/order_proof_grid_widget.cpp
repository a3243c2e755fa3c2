/*
 * Places cells left to right in rows of equal columns and derives one height for them all from the
 * width at each resize.
 */
#include "features/order/widgets/order_proof_grid_widget.h"

#include <QGridLayout>
#include <QResizeEvent>

OrderProofGridWidget::OrderProofGridWidget(int perRow, QWidget* parent)
    : QWidget(parent), _perRow(perRow) {
    _cells = new QGridLayout(this);
    _cells->setContentsMargins(0, 0, 0, 0);
    _cells->setHorizontalSpacing(spacing);
    _cells->setVerticalSpacing(spacing);
    for (int c = 0; c < perRow; ++c) _cells->setColumnStretch(c, 1);
}

OrderProofGridWidget::~OrderProofGridWidget() = default;

void OrderProofGridWidget::addCell(QWidget* cell) {
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A provisional height that holds until the next resize event computes the real one.
    cell->setFixedHeight(100);
    // With three per row the fifth cell (_count 4) lands in row 1, column 1; perRow must not be
    // zero.
    _cells->addWidget(cell, _count / _perRow, _count % _perRow);
    ++_count;
}

void OrderProofGridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Width 316 with three per row leaves 300 after two gaps, so cells are 100 wide and 67 high.
    const int cellWidth = qMax(1, (width() - spacing * (_perRow - 1)) / _perRow);
    const int cellHeight = qRound(cellWidth / 1.5);
    for (int i = 0; i < _cells->count(); ++i)
        if (QWidget* cell = _cells->itemAt(i)->widget()) cell->setFixedHeight(cellHeight);
}
