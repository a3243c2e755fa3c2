/*
 * Shows the store's own page: a header, the products and, when the store has that section, its
 * reviews. The store comes from the profile controller, and a spinner stands in until there is
 * one. Loads are started once and never awaited; the controllers' notifications run refresh, which
 * derives the whole page again from what they hold. Two tab bars show the same choice, one
 * scrolling with the content and one pinned over it, and chooseTab keeps them equal.
 */
#include "features/restaurant/screens/restaurant_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/widgets/product_view_widget.h"
#include "features/restaurant/widgets/review_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QString panelText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Both bars are made here so that they look alike, which lets refreshPinned give the pinned one
// the other's height. They start with the products tab; refreshTabs adds the second.
QTabBar* tabBarOf(QWidget* parent, const char* name) {
    auto* bar = new QTabBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setExpanding(true);
    bar->setDrawBase(true);
    bar->setFont(robotoMedium(14));
    bar->addTab(panelText("all_foods"));
    return bar;
}

}  // namespace

RestaurantScreen::RestaurantScreen(RestaurantScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("restaurantScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    buildPage();
    // Needs the tab bars and panels from buildPage. It runs before the follower exists, so
    // whatever it changes in the controllers is picked up by the refresh at the end.
    start();
    new ControllerFollower(this, {_d.catalogue, _d.store, _d.profile}, [this] { refresh(); });
    refresh();
}

RestaurantScreen::~RestaurantScreen() = default;

// Empty without a profile controller or without a current restaurant. The caller gets its own
// copy, which a later reload of the profile does not alter.
std::optional<Restaurant> RestaurantScreen::store() const {
    return _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
}

// Starts the loads once per screen: the profile if there is none yet, the first page of all
// products, and the reviews when a store id is known.
void RestaurantScreen::start() {
    if (_d.profile && !_d.profile->profileModel())
        runDetached(_d.profile->getProfile(), QStringLiteral("carregar o perfil"));
    refreshTabs(store() && store()->reviewsSection == true);
    // The controller is a parameter and not a capture. Parameters are copied into the coroutine's
    // frame, whereas captures would be gone with the temporary lambda once the coroutine suspends.
    runDetached(
        [](RestaurantController* catalogue) -> QCoro::Task<> {
            co_await catalogue->getProductList(QStringLiteral("1"), QStringLiteral("all"));
        }(_d.catalogue),
        QStringLiteral("produtos da loja"));
    // The profile's store comes first, then the one the auth controller gives for an employee.
    // With neither, no reviews are requested.
    std::optional<qint64> storeId;
    if (const std::optional<Restaurant> shown = store()) storeId = shown->id;
    if (!storeId && _d.auth) storeId = _d.auth->getEmployeeRestaurantId();
    if (storeId) {
        runDetached(_d.store->getRestaurantReviewList(*storeId, QString()),
                    QStringLiteral("avaliações da loja"));
    }
}

// Code elsewhere relies on the order in which the pages are added. In _pages, 0 is the spinner and
// 1 the content; in _reviewStates, 0 is the spinner, 1 the text for no reviews and 2 the list.
void RestaurantScreen::buildPage() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    auto* spinner = new CircularProgressWidget(waiting);
    spinner->setObjectName(QStringLiteral("restaurantLoading"));
    waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _pages->addWidget(waiting);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("restaurantPage"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(_scroll);
    _column = new QVBoxLayout(content);
    // The room at the bottom is the add button's height of 56 plus its distance of 24 from the
    // edge, so the last entry can scroll clear of it.
    _column->setContentsMargins(0, 0, 0, 80);
    _column->setSpacing(0);
    _tabBar = tabBarOf(content, "restaurantTabs");
    _column->addWidget(_tabBar);
    _products = new ProductViewWidget(
        _scroll->verticalScrollBar(), _d.catalogue->type(),
        [this](const QString& type) {
            // The chosen type is passed by value, so the coroutine has its own copy after the
            // callback's reference has ended.
            runDetached(
                [](RestaurantController* catalogue, QString chosen) -> QCoro::Task<> {
                    co_await catalogue->getProductList(QStringLiteral("1"), chosen);
                }(_d.catalogue, type),
                QStringLiteral("produtos da loja"));
        },
        *_d.catalogue, *_d.categories, content);
    _column->addWidget(_products);
    _reviewStates = new QStackedWidget(content);
    _reviewStates->setObjectName(QStringLiteral("restaurantReviews"));
    auto* reviewsSpinner = new CircularProgressWidget;
    reviewsSpinner->setObjectName(QStringLiteral("restaurantReviewsLoading"));
    auto* noReview = new QLabel(panelText("no_review_found"));
    noReview->setObjectName(QStringLiteral("restaurantNoReview"));
    noReview->setProperty("themeRole", QStringLiteral("secondaryText"));
    noReview->setAlignment(Qt::AlignCenter);
    _reviews = new ReviewListWidget(true);
    _reviewStates->addWidget(reviewsSpinner);
    _reviewStates->addWidget(noReview);
    _reviewStates->addWidget(_reviews);
    _reviewStates->setContentsMargins(16, 10, 16, 10);
    _reviewStates->hide();
    _column->addWidget(_reviewStates);
    _column->addStretch(1);
    _scroll->setWidget(content);
    _pages->addWidget(_scroll);
    outer->addWidget(_pages);

    // A child of the screen and not of the scrolled content, so it stays put while the content
    // moves. It fills its background to keep the content from showing through.
    _pinned = tabBarOf(this, "restaurantPinnedTabs");
    _pinned->setAutoFillBackground(true);
    _pinned->hide();
    // Connected after each bar has its first tab, since adding that one changes the current index
    // and would call chooseTab too early.
    for (QTabBar* bar : {_tabBar, _pinned})
        connect(bar, &QTabBar::currentChanged, this, &RestaurantScreen::chooseTab);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &RestaurantScreen::refreshPinned);

    _add = new QPushButton(MaterialIcons::add, this);
    _add->setObjectName(QStringLiteral("restaurantAddProduct"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(28));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this, &RestaurantScreen::pressAdd);
}

