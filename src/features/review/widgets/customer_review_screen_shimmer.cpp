/*
 * Builds a column of still placeholder cards and lays a moving shine over them. The constructor
 * puts the cards into a holder that belongs to no layout of the widget, so resizeEvent has to
 * place both the holder and the shine. The show and hide events start and stop the sweep, which
 * therefore does not run on behind a hidden page.
 */
#include "features/review/widgets/customer_review_screen_shimmer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/widgets/shimmer_sweep_widget.h"

namespace {

// A width of 0 fixes only the height and leaves the width to the layout: (120, 14) stays 120 by
// 14, while (0, 14) is 14 high and grows with the card.
QWidget* reviewShimmerBlock(int width, int height, const char* role, QWidget* parent) {
    auto* block = new QWidget(parent);
    if (width > 0)
        block->setFixedSize(width, height);
    else
        block->setFixedHeight(height);
    block->setProperty("themeRole", QLatin1String(role));
    block->setAttribute(Qt::WA_StyledBackground);
    return block;
}

// The layout adds up to a height of 130: margins 12 + 12, header 14, picture 60, footer 12 and two
// gaps of 10. Changing a block's height here changes how many cards show before the cut.
QWidget* reviewShimmerCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("reviewShimmerCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(reviewShimmerBlock(120, 14, "shimmerBar", card));
    header->addStretch(1);
    header->addWidget(reviewShimmerBlock(90, 12, "shimmerBar", card));
    column->addLayout(header);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(reviewShimmerBlock(60, 60, "shimmerPicture", card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(reviewShimmerBlock(0, 14, "shimmerBar", card));
    texts->addWidget(reviewShimmerBlock(140, 10, "shimmerBar", card));
    // Takes up the height left beside the 60-high picture, so both bars stay at the top.
    texts->addStretch(1);
    // The stretch gives this column the width left between picture and button, which the bar of
    // width 0 fills.
    middle->addLayout(texts, 1);
    middle->addWidget(reviewShimmerBlock(110, 35, "shimmerBar", card));
    column->addLayout(middle);
    auto* footer = new QHBoxLayout;
    footer->addWidget(reviewShimmerBlock(160, 12, "shimmerBar", card));
    footer->addStretch(1);
    footer->addWidget(reviewShimmerBlock(100, 12, "shimmerBar", card));
    column->addLayout(footer);
    return card;
}

}  // namespace

CustomerReviewScreenShimmer::CustomerReviewScreenShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customerReviewShimmer"));
    // As high as the page gives it: the cards that do not fit are cut, never scrolled to.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The cards keep their own height inside a holder laid over the top of the widget; what
    // does not fit is cut.
    _cards = new QWidget(this);
    auto* column = new QVBoxLayout(_cards);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(10);
    for (int i = 0; i < cardCount; ++i) column->addWidget(reviewShimmerCard(_cards));
    _shine = new ShimmerSweepWidget(this, cycleMs, false);
    _shine->raise();
}

CustomerReviewScreenShimmer::~CustomerReviewScreenShimmer() = default;

double CustomerReviewScreenShimmer::phase() const {
    return _shine->phase();
}

void CustomerReviewScreenShimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _shine->start();
}

void CustomerReviewScreenShimmer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _shine->stop();
}

void CustomerReviewScreenShimmer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The holder takes the widget's width but its own full height: eight cards of 130, seven gaps
    // of 10 and margins of 8 + 8 make 1126. In a widget 600 high the rest lies beyond the lower
    // edge, where Qt clips a child to its parent.
    _cards->setGeometry(0, 0, width(), _cards->sizeHint().height());
    // The shine covers the visible area only, not the holder's full height, and must stay above
    // the cards to be seen over them.
    _shine->setGeometry(rect());
    _shine->raise();
}
