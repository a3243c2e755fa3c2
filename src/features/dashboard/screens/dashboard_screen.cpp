/*
 * Shows one page above a bottom bar and keeps both in step with the page index, the slot
 * controller and the signed-in user. Taps, back actions and slot changes all end in rebuild(),
 * which works out the three slots first, then the tab id, then the page and the bar. The page is
 * kept while its index and slot stay the same, whereas the bar's items are made anew each time.
 * The refresh loop reads the tab id left by the last rebuild.
 */
#include "features/dashboard/screens/dashboard_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/widgets/layout_clearing.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/domain/models/nav_item_config.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/dashboard/widgets/bottom_nav_item_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "interface/payout_method_check.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The bar's layout takes 4 pixels above and below, so 86 - 8 = 78 remain for the items and the
// 64-pixel restaurant button fits with 14 to spare.
constexpr int dashboardBarHeight = 86;
constexpr int restaurantButtonSide = 64;

const QString restaurantImage = QStringLiteral("assets/image/restaurant.png");

// A slot whose screen is not built yet: the bar below stays the way on, and a short note says
// why the page is empty.
QWidget* makeDashboardEmptyPage() {
    // Made without a parent: showPage() takes ownership when it places the page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyPage"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(QStringLiteral("Esta tela ainda não está disponível."), page);
    note->setObjectName(QStringLiteral("emptyPageNote"));
    note->setProperty("themeRole", QStringLiteral("bodyText"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
    return page;
}

// Its answer is not wanted: the check raises its own dialog.
QCoro::Task<> checkPayoutMethod(PayoutMethodCheck* check) {
    co_await check->enableDisbursementWarningMessage(true, true);
}

// With no auth controller this is false, so the bar is treated as the owner's.
bool signedInAsEmployee(const AuthController* auth) {
    return auth && auth->isEmployee();
}

// With no auth controller every module is allowed, in line with signedInAsEmployee(); otherwise
// canAccess() decides.
bool employeeMay(const AuthController* auth, const QString& module) {
    return !auth || auth->canAccess(module);
}

}  // namespace

DashboardScreen::DashboardScreen(int pageIndex, NavCustomizationController& navigation,
                                 DashboardScreenOptions options, QWidget* parent)
    : QWidget(parent),
      _navigation(navigation),
      _options(std::move(options)),
      _pageIndex(DashboardSlots::validPage(pageIndex)) {
    setObjectName(QStringLiteral("dashboardScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints no style-sheet background of its own without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Key events go to the widget with focus, so the screen must be able to take it for Escape and
    // Back to reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    _pageArea = new QVBoxLayout;
    _pageArea->setContentsMargins(0, 0, 0, 0);
    // Only the page area has a stretch factor, so it takes the height left over by the line and
    // the fixed-height bar.
    root->addLayout(_pageArea, 1);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("dashboardBarLine"));
    line->setProperty("themeRole", QStringLiteral("divider"));
    root->addWidget(line);

    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("dashboardBar"));
    _bar->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    _bar->setAttribute(Qt::WA_StyledBackground);
    _bar->setFixedHeight(dashboardBarHeight);
    _barLayout = new QHBoxLayout(_bar);
    _barLayout->setContentsMargins(4, 4, 4, 4);
    _barLayout->setSpacing(0);
    root->addWidget(_bar);

    connect(&_navigation, &NavCustomizationController::changed, this, &DashboardScreen::rebuild);
    // The first build comes before the refresh loop is made, so the loop finds a tab id that
    // matches the opening page.
    rebuild();

    // The tab is asked for through a QPointer, so a call made after the screen is gone gets an
    // empty string and touches no dead object. The employee check holds the auth pointer itself,
    // not the screen.
    _loop = std::make_unique<DashboardRefreshLoop>(
        _options.operations, [auth = _options.auth] { return signedInAsEmployee(auth); },
        [self = QPointer<DashboardScreen>(this)] { return self ? self->_currentTabId : QString(); },
        _options.refresh);
    _loop->start();
    // Detached, so the constructor does not wait for the check's answer. The coroutine receives
    // only the check's pointer and does not depend on this screen.
    if (_options.payoutCheck)
        runDetached(checkPayoutMethod(_options.payoutCheck),
                    QStringLiteral("verificar o método de repasse"));
}

DashboardScreen::~DashboardScreen() = default;

void DashboardScreen::setPage(int index) {
    // The index is made valid before it is stored, so an index such as 7 becomes 0 and the rest of
    // the class can rely on _pageIndex.
    _pageIndex = DashboardSlots::validPage(index);
    rebuild();
}

void DashboardScreen::backAction() {
    if (_pageIndex != 0) {
        setPage(0);
        return;
    }
    showCustomSnackBar(Messages::text(QStringLiteral("back_press_again_to_exit")), false);
}

void DashboardScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the event stops it here; an ignored key would go on to the parent widget.
        event->accept();
        backAction();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DashboardScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        event->accept();
        backAction();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DashboardScreen::rebuild() {
    // The slots must come first: the tab id, the page and the bar's items below are all derived
    // from them. The employee flag and the module check are evaluated anew on each rebuild.
    _slots = DashboardSlots::effectiveSlots(
        {_navigation.slot0Id(), _navigation.slot1Id(), _navigation.slot2Id()},
        signedInAsEmployee(_options.auth),
        [auth = _options.auth](const QString& module) { return employeeMay(auth, module); });
    _currentTabId = DashboardSlots::currentTabId(_pageIndex, _slots);
    showPage();
    rebuildBar();
}

void DashboardScreen::showPage() {
    const std::optional<int> slot = DashboardSlots::slotOfPage(_pageIndex);
    // A page that is no slot compares as a default DashboardSlot, so only its index counts. For a
    // slot page, changing another slot leaves this one equal: the page stays with its state and
    // only the bar is redone.
    const DashboardSlot shown = slot ? _slots.at(static_cast<size_t>(*slot)) : DashboardSlot{};
    // Only the page shown is built, and only again when what it shows has changed.
    if (_page && _builtIndex == _pageIndex && _builtSlot == shown) return;
    if (_page) {
        // The old page may hold the widget whose event led here, so it is deleted later, from the
        // event loop. Until then it is out of the layout and hidden, so it does not show over the
        // new page.
        _pageArea->removeWidget(_page);
        _page->hide();
        _page->deleteLater();
    }
    // buildPage() does not return null, so the result can be used without a check.
    _page = buildPage(_pageIndex);
    _page->setParent(this);
    _pageArea->addWidget(_page);
    // setParent() hides a widget, so the new page has to be shown explicitly.
    _page->show();
    // Remembered together after the page is in place; the next showPage() compares against both to
    // decide whether it can keep the page.
    _builtIndex = _pageIndex;
    _builtSlot = shown;
}

// Three cases end in the empty page: a blank slot, a screen nobody could build, and an index that
// is neither the restaurant page nor a slot.
QWidget* DashboardScreen::buildPage(int index) {
    QWidget* page = nullptr;
    if (index == DashboardSlots::restaurantPage) {
        page = DashboardSlotScreens::buildRestaurantPanel();
    } else if (const std::optional<int> slot = DashboardSlots::slotOfPage(index)) {
        const DashboardSlot& shown = _slots.at(static_cast<size_t>(*slot));
        if (!shown.blank) page = DashboardSlotScreens::build(shown.id);
    }
    return page ? page : makeDashboardEmptyPage();
}

// The owner, or an unknown user, gets the button without a module check; an employee needs
// "restaurant_panel". This governs only the button in the bar, not what buildPage() makes.
bool DashboardScreen::showsRestaurantPanel() const {
    return !signedInAsEmployee(_options.auth) ||
           employeeMay(_options.auth, QStringLiteral("restaurant_panel"));
}

// slotIndex must be 0 to 2, since at() throws beyond the triple. The page number comes from
// pageOfSlot() because slot and page numbers are not the same thing.
void DashboardScreen::addSlotItem(int slotIndex) {
    const DashboardSlot& slot = _slots.at(static_cast<size_t>(slotIndex));
    const NavItemConfig config = NavItemConfig::getById(slot.id);
    const int page = DashboardSlots::pageOfSlot(slotIndex);
    // The selected state is fixed at creation; it follows the page because each setPage() rebuilds
    // the bar.
    auto* item = new BottomNavItemWidget(config.icon, config.imageAsset, config.label,
                                         _pageIndex == page, _bar);
    item->setObjectName(QStringLiteral("navSlot%1").arg(slotIndex));
    // The page number is captured, not the slot's content, so the click opens whatever the slot
    // holds at that time.
    connect(item, &QToolButton::clicked, this, [this, page] { setPage(page); });
    _barLayout->addWidget(item, 1);
}

void DashboardScreen::rebuildBar() {
    // The tapped item may be among them: it goes once its click has been handled.
    clearLayout(_barLayout, ClearedWidgets::takenOutAtOnce);
    addSlotItem(0);
    addSlotItem(1);
    if (showsRestaurantPanel()) {
        // The button has a fixed size, so a holder takes the equal share of the bar and centres
        // the button in it. Without the panel the bar has four equal columns, with it five.
        auto* holder = new QWidget(_bar);
        auto* centre = new QHBoxLayout(holder);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* restaurant = new BottomNavItemWidget(
            MaterialIcons::store, restaurantImage, QStringLiteral("Restaurante"),
            _pageIndex == DashboardSlots::restaurantPage, holder);
        restaurant->setObjectName(QStringLiteral("restaurantButton"));
        // Replaces the role the item's constructor has set, so it must come after construction.
        restaurant->setRole(QStringLiteral("restaurantNavButton"));
        restaurant->setFixedSize(restaurantButtonSide, restaurantButtonSide);
        connect(restaurant, &QToolButton::clicked, this,
                [this] { setPage(DashboardSlots::restaurantPage); });
        centre->addWidget(restaurant, 0, Qt::AlignCenter);
        _barLayout->addWidget(holder, 1);
    }
    addSlotItem(2);
    auto* menu = new BottomNavItemWidget(MaterialIcons::menu, std::nullopt, QStringLiteral("Menu"),
                                         _pageIndex == DashboardSlots::menuPage, _bar);
    menu->setObjectName(QStringLiteral("navMenu"));
    // A tap leaves the current page as it is; it only runs the callback, and does nothing when
    // none was given.
    connect(menu, &QToolButton::clicked, this, [this] {
        if (_options.openMenu) _options.openMenu();
    });
    _barLayout->addWidget(menu, 1);
}