// Setting a bar's index emits currentChanged, which leads back here, so both bars are blocked
// while they are set. A tap on the second tab of the pinned bar moves the other bar to 1 silently,
// then swaps the panels. refresh reads the index back from the controller to decide on the add
// button.
void RestaurantScreen::chooseTab(int index) {
    for (QTabBar* bar : {_tabBar, _pinned}) {
        const QSignalBlocker quiet(bar);
        bar->setCurrentIndex(index);
    }
    _products->setVisible(index == 0);
    _reviewStates->setVisible(index == 1);
    _d.store->setTabIndex(index);
}

// Removing a tab can change the current index, so signals are blocked and chooseTab is called once
// at the end to bring the panels in line. If the reviews tab is open and goes away, the index
// falls to 0; if it stays, qMin(1, 1) keeps it open.
void RestaurantScreen::refreshTabs(bool reviewsShown) {
    const int wanted = reviewsShown ? 2 : 1;
    for (QTabBar* bar : {_tabBar, _pinned}) {
        const QSignalBlocker quiet(bar);
        while (bar->count() > wanted) bar->removeTab(bar->count() - 1);
        // One tab is enough, as a bar never has fewer than the products tab.
        if (bar->count() < wanted) bar->addTab(panelText("reviews"));
    }
    chooseTab(qMin(_tabBar->currentIndex(), wanted - 1));
}

