/*
 * Lays out one product as a scrolling column of blocks above a fixed footer, and keeps the
 * changeable parts in step with two controllers. The constructor copies the product's availability
 * and recommendation into the command controller, builds the blocks once, then hands refresh() to
 * a follower and calls it once itself. refresh() sets the two check boxes and rebuilds the review
 * block and the footer; the other blocks are not touched again. Clicks go out as detached tasks,
 * and their results come back through controller state and not through return values.
 */
#include "features/restaurant/screens/product_details_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/menu_option_edit_right.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/widgets/review_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/double_text.h"
#include "util/messages.h"

namespace {

QString detailsText(const char* key) {
    return Messages::text(QLatin1String(key));
}

// Shared by the text blocks of the page. Plain text format makes names and descriptions appear
// literally, where QLabel's automatic detection could take something like "<b>" for markup.
// Wrapping is on by default, and callers that need a single line switch it off afterwards. Without
// a name the object name stays unset.
QLabel* detailsLabel(QWidget* parent, const QString& text, const QFont& font, const char* role,
                     const char* name = nullptr) {
    auto* label = new QLabel(parent);
    if (name) label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

QLabel* detailsHeading(QWidget* parent, const char* key, const char* name) {
    return detailsLabel(parent, detailsText(key), robotoMedium(14), "bodyText", name);
}

// A missing profile controller is treated like a missing restaurant, so the caller has one case to
// handle.
std::optional<Restaurant> detailsRestaurant(const ProfileController* profile) {
    return profile ? profile->currentRestaurant() : std::nullopt;
}

// Fetches the product again by id and opens the form with that result, not with the copy the page
// holds. The coroutine takes the controller and the id by value and never touches the screen, so
// it can finish after the page is gone; the controller must still exist then. If no product comes
// back, no navigation happens.
QCoro::Task<> detailsOpenForm(ProductCommandController* controller, qint64 id) {
    const std::optional<Product> full = co_await controller->getProductDetails(id);
    if (full) Navigation::toNamed(RouteHelper::getAddProductRoute(*full));
}

}  // namespace

// deps.products is dereferenced here, so it must not be null, and the controller must outlive the
// screen because only a reference is kept.
ProductDetailsScreen::ProductDetailsScreen(Product product, RestaurantScreenDeps deps,
                                           QWidget* parent)
    : QWidget(parent), _product(std::move(product)), _deps(deps), _controller(*deps.products) {
    setObjectName(QStringLiteral("productDetailsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    // Decided once, at construction: without a restaurant or without its flag there is no review
    // block, and a later change in the profile does not add one to an open page.
    const std::optional<Restaurant> restaurant = detailsRestaurant(_deps.profile);
    _reviewsSection = restaurant && restaurant->reviewsSection.value_or(false);
    // The controller's flags have to be set before refresh() runs below, since the check boxes
    // take their state from the controller and not from _product. Only the value 1 counts as on.
    _controller.setIsAvailable(_product.status == 1);
    _controller.setIsRecommended(_product.recommended == 1);
    // Reviews are requested just when there is a block to show them in. A product without an id is
    // asked for as id 0.
    if (_reviewsSection)
        runDetached(_controller.getProductReviewList(_product.id.value_or(0)),
                    QStringLiteral("avaliações do produto"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(detailsText("food_details"), true, {}, nullptr, this));
    page->addWidget(buildBody(), 1);
    _footer = new QWidget(this);
    _footer->setObjectName(QStringLiteral("productDetailsFooter"));
    // A layout constructed with a widget installs itself on that widget, so the pointer need not
    // be kept; refreshFooter() gets it back through layout().
    new QHBoxLayout(_footer);
    _footer->layout()->setContentsMargins(15, 10, 15, 15);
    page->addWidget(_footer);

    // Must come after buildBody() and the footer: refresh() uses _available, _recommended and
    // _footer without checking them for null.
    new ControllerFollower(this, {&_controller, _deps.catalogue}, [this] { refresh(); });
    refresh();
}

// The order of the calls is the order on the page. Blocks whose data is missing add nothing to the
// column, so no gap or empty heading is left behind.
QWidget* ProductDetailsScreen::buildBody() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productDetailsBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(10);
    column->addWidget(buildHeader(body));
    addSellingWindow(body, column);
    addRating(body, column);
    addSwitches(body, column);
    addVariations(body, column);
    addAddons(body, column);
    addDescriptionAndTags(body, column);
    addReviews(body, column);
    // Takes up the spare height, so a short page keeps its blocks together at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

void ProductDetailsScreen::addSellingWindow(QWidget* body, QVBoxLayout* column) {
    // The selling window, only when both ends can be shown.
    if (_product.availableTimeStarts && _product.availableTimeEnds) {
        try {
            // Both times are converted before any widget is created. If either conversion throws,
            // no heading has been added yet and none is left standing alone.
            const QString window =
                DateConverter::convertStringTimeToTime(*_product.availableTimeStarts) +
                QStringLiteral(" - ") +
                DateConverter::convertStringTimeToTime(*_product.availableTimeEnds);
            column->addWidget(detailsHeading(body, "daily_time", "dailyTimeHeading"));
            column->addWidget(
                detailsLabel(body, window, robotoRegular(13), "bodyText", "dailyTime"));
        } catch (const std::exception&) {
            // A time the server wrote in another form: the block is left out.
        }
    }
}

// This row appears even for an unrated product. The average has one fixed decimal, so 4 becomes
// "4.0" and a missing value "0.0"; a missing count becomes 0.
void ProductDetailsScreen::addRating(QWidget* body, QVBoxLayout* column) {
    auto* ratingRow = new QHBoxLayout;
    auto* star = new QLabel(MaterialIcons::star, body);
    star->setProperty("themeRole", QStringLiteral("accentIcon"));
    star->setFont(AppFonts::iconFont(18));
    ratingRow->addWidget(star);
    ratingRow->addWidget(detailsLabel(body, QString::number(_product.avgRating.value_or(0), 'f', 1),
                                      robotoMedium(13), "bodyText", "ratingAverage"));
    ratingRow->addSpacing(5);
    ratingRow->addWidget(detailsLabel(
        body, QString::number(_product.ratingCount.value_or(0)) + u' ' + detailsText("ratings"),
        robotoRegular(13), "hint", "ratingCount"));
    ratingRow->addStretch(1);
    column->addLayout(ratingRow);
}

void ProductDetailsScreen::addSwitches(QWidget* body, QVBoxLayout* column) {
    const qint64 id = _product.id.value_or(0);
    // Builds one row with its text and check box and returns the box for the caller to connect. It
    // captures the locals by reference, which is fine because it is used only within this method.
    const auto switchRow = [&](const char* key, const char* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(detailsLabel(body, detailsText(key), robotoMedium(14), "bodyText"), 1);
        auto* box = new QCheckBox(body);
        box->setObjectName(QLatin1String(name));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setCursor(Qt::PointingHandCursor);
        row->addWidget(box);
        column->addLayout(row);
        return box;
    };
    _available = switchRow("available", "availableSwitch");
    _recommended = switchRow("recommended", "recommendedSwitch");
    // clicked is emitted for the user's action but not for setChecked(), so the setChecked() calls
    // here and in refresh() do not send another request. With toggled, they could trigger one.
    connect(_available, &QCheckBox::clicked, this, [this, id] {
        // The switch shows the controller's state; it flips when the server has agreed.
        _available->setChecked(_controller.isAvailable());
        runDetached(_controller.toggleAvailable(id), QStringLiteral("disponibilidade do produto"));
    });
    // Same pattern as above: Qt has already flipped the box when this runs, so it is put back to
    // the controller's value before the request starts. The id is captured by value because the
    // local is gone by then.
    connect(_recommended, &QCheckBox::clicked, this, [this, id] {
        _recommended->setChecked(_controller.isRecommended());
        runDetached(_controller.toggleRecommendedProduct(id),
                    QStringLiteral("recomendação do produto"));
    });
}

// Each variation gives a title line followed by its options; a variation without options shows the
// title alone.
void ProductDetailsScreen::addVariations(QWidget* body, QVBoxLayout* column) {
    if (_product.variations && !_product.variations->isEmpty()) {
        column->addWidget(detailsHeading(body, "variations", "variationsHeading"));
        for (const Variation& v : *_product.variations) {
            column->addWidget(
                detailsLabel(body, variationTitle(v), robotoMedium(13), "bodyText", "variation"));
            for (const VariationOption& o : v.variationValues.value_or(QList<VariationOption>())) {
                // The option price is already text and is shown as it stands, without currency
                // formatting: label "Large" and price "5" give "Large - 5". A missing price leaves
                // the text ending in the dash and a space.
                auto* option = detailsLabel(body,
                                            o.label.value_or(QString()) + QStringLiteral(" - ") +
                                                o.optionPrice.value_or(QString()),
                                            robotoRegular(12), "secondaryText", "variationOption");
                // The left margin sets the options in under the title of their variation.
                option->setContentsMargins(20, 0, 0, 0);
                column->addWidget(option);
            }
        }
    }
}

// Add-on prices are numbers, unlike the option prices above, so they go through PriceConverter; a
// missing price is formatted as 0.
void ProductDetailsScreen::addAddons(QWidget* body, QVBoxLayout* column) {
    if (_product.addOns && !_product.addOns->isEmpty()) {
        column->addWidget(detailsHeading(body, "addons", "addonsHeading"));
        for (const AddOns& a : *_product.addOns) {
            auto* row = new QHBoxLayout;
            row->addWidget(detailsLabel(body, a.name.value_or(QString()) + u':', robotoRegular(13),
                                        "bodyText", "addonName"));
            row->addWidget(detailsLabel(body, PriceConverter::convertPrice(a.price.value_or(0)),
                                        robotoMedium(13), "bodyText", "addonPrice"));
            row->addStretch(1);
            column->addLayout(row);
        }
    }
}

// The two blocks are independent of each other, and each is left out with its heading when its
// data is missing or empty.
void ProductDetailsScreen::addDescriptionAndTags(QWidget* body, QVBoxLayout* column) {
    if (_product.description && !_product.description->isEmpty()) {
        column->addWidget(detailsHeading(body, "description", "descriptionHeading"));
        column->addWidget(detailsLabel(body, *_product.description, robotoRegular(13),
                                       "secondaryText", "description"));
    }

    if (_product.tags && !_product.tags->isEmpty()) {
        column->addWidget(detailsHeading(body, "tags", "tagsHeading"));
        for (const Tag& t : *_product.tags)
            column->addWidget(detailsLabel(body, t.tag.value_or(QString()), robotoRegular(13),
                                           "bodyText", "tag"));
    }
}

// Creates just the empty container; refreshReviews() fills it. When the section is off, _reviews
// stays null, and refreshReviews() takes that as its sign to do nothing.
void ProductDetailsScreen::addReviews(QWidget* body, QVBoxLayout* column) {
    if (!_reviewsSection) return;
    column->addWidget(detailsHeading(body, "reviews", "reviewsHeading"));
    _reviews = new QWidget(body);
    _reviews->setObjectName(QStringLiteral("productReviews"));
    new QVBoxLayout(_reviews);
    _reviews->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_reviews);
}

ProductDetailsScreen::~ProductDetailsScreen() = default;

// Only "multi" means several choices; another type or none reads as single. Required is "on" or
// "1", and anything else is optional. Name "Size", type "multi" and required "on" give "Size", a
// dash, the multiple_select text and the required text in brackets, with two spaces after the dash
// and none before the bracket.
QString ProductDetailsScreen::variationTitle(const Variation& variation) {
    const bool multi = variation.type == QLatin1String("multi");
    const bool required =
        variation.required == QLatin1String("on") || variation.required == QLatin1String("1");
    return variation.name.value_or(QString()) + QStringLiteral(" - ") + u' ' +
           detailsText(multi ? "multiple_select" : "single_select") + u'(' +
           detailsText(required ? "required" : "optional") + u')';
}

QString ProductDetailsScreen::priceText(const Product& product) {
    return detailsText("price") + QStringLiteral(": ") +
           shortestDoubleText(product.price.value_or(0));
}

// Every discount type other than "percent", including a missing one, is shown as an amount. If
// there is no configuration or no symbol, the unit is empty and the text ends with a space after
// the number.
QString ProductDetailsScreen::discountText(const Product& product) {
    QString unit = QStringLiteral("%");
    if (product.discountType != QLatin1String("percent")) {
        const ConfigModel* config = ServerConfig::current();
        unit = config ? config->currencySymbol.value_or(QString()) : QString();
    }
    return detailsText("discount") + QStringLiteral(": ") +
           shortestDoubleText(product.discount.value_or(0)) + u' ' + unit;
}

QWidget* ProductDetailsScreen::buildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("productDetailsHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The configuration may be null, so it is tested both here and before the badge below. Without
    // an image base the address is just a slash and the image name.
    const ConfigModel* config = ServerConfig::current();
    const QString base = config && config->baseUrls
                             ? config->baseUrls->productImageUrl.value_or(QString())
                             : QString();
    auto* picture =
        new CustomImageWidget(base + u'/' + _product.image.value_or(QString()), 80, 70,
                              BoxFit::cover, CustomImageWidget::defaultPlaceholder, header);
    picture->setObjectName(QStringLiteral("productDetailsImage"));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = detailsLabel(header, _product.name.value_or(QString()), robotoMedium(15),
                              "bodyText", "productDetailsName");
    name->setWordWrap(false);
    // The name stays on one line, and the Ignored policy keeps its length out of the width
    // calculation. A long name is then cut off at the space available and does not push the page
    // wider.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    texts->addWidget(
        detailsLabel(header, priceText(_product), robotoRegular(13), "bodyText", "productPrice"));
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(detailsLabel(header, discountText(_product), robotoRegular(13),
                                        "bodyText", "productDiscount"));
    // The badge depends on the configuration and not on the product: once enabled, each product
    // gets one, and a missing or zero veg value is shown as non_veg.
    if (config && config->toggleVegNonVeg.value_or(false)) {
        auto* badge =
            detailsLabel(header, detailsText(_product.veg.value_or(0) != 0 ? "veg" : "non_veg"),
                         robotoMedium(10), "accentBadge", "vegBadge");
        badge->setWordWrap(false);
        badge->setContentsMargins(6, 2, 6, 2);
        discountRow->addWidget(badge);
    }
    discountRow->addStretch(1);
    texts->addLayout(discountRow);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return header;
}

// Safe to repeat: it reads controller state and writes widgets, and starts no request itself.
void ProductDetailsScreen::refresh() {
    _available->setChecked(_controller.isAvailable());
    _recommended->setChecked(_controller.isRecommended());
    refreshReviews();
    refreshFooter();
}

// Has three states: no list yet shows the spinner, an empty list shows the "no_review_found" text,
// and a filled list shows the reviews. Each call adds a new widget, so the layout is cleared
// first; otherwise the spinner would stay beside the reviews.
void ProductDetailsScreen::refreshReviews() {
    if (!_reviews) return;
    QLayout* layout = _reviews->layout();
    clearLayout(layout, ClearedWidgets::takenOutAtOnce);
    const std::optional<QList<ReviewModel>>& reviews = _controller.productReviewList();
    if (!reviews) {
        auto* spinner = new CircularProgressWidget(_reviews);
        spinner->setObjectName(QStringLiteral("reviewsLoading"));
        layout->addWidget(spinner);
    } else if (reviews->isEmpty()) {
        layout->addWidget(detailsLabel(_reviews, detailsText("no_review_found"), robotoRegular(13),
                                       "hint", "noReviewFound"));
    } else {
        auto* list = new ReviewListWidget(false, _reviews);
        list->setReviews(*reviews);
        layout->addWidget(list);
    }
}

// Rebuilt on each refresh like the reviews. While the catalogue is loading the button does not
// exist, so the edit form cannot be requested from it a second time.
void ProductDetailsScreen::refreshFooter() {
    QLayout* footer = _footer->layout();
    clearLayout(footer, ClearedWidgets::takenOutAtOnce);
    if (_deps.catalogue->isLoading()) {
        auto* spinner = new CircularProgressWidget(_footer);
        spinner->setObjectName(QStringLiteral("productDetailsLoading"));
        footer->addWidget(spinner);
    } else {
        // The callback captures this, which holds because the button is a child of _footer and so
        // is destroyed with the screen at the latest.
        auto* button = new CustomButtonWidget(
            detailsText("update_food"), [this] { updateFood(); }, _footer);
        button->setObjectName(QStringLiteral("updateFoodButton"));
        footer->addWidget(button);
    }
}

// The right to edit is checked at the moment of the click, so a change in the profile counts even
// while the page is open. A refusal is reported to the user, whereas a product without an id ends
// silently, as there is nothing to fetch.
void ProductDetailsScreen::updateFood() {
    if (!menuOptionEditRight(QStringLiteral("food"), _deps.auth, _deps.profile)) {
        showCustomSnackBar(detailsText("this_feature_is_blocked_by_admin"));
        return;
    }
    if (!_product.id) return;
    // Passes the controller's address and a copy of the id rather than the screen, which may be
    // closed before the task ends.
    runDetached(detailsOpenForm(&_controller, *_product.id),
                QStringLiteral("abrir produto para edição"));
}
