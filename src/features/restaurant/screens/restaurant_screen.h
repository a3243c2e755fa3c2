#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/screens/restaurant_screen_deps.h"

class CircularProgressWidget;
class ProductViewWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class ReviewListWidget;

// "/restaurant" and the dashboard's centre page: the store as its customers see it (cover, logo,
// name, address, rating, discount, free delivery) with the way into its settings and its
// announcement, then the products and, where the store shows reviews, the reviews of its
// products on a second tab. The page holds nothing but its scroll and its tabs: the products and
// reviews are the controllers', the store the profile's. The header is built by
// restaurant_screen_header.cpp.
class RestaurantScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestaurantScreen)

public:
    explicit RestaurantScreen(RestaurantScreenDeps deps, QWidget* parent = nullptr);
    ~RestaurantScreen() override;

    QTabBar* tabBar() const { return _tabBar; }
    // The copy of the tab bar that stays at the top once the page has scrolled past it.
    QTabBar* pinnedTabBar() const { return _pinned; }
    QPushButton* addButton() const { return _add; }
    ProductViewWidget* products() const { return _products; }
    ReviewListWidget* reviews() const { return _reviews; }
    QScrollArea* page() const { return _scroll; }
    QWidget* header() const { return _header; }
    bool showsPageSpinner() const;
    bool showsReviewsSpinner() const;

    // What the controls do, for the screen's own events and the tests.
    void pressAdd();
    void openSettings();
    void openAnnouncement();
    void chooseTab(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void start();
    void buildPage();
    QWidget* buildHeader(const Restaurant& store);
    QWidget* buildCover(const Restaurant& store);
    QWidget* buildStoreCard(const Restaurant& store);
    QWidget* buildDiscountBanner(const Discount& discount, QWidget* parent);
    std::optional<Restaurant> store() const;
    void refresh();
    void refreshHeader(const Restaurant& store);
    void refreshTabs(bool reviewsShown);
    void refreshReviews();
    void refreshPinned();
    void placeAddButton();

    RestaurantScreenDeps _d;
    QStackedWidget* _pages = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _header = nullptr;
    QString _headerOf;
    QTabBar* _tabBar = nullptr;
    QTabBar* _pinned = nullptr;
    ProductViewWidget* _products = nullptr;
    QStackedWidget* _reviewStates = nullptr;
    ReviewListWidget* _reviews = nullptr;
    QPushButton* _add = nullptr;
};
