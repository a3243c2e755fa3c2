#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "features/dashboard/controllers/dashboard_refresh_loop.h"
#include "features/dashboard/helpers/dashboard_slots.h"

class AuthController;
class BottomNavItemWidget;
class NavCustomizationController;
class PayoutMethodCheck;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

struct DashboardScreenOptions final {
    DashboardRefreshOptions refresh;
    // The owners of the refresh loop's steps; the program's container by default.
    RefreshOperations operations = &DashboardRefreshLoop::fromContainer;
    // What the bar's "Menu" does: the main menu sheet. Nothing without one.
    std::function<void()> openMenu;
    // Who is signed in: an employee's modules decide the slots and the restaurant panel; with
    // nobody known the bar is the owner's.
    AuthController* auth = nullptr;
    // Started once when the dashboard opens, after the opening loads; none without a wallet.
    PayoutMethodCheck* payoutCheck = nullptr;
};

// The program's main screen: one page at a time above a bottom bar of the three slots this PC
// chose, the restaurant panel's round button and "Menu"; and the refresh loop, which lives as
// long as the screen. The bar follows the slot controller; a back action never closes the screen.
class DashboardScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardScreen)

public:
    // pageIndex 0 to 4; anything else opens page 0.
    DashboardScreen(int pageIndex, NavCustomizationController& navigation,
                    DashboardScreenOptions options = {}, QWidget* parent = nullptr);
    ~DashboardScreen() override;

    int pageIndex() const { return _pageIndex; }
    // The slot id of the page shown, "restaurant" for pages 2 and 4.
    const QString& currentTabId() const { return _currentTabId; }
    const DashboardSlotTriple& slots() const { return _slots; }
    QWidget* currentPage() const { return _page; }
    DashboardRefreshLoop& refreshLoop() { return *_loop; }

    // Shows page `index` at once.
    void setPage(int index);
    // Another page than 0 goes back to page 0; page 0 stays, with the reminder of how to leave.
    void backAction();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void rebuildBar();
    void showPage();
    QWidget* buildPage(int index);
    bool showsRestaurantPanel() const;
    void addSlotItem(int slotIndex);

    NavCustomizationController& _navigation;
    DashboardScreenOptions _options;
    int _pageIndex = 0;
    DashboardSlotTriple _slots;
    QString _currentTabId = QStringLiteral("home");
    // What the shown page was built for: its index and, for a slot page, the slot it shows.
    int _builtIndex = -1;
    DashboardSlot _builtSlot;
    QPointer<QWidget> _page;
    QVBoxLayout* _pageArea = nullptr;
    QWidget* _bar = nullptr;
    QHBoxLayout* _barLayout = nullptr;
    std::unique_ptr<DashboardRefreshLoop> _loop;
};
