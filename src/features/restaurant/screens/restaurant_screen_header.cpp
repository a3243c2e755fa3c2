// The store page's header: the cover with its edit button, then the store card.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/custom_image_widget.h"
#include "features/restaurant/helpers/store_page_texts.h"
#include "features/restaurant/screens/restaurant_screen.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The key is read as Latin-1, so it has to be a plain message key and not text meant for display.
QString headerText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The pointer to member picks which base address of the configuration to use, so the logo and the
// cover share this one function. A missing configuration, missing base addresses or an absent
// entry all give an empty root rather than a failure. Root "R" with file "a.png" gives "R/a.png";
// without a file the result is "R/", so the image widget receives a non-empty address even for a
// store with no picture.
QString pictureAddress(std::optional<QString> BaseUrls::*base, const std::optional<QString>& file) {
    const ConfigModel* config = ServerConfig::current();
    const QString root =
        config && config->baseUrls ? ((*config->baseUrls).*base).value_or(QString()) : QString();
    return root + QLatin1Char('/') + file.value_or(QString());
}

QLabel* headerLabel(const QString& text, const char* role, const QFont& font, const char* name,
                    QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    // The font is set in code while the colour role comes from the themeRole property, so a caller
    // has to pass both for each text.
    label->setFont(font);
    // Store names, addresses and discount lines are data. Plain text keeps QLabel from detecting
    // markup in them and rendering it as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* roundButton(const QString& glyph, const char* name, QWidget* parent) {
    auto* button = new QPushButton(glyph, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("fabButton"));
    button->setFont(AppFonts::iconFont(20));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The header is returned without a parent, so the caller has to place it in a layout or delete it.
// The cover and the card also come back parentless, and adding them to this column makes the
// header their owner. Everything shown is read from the store at build time, so a changed store
// needs a new header.
QWidget* RestaurantScreen::buildHeader(const Restaurant& store) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("restaurantHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(buildCover(store));
    column->addWidget(buildStoreCard(store));
    return header;
}

QWidget* RestaurantScreen::buildCover(const Restaurant& store) {
    constexpr int coverHeight = 180;
    auto* cover = new QWidget;
    cover->setFixedHeight(coverHeight);
    auto* fill = new QHBoxLayout(cover);
    fill->setContentsMargins(0, 0, 0, 0);
    // No width is given. The expanding horizontal policy below lets the picture follow the page's
    // width while its height stays at 180.
    auto* picture = new CustomImageWidget(
        pictureAddress(&BaseUrls::restaurantCoverPhotoUrl, store.coverPhoto), std::nullopt,
        coverHeight, BoxFit::cover, QStringLiteral("assets/image/restaurant_cover.png"), cover);
    picture->setObjectName(QStringLiteral("restaurantCover"));
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fill->addWidget(picture);
    // The edit button stands over the cover's top right corner.
    auto* edit = roundButton(MaterialIcons::edit, "restaurantEdit", cover);
    edit->setToolTip(headerText("restaurant_settings"));
    // This layout belongs to the picture, so adding the button moves it from the cover to the
    // picture as its parent. That is what makes it lie on top of the image instead of taking a
    // place beside it in the fill layout.
    auto* over = new QHBoxLayout(picture);
    over->setContentsMargins(0, 12, 12, 0);
    over->addStretch(1);
    over->addWidget(edit, 0, Qt::AlignTop);
    connect(edit, &QPushButton::clicked, this, &RestaurantScreen::openSettings);
    return cover;
}

QWidget* RestaurantScreen::buildStoreCard(const Restaurant& store) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("restaurantCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* logo =
        new CustomImageWidget(pictureAddress(&BaseUrls::restaurantImageUrl, store.logo), 64, 64,
                              BoxFit::cover, CustomImageWidget::defaultPlaceholder, card);
    logo->setObjectName(QStringLiteral("restaurantLogo"));
    top->addWidget(logo, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = headerLabel(store.name.value_or(QString()), "bodyText", robotoBold(18),
                             "restaurantName", card);
    auto* address = headerLabel(store.address.value_or(QString()), "secondaryText",
                                robotoRegular(13), "restaurantAddress", card);
    texts->addWidget(name);
    texts->addWidget(address);
    auto* rating = new QHBoxLayout;
    rating->setSpacing(6);
    auto* star = headerLabel(MaterialIcons::star, "primaryText", AppFonts::iconFont(16),
                             "restaurantStar", card);
    rating->addWidget(star);
    rating->addWidget(headerLabel(StorePageTexts::averageRating(store.avgRating), "bodyText",
                                  robotoMedium(13), "restaurantAverage", card));
    rating->addWidget(headerLabel(StorePageTexts::ratingCount(store.ratingCount), "secondaryText",
                                  robotoRegular(12), "restaurantRatingCount", card));
    // The stretch takes the spare width, which keeps the star, the average and the count together
    // on the left.
    rating->addStretch(1);
    texts->addLayout(rating);
    // Only the texts have a stretch factor, so they take the width left between the logo and the
    // announcement button.
    top->addLayout(texts, 1);
    auto* announcement = roundButton(MaterialIcons::campaign, "restaurantAnnouncement", card);
    announcement->setToolTip(headerText("announcement"));
    connect(announcement, &QPushButton::clicked, this, &RestaurantScreen::openAnnouncement);
    top->addWidget(announcement, 0, Qt::AlignTop);
    outer->addLayout(top);
    if (store.discount) outer->addWidget(buildDiscountBanner(*store.discount, card));
    // Both values must be present and true. An absent flag does not equal true, so a store that
    // leaves either one out shows no free delivery line.
    if (store.delivery == true && store.freeDelivery == true) {
        outer->addWidget(headerLabel(headerText("free_delivery"), "primaryText", robotoMedium(13),
                                     "restaurantFreeDelivery", card));
    }
    return card;
}

// The first line is the bold title and the later ones are small print. An empty line becomes a gap
// instead of a label, so {"A", "", "B"} gives a bold A, 6 extra pixels and a regular B. The labels
// share one object name, so a lookup by that name has to expect several results.
QWidget* RestaurantScreen::buildDiscountBanner(const Discount& discount, QWidget* parent) {
    auto* banner = new QWidget(parent);
    banner->setObjectName(QStringLiteral("restaurantDiscount"));
    banner->setProperty("themeRole", QStringLiteral("primarySurface"));
    banner->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    const QStringList lines = StorePageTexts::discountBanner(discount);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty()) {
            column->addSpacing(6);
            continue;
        }
        column->addWidget(headerLabel(lines.at(i), "onPrimaryText",
                                      i == 0 ? robotoBold(16) : robotoRegular(12),
                                      "restaurantDiscountLine", banner));
    }
    return banner;
}