// Without a store only the spinner is left and the add button is hidden; the rest needs the
// store's data. The button belongs to the products tab, so it is hidden on the reviews too.
void RestaurantScreen::refresh() {
    const std::optional<Restaurant> shown = store();
    _pages->setCurrentIndex(shown ? 1 : 0);
    _add->setVisible(shown && _d.store->tabIndex() == 0);
    if (!shown) return;
    refreshHeader(*shown);
    refreshTabs(shown->reviewsSection == true);
    refreshReviews();
    refreshPinned();
    placeAddButton();
}

void RestaurantScreen::refreshHeader(const Restaurant& shown) {
    // Rebuilt only when what it shows changed: the profile reloads every few minutes.
    const QString of = QString::fromStdString(shown.toJson().dump());
    if (of == _headerOf) return;
    _headerOf = of;
    if (_header) {
        // Taken out of the layout at once so the new header gets its place, but deleted only when
        // control is back in the event loop.
        _column->removeWidget(_header);
        _header->deleteLater();
    }
    _header = buildHeader(shown);
    _column->insertWidget(0, _header);
}

// A missing list means the reviews have not arrived and shows the spinner; an empty one means
// there are none and shows the text.
void RestaurantScreen::refreshReviews() {
    const std::optional<QList<ReviewModel>>& all = _d.store->reviewList();
    if (!all) {
        _reviewStates->setCurrentIndex(0);
        return;
    }
    if (all->isEmpty()) {
        _reviewStates->setCurrentIndex(1);
        return;
    }
    // The same list again keeps the rows laid out.
    if (_reviews->rows().rowCount() != all->size() ||
        (all->size() > 0 && !(_reviews->rows().review(0) == all->first())))
        _reviews->setReviews(*all);
    _reviewStates->setCurrentIndex(2);
}

void RestaurantScreen::refreshPinned() {
    // The tab bar's y within the content is the height of the header above it. With a header of
    // 240 the pinned bar is still hidden at a scroll value of 240 and appears at 241.
    const bool past = _tabBar->isVisible() && _scroll->verticalScrollBar()->value() > _tabBar->y();
    _pinned->setVisible(past && _pages->currentIndex() == 1);
    if (!past) return;
    // The viewport's width leaves out the vertical scroll bar, so the pinned tabs do not cover it.
    _pinned->setGeometry(0, 0, _scroll->viewport()->width(), _tabBar->height());
    _pinned->raise();
}

bool RestaurantScreen::showsPageSpinner() const {
    return _pages->currentIndex() == 0;
}

// Tells what the reviews panel holds, whether or not its tab is the open one.
bool RestaurantScreen::showsReviewsSpinner() const {
    return _reviewStates->currentIndex() == 0;
}

// A store that has not loaded and one without the food section are refused with the same message.
void RestaurantScreen::pressAdd() {
    const std::optional<Restaurant> shown = store();
    if (!shown || shown->foodSection != true) {
        showCustomSnackBar(panelText("this_feature_is_blocked_by_admin"), true);
        return;
    }
    Navigation::toNamed(RouteHelper::getAddProductRoute());
}

// The settings route throws without a store, so nothing is opened until there is one.
void RestaurantScreen::openSettings() {
    if (const std::optional<Restaurant> shown = store())
        Navigation::toNamed(RouteHelper::getRestaurantSettingsRoute(*shown));
}

// A missing message travels as an empty text and a missing status as 0, the same defaults the
// route uses when it reads them.
void RestaurantScreen::openAnnouncement() {
    if (const std::optional<Restaurant> shown = store()) {
        Navigation::toNamed(RouteHelper::getAnnouncementRoute(
            shown->announcementMessage.value_or(QString()), int(shown->announcement.value_or(0))));
    }
}

// On a screen of 400 by 800 the button goes to (320, 720), which is 24 from both edges.
void RestaurantScreen::placeAddButton() {
    _add->move(width() - _add->width() - 24, height() - _add->height() - 24);
    _add->raise();
}

// The add button and the pinned bar are in no layout, so both have to be placed again. A new width
// can also change the header's height and with it the point where the tabs are pinned.
void RestaurantScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
    refreshPinned();
}
