/*
 * Lists the restaurant's customer reviews as cards under a search field and leaves the loading to
 * the store settings controller. The opening load and each search start a detached request, and
 * the controller's changed signal then runs rebuild(). That compares the list now due with the
 * copy in _built and, if they differ, replaces the body with a placeholder, an empty notice or a
 * scrolled list. addBatch() fills that list from _built, a batch at a time, so _built, _made and
 * _cards must be reset together.
 */
#include "features/review/screens/customer_review_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/themed_label.h"
#include "features/chat/widgets/search_field_widget.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/review/helpers/review_reply_texts.h"
#include "features/review/widgets/customer_review_screen_shimmer.h"
#include "features/review/widgets/review_card_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/profile_loader.h"
#include "interface/server_config.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Cards are added once the list is scrolled to within this much of its end.
constexpr int reviewBatchMargin = 400;

// Null without a server configuration object or while it holds no model. Callers ask again at each
// use instead of storing the result.
const ConfigModel* reviewConfig(const CustomerReviewScreenDeps& deps) {
    if (!deps.config || !deps.config->configModel()) return nullptr;
    return &*deps.config->configModel();
}

// Empty when there is no profile loader or no linked restaurant; the callers then send no request.
std::optional<qint64> reviewRestaurant(const CustomerReviewScreenDeps& deps) {
    if (!deps.profile) return std::nullopt;
    const std::optional<ProfileRestaurantLink> link = deps.profile->firstRestaurantLink();
    if (!link) return std::nullopt;
    return link->id;
}

}  // namespace

CustomerReviewScreen::CustomerReviewScreen(CustomerReviewScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("customerReviewScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("customer_reviews")), true,
                                           {}, nullptr, this));
    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 8);
    _searchText = new QLineEdit();
    _searchText->setObjectName(QStringLiteral("reviewSearchText"));
    _search = new SearchFieldWidget(
        _searchText,
        Messages::text(QStringLiteral("search_by_order_id_food_name")) + QStringLiteral("..."),
        MaterialIcons::search, [this] { tapIcon(); }, [this](const QString&) { submitSearch(); },
        true, searchRow);
    _search->setObjectName(QStringLiteral("reviewSearch"));
    searchLayout->addWidget(_search);
    page->addWidget(searchRow);

    _content = new QWidget(this);
    auto* body = new QVBoxLayout(_content);
    body->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_content, 1);

    // Connected before the request starts, so that a change it announces is not missed. The direct
    // rebuild() fills the body at once, with whatever the controller already holds or with the
    // placeholder.
    connect(_deps.reviews, &Controller::changed, this, [this] { rebuild(); });
    rebuild();
    if (const std::optional<qint64> restaurant = reviewRestaurant(_deps))
        runDetached(_deps.reviews->getRestaurantReviewList(*restaurant, QString(), false),
                    QStringLiteral("avaliações dos clientes"));
}

CustomerReviewScreen::~CustomerReviewScreen() = default;

bool CustomerReviewScreen::repliesAllowed() const {
    return ReviewReplyTexts::repliesAllowed(reviewConfig(_deps));
}

// Null means the list for the current mode has not been set, which is different from a list that
// is set but empty. rebuild() shows the placeholder for the first and the notice for the second.
const QList<ReviewModel>* CustomerReviewScreen::shownList() const {
    const auto& list = _deps.reviews->isSearching() ? _deps.reviews->searchReviewList()
                                                    : _deps.reviews->reviewList();
    return list ? &*list : nullptr;
}

// The icon shows what tapIcon() would do next: clear while searching, search otherwise.
void CustomerReviewScreen::refreshIcon() {
    _search->setIcon(_deps.reviews->isSearching() ? MaterialIcons::clear : MaterialIcons::search);
}

void CustomerReviewScreen::submitSearch() {
    // Text of spaces alone counts as empty: it brings up the hint and leaves the shown list as it
    // is.
    const QString text = _searchText->text().trimmed();
    if (text.isEmpty()) {
        showCustomSnackBar(Messages::text(QStringLiteral("write_order_id_food_name_for_search")));
        return;
    }
    if (const std::optional<qint64> restaurant = reviewRestaurant(_deps))
        runDetached(_deps.reviews->getRestaurantReviewList(*restaurant, text),
                    QStringLiteral("busca de avaliações"));
}

