#pragma once

#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include <memory>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/helpers/authorization_prompt.h"
#include "features/auth/auth_registration.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_order_taking.h"
#include "features/table/controllers/table_reprint_prompt.h"
#include "features/table/screens/table_routes.h"
#include "features/table/screens/tables_screen.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "interface/table_printing.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_table_printing.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

// What the floor's screen tests share: the real wiring of the floor against the double, a real
// navigator in a shown window for the sheets, and recording stand-ins for the neighbours the
// floor reaches through its seams (order taking, printing, the supervisor).
namespace FloorScreenFixture {

class ScriptedSupervisor final : public AuthorizationPrompt {
public:
    QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) override {
        asked.append(actionKey);
        std::optional<VerifiedAccount> result = answer;
        co_return result;
    }
    std::optional<VerifiedAccount> answer;
    QStringList asked;
};

class RecordingOrderTaking final : public TableOrderTaking {
public:
    void openTableOrder(const RestaurantTableModel& table) override { opened.append(table.id); }
    QCoro::Task<std::optional<double>> partialPaidTotal(qint64 orderId) override {
        asked.append(orderId);
        co_return paid;
    }
    QList<qint64> opened;
    QList<qint64> asked;
    std::optional<double> paid;
};

class ScriptedReprintPrompt final : public TableReprintPrompt {
public:
    QCoro::Task<std::optional<ReprintTarget>> askReprintTarget() override {
        ++asked;
        co_return answer;
    }
    std::optional<ReprintTarget> answer;
    int asked = 0;
};

// One floor: the wiring, the fakes lent to the container, the navigator's window and the screen.
class Floor final {
public:
    explicit Floor(const QString& userType = QStringLiteral("vendor"),
                   const QString& modules = QString(), QSize window = QSize(1100, 760)) {
        wiring = std::make_unique<WiringFixture>();
        wiring->signIn(QStringLiteral("token-floor"), userType);
        if (!modules.isEmpty())
            wiring->store().setString(AppConstants::employeeModulesKey, modules);
        TableFloorDouble::install(wiring->backend());
        // The back end takes the floor's cancellations and moves unless a case says otherwise.
        wiring->backend().respond("POST", AppConstants::cancelTableUri,
                                  ScriptedResponse::json(200, {{"message", "ok"}}));
        wiring->backend().respond("POST", AppConstants::transferTableUri,
                                  ScriptedResponse::json(200, {{"message", "ok"}}));
        Get::putNew<ThemeController>(wiring->store());
        applyApplicationTheme(Get::find<ThemeController>().theme());
        registerAuth();
        registerAccessControl();
        registerTable();
        Get::createStartObjects();
        leases.push_back(std::make_unique<Get::Lease>(Get::lend<AuthorizationPrompt>(supervisor)));
        leases.push_back(std::make_unique<Get::Lease>(Get::lend<TableOrderTaking>(orderTaking)));
        leases.push_back(std::make_unique<Get::Lease>(Get::lend<TablePrinting>(printing)));
        leases.push_back(std::make_unique<Get::Lease>(Get::lend<TableReprintPrompt>(reprint)));
        hosted = std::make_unique<HostedNavigator>(window);
    }
    ~Floor() {
        screen.reset();
        hosted.reset();
        leases.clear();
        wiring.reset();
        Get::reset();
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    bool ready() const { return wiring->ready() && hosted->exposed(); }
    TableController& tables() { return Get::find<TableController>(); }
    NavigatorHostWidget& host() { return hosted->host(); }

    // Tables 1 to `count`, switched on, loaded as the program loads them.
    bool open(int count = 12) {
        if (!awaitTask(ended(tables().loadTablesForCurrentRestaurant()))) return false;
        if (!awaitTask(ended(tables().toggleTablesEnabled(true)))) return false;
        awaitTask(tables().addTableRange(1, count));
        return settle();
    }
    // An order of `lines` lines on a table, known to the back end as `orderId` when given.
    void order(qint64 tableId, int lines = 2, std::optional<qint64> orderId = std::nullopt) {
        auto data = std::make_shared<TableOrderData>();
        data->tableNumber = tableId;
        for (int i = 0; i < lines; ++i) {
            auto line = std::make_shared<TableOrderItem>();
            line->productId = 100 + i;
            line->productName = i == 0 ? QStringLiteral("Pizza Calabresa")
                                       : QStringLiteral("Refrigerante %1").arg(i);
            line->quantity = i + 1;
            line->price = 20 + i;
            line->discountedPrice = 20 + i;
            data->items.append(line);
        }
        TableController::recalculateOrderTotals(*data);
        awaitTask(ended(tables().addTableOrder(tableId, data)));
        if (orderId) tables().confirmOrderCreated(tableId, *orderId);
    }
    TablesScreen& show(bool embedded = false, QSize size = QSize(1000, 700)) {
        screen = std::make_unique<TablesScreen>(tablesScreenDeps(), embedded);
        screen->resize(size);
        screen->show();
        screen->refresh();
        return *screen;
    }
    // Closes every sheet and dialog still open, so the flows that wait on them end.
    bool closeAll() {
        hosted->navigator().offAllNamed(RouteHelper::initial);
        settle();
        return wiring->settle();
    }
    // Lets what was started run until the client is quiet and the floor has pushed what it holds.
    // The flows that wait on an open sheet go on waiting: only closeAll ends them.
    bool settle() {
        for (int round = 0; round < 3; ++round) {
            if (!EventLoop::waitUntil([this] {
                    return wiring->client().requestsRunning() == 0 &&
                           wiring->client().requestsWaiting() == 0;
                }))
                return false;
            // A push pauses before its confirming read with the client idle; what that read and
            // any push after it change reaches the open sheets, whose rebuild must come before a
            // case looks at them.
            if (!startTask(tables().waitForPendingPush()).wait()) return false;
            EventLoop::runQueued();
            QCoreApplication::processEvents();
        }
        if (screen) screen->refresh();
        return true;
    }
    // The view on top of the navigator (sheets and dialogs), by its object name, or null.
    QWidget* topView() const { return hosted->topView(); }
    QString topName() const { return topView() ? topView()->objectName() : QString(); }
    template <class T = QWidget>
    T* inTop(const char* name) const {
        return topView() ? topView()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QStringList toasts() const {
        QStringList out;
        for (const AppSnackbarRequest& r : wiring->snackbars().app) out.append(r.message);
        return out;
    }
    static void click(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Clicks and lets the flow that the click started run to its next wait.
    void press(QWidget* w) {
        click(w);
        settle();
    }

    std::unique_ptr<WiringFixture> wiring;
    ScriptedSupervisor supervisor;
    RecordingOrderTaking orderTaking;
    RecordingTablePrinting printing;
    ScriptedReprintPrompt reprint;
    std::vector<std::unique_ptr<Get::Lease>> leases;
    std::unique_ptr<HostedNavigator> hosted;
    std::unique_ptr<TablesScreen> screen;
};

inline VerifiedAccount supervisorAccount() {
    VerifiedAccount account;
    account.id = 1;
    account.type = QStringLiteral("vendor");
    return account;
}

}  // namespace FloorScreenFixture
