/*
 * Builds a placeholder row from two grey bars, a chevron and a divider, with a moving shine on
 * top. The shine is tied to visibility: showing the row starts it and hiding the row stops it. It
 * belongs to no layout, so each resize fits it to the row again.
 */
#include "common/widgets/order_shimmer_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/shimmer_sweep_widget.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// The fixed size stops the layout from stretching the bar, and the styled background lets the
// style sheet paint a widget that has no content.
QWidget* greyBar(int width, int height, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedSize(width, height);
    bar->setProperty("themeRole", QStringLiteral("shimmerBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    return bar;
}

}  // namespace

OrderShimmerWidget::OrderShimmerWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orderShimmer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 10, 10, 10);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(5);
    bars->addWidget(greyBar(100, 15, this));
    bars->addWidget(greyBar(150, 10, this));
    row->addLayout(bars);
    // Takes the spare width, which keeps the bars at the left and pushes the chevron to the right
    // edge.
    row->addStretch(1);
    auto* chevron = new QLabel(MaterialIcons::chevronRight, this);
    chevron->setProperty("themeRole", QStringLiteral("disabledText"));
    chevron->setFont(AppFonts::iconFont(30));
    row->addWidget(chevron);
    column->addLayout(row);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("disabledDivider"));
    column->addWidget(divider);

    // The shine, over the bars and the chevron, leans from the top left towards the right.
    _shine = new ShimmerSweepWidget(this, sweepMs, true);
    _shine->raise();
}

OrderShimmerWidget::~OrderShimmerWidget() = default;

double OrderShimmerWidget::shinePhase() const {
    return _shine->phase();
}

void OrderShimmerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Started here and not in the constructor, so a row that is built but not yet shown runs no
    // animation.
    _shine->start();
}

void OrderShimmerWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _shine->stop();
}

void OrderShimmerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _shine->setGeometry(rect());
    _shine->raise();
}