// One icon has two jobs, chosen by the controller's search mode and not by the text in the field.
// Outside a search it submits the text; during one it empties the field and requests the list with
// an empty search text. A changed text can still be searched during a search, since submitSearch()
// does not look at the mode.
void CustomerReviewScreen::tapIcon() {
    if (!_deps.reviews->isSearching()) {
        submitSearch();
        return;
    }
    _searchText->clear();
    if (const std::optional<qint64> restaurant = reviewRestaurant(_deps))
        runDetached(_deps.reviews->getRestaurantReviewList(*restaurant, QString()),
                    QStringLiteral("avaliações dos clientes"));
}

void CustomerReviewScreen::openReply(const ReviewModel& review, bool allowed) {
    Navigation::toNamed(RouteHelper::getReviewReplyRoute(ReviewReplyTexts::opensInWriteMode(review),
                                                         allowed, review));
}

void CustomerReviewScreen::rebuild() {
    // Done before the early return below, because the search mode can change while the list to
    // show stays equal.
    refreshIcon();
    const QList<ReviewModel>* list = shownList();
    const bool noRestaurant = !reviewRestaurant(_deps);
    std::optional<QList<ReviewModel>> now;
    if (list) now = *list;
    // _built starts out empty, which equals the state of a list not yet set. Without _builtOnce
    // the first call would take that for no change and leave the body blank.
    if (_builtOnce && now == _built) return;
    _builtOnce = true;
    _built = now;
    QLayout* body = _content->layout();
    // takeAt() hands over the layout item but does not delete its widget, so both are disposed of
    // here. The widget goes through deleteLater(), which lets a call still running inside it
    // finish first.
    while (QLayoutItem* item = body->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // These pointed into the widgets just discarded. A null _cards also makes addBatch() do
    // nothing while the placeholder or the notice is up.
    _scroll = nullptr;
    _cards = nullptr;
    _made = 0;
    // Without a restaurant nothing will load: the placeholder would stand for ever.
    if (!list && !noRestaurant) {
        body->addWidget(new CustomerReviewScreenShimmer(_content));
        return;
    }
    // Reached with no list only when there is no restaurant; a loaded list without entries ends
    // here as well.
    if (!list || list->isEmpty()) {
        QLabel* empty = themedLabel(Messages::text(QStringLiteral("no_review_found")),
                                    {"bodyText", 15, QFont::Medium, TextWrap::words}, _content,
                                    QStringLiteral("reviewEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        body->addWidget(empty);
        return;
    }
    _scroll = new QScrollArea(_content);
    _scroll->setObjectName(QStringLiteral("reviewList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cards = new QWidget;
    cards->setProperty("themeRole", QStringLiteral("scaffold"));
    cards->setAttribute(Qt::WA_StyledBackground);
    _cards = new QVBoxLayout(cards);
    _cards->setContentsMargins(16, 4, 16, 16);
    _cards->setSpacing(10);
    // The stretch takes up the spare height, so a few cards stay at the top instead of spreading
    // over the page.
    _cards->addStretch(1);
    _scroll->setWidget(cards);
    // With a maximum of 3000, a value of 2600 or more adds the next batch. The new cards then
    // raise the maximum, which moves the threshold further down.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= _scroll->verticalScrollBar()->maximum() - reviewBatchMargin) addBatch();
    });
    body->addWidget(_scroll);
    // The first batch cannot wait for the scroll bar, whose value does not change until there is
    // something to scroll.
    addBatch();
}

void CustomerReviewScreen::addBatch() {
    if (!_cards || !_built || _made >= _built->size()) return;
    const bool allowed = repliesAllowed();
    const ConfigModel* config = reviewConfig(_deps);
    // With 45 reviews the calls end at 20, 40 and 45, and the next one returns at the check above.
    const int end = std::min<int>(_made + batchSize, static_cast<int>(_built->size()));
    QWidget* holder = _scroll->widget();
    for (; _made < end; ++_made) {
        const ReviewModel& review = _built->at(_made);
        // The click handler keeps its own copy of the review, since the reference points into
        // _built, which a later rebuild() replaces.
        auto* card = new ReviewCardWidget(
            review, ReviewReplyTexts::foodImageUrl(review, config), allowed,
            [review, allowed] { openReply(review, allowed); }, holder);
        // Before the closing stretch.
        _cards->insertWidget(_cards->count() - 1, card);
    }
}
