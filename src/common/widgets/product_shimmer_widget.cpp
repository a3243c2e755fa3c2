/*
 * Builds the whole placeholder in the constructor from layouts and child widgets, with no timer or
 * paint code. The card is one row of picture, text column and icon column, and its colours come
 * from the "themeRole" properties.
 */
#include "common/widgets/product_shimmer_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/rating_bar_widget.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// A width of 0 leaves the width to the layout, while the height is fixed either way. `rounded`
// changes only the role, not the size.
QWidget* productShimmerBar(int width, int height, QWidget* parent, bool rounded = false) {
    auto* bar = new QWidget(parent);
    if (width > 0) bar->setFixedWidth(width);
    bar->setFixedHeight(height);
    bar->setProperty("themeRole",
                     rounded ? QStringLiteral("shimmerPicture") : QStringLiteral("shimmerBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    return bar;
}

}  // namespace

ProductShimmerWidget::ProductShimmerWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productShimmer"));
    auto* outer = new QVBoxLayout(this);
    // The margin of 10 lies below the card, outside its background, and so separates cards placed
    // under each other.
    outer->setContentsMargins(0, 0, 0, 10);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("productShimmerCard"));
    card->setProperty("themeRole", QStringLiteral("entityCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(0);
    row->addWidget(productShimmerBar(80, 65, card, true));
    row->addSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    // This stretch and the equal one after the bars centre the texts vertically beside the
    // picture.
    texts->addStretch(1);
    texts->addWidget(productShimmerBar(0, 15, card));
    // A count of 0 is still a count, so the empty stars are followed by "(0)".
    texts->addWidget(new RatingBarWidget(0, 12, 0, card));
    auto* bars = new QHBoxLayout;
    bars->setSpacing(5);
    bars->addWidget(productShimmerBar(30, 15, card));
    bars->addWidget(productShimmerBar(20, 10, card));
    // Takes the spare width, so the two short bars stay together at the left.
    bars->addStretch(1);
    texts->addLayout(bars);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto* icons = new QVBoxLayout;
    auto* plus = new QLabel(MaterialIcons::add, card);
    plus->setProperty("themeRole", QStringLiteral("bodyText"));
    plus->setFont(AppFonts::iconFont(25));
    icons->addWidget(plus);
    // Pushes the plus to the top of the card and the heart to the bottom.
    icons->addStretch(1);
    auto* heart = new QLabel(MaterialIcons::favoriteBorder, card);
    heart->setProperty("themeRole", QStringLiteral("disabledText"));
    heart->setFont(AppFonts::iconFont(25));
    icons->addWidget(heart);
    row->addLayout(icons);
}

ProductShimmerWidget::~ProductShimmerWidget() = default;
