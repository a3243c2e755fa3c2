#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "api/api_client.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/repositories/table_repository.h"
#include "helper/runtime/detached_task.h"
#include "support/api_fixture.h"
#include "support/backend_double.h"
#include "support/event_loop.h"
#include "support/fake_secret_store.h"
#include "support/table_floor_double.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

// What the floor's tests share: the back end's floor served by one double, and PCs of the
// restaurant, each with its own store, client, repository and controller.
namespace TableTestSupport {

// The back end all PCs of the test reach.
struct FloorServer final {
    BackendDouble backend;
    bool ready = false;
    FloorServer() {
        ready = backend.listen();
        TableFloorDouble::install(backend);
    }
};

// One PC: its own settings file and client, signed in with its own token.
class FloorPc final {
public:
    explicit FloorPc(BackendDouble& backend, const QString& token = QStringLiteral("pc-1"),
                     ApiClientOptions options = ApiFixture::fastOptions(),
                     TableControllerOptions floorOptions = {})
        : _store(_dir.filePath(QStringLiteral("settings.ini"))),
          _backend(backend),
          _options(options),
          _floorOptions(std::move(floorOptions)) {
        _secrets.values.insert(AppConstants::tokenKey, token);
        start();
    }
    // The program closed and started again on the store it kept.
    void restart() {
        settle();
        controller.reset();
        _repository.reset();
        _client.reset();
        start();
    }
    ~FloorPc() {
        settle();
        controller.reset();
    }
    FloorPc(const FloorPc&) = delete;
    FloorPc& operator=(const FloorPc&) = delete;

    // Waits until no push, load or detached step of this test runs any more.
    bool settle(int timeoutMs = TestWaits::limitMs) {
        if (!EventLoop::waitUntil(
                [this] {
                    return detachedTasksRunning() == 0 && _client->requestsRunning() == 0 &&
                           _client->requestsWaiting() == 0;
                },
                timeoutMs))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    PreferencesStore& store() { return _store; }
    ApiClient& client() { return *_client; }
    TableRepository& repository() { return *_repository; }
    Json stored(const QString& name) const {
        const std::optional<QString> text = _store.getString(controller->restaurantPrefix() + name);
        return text ? Json::parse(text->toStdString()) : Json();
    }

    std::optional<qint64> restaurantId = TableFloorDouble::defaultRestaurantId;
    std::optional<qint64> employeeRestaurantId;
    bool cashRegisterOpen = true;
    // What the floor prints through; none prints nothing.
    TablePrinting* printing = nullptr;
    std::unique_ptr<TableController> controller;

private:
    void start() {
        _client = std::make_unique<ApiClient>(_backend.baseUrl(), _store, &_secrets, _options);
        _repository = std::make_unique<TableRepository>(*_client, _store);
        TableControllerDeps deps;
        deps.profileRestaurantId = [this] { return restaurantId; };
        deps.employeeRestaurantId = [this] { return employeeRestaurantId; };
        deps.cashRegisterOpen = [this] { return cashRegisterOpen; };
        deps.printing = [this] { return printing; };
        controller = std::make_unique<TableController>(*_repository, std::move(deps), _floorOptions);
    }

    QTemporaryDir _dir;
    PreferencesStore _store;
    BackendDouble& _backend;
    ApiClientOptions _options;
    TableControllerOptions _floorOptions;
    FakeSecretStore _secrets;
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<TableRepository> _repository;
};

// A line of one placement.
inline std::shared_ptr<TableOrderItem> line(qint64 productId, qint64 quantity, double price,
                                            const TableMoment& at,
                                            const QString& note = QString()) {
    auto item = std::make_shared<TableOrderItem>();
    item->productId = productId;
    item->productName = QStringLiteral("Produto %1").arg(productId);
    item->quantity = quantity;
    item->price = price;
    item->discountedPrice = price;
    item->note = note;
    item->addedAt = at;
    return item;
}

// An order of the given lines, its totals worked out as the order taking does.
inline std::shared_ptr<TableOrderData> order(qint64 tableNumber,
                                             QList<std::shared_ptr<TableOrderItem>> items,
                                             const QString& note = QString()) {
    auto o = std::make_shared<TableOrderData>();
    o->tableNumber = tableNumber;
    o->items = std::move(items);
    o->orderNote = note;
    TableController::recalculateOrderTotals(*o);
    return o;
}

// A moment of a placement, some seconds after a fixed one.
inline TableMoment placedAt(int seconds) {
    return TableMoment::of(QDateTime(QDate(2026, 3, 17), QTime(20, 0)).addSecs(seconds));
}

// The floor document of `count` free tables, enabled.
inline Json floorOfTables(qint64 count) {
    Json tables = Json::array();
    for (qint64 n = 1; n <= count; ++n)
        tables.push_back(RestaurantTableModel::freeTable(n).toJson());
    return {{"tables_enabled", true},
            {"table_count", count},
            {"tables_data", tables},
            {"table_fees", Json::array()}};
}

// "product x quantity" of every line of a table's order, in order.
inline QStringList linesOf(const TableController::TablePtr& table) {
    QStringList out;
    if (!table || !table->currentOrder) return out;
    for (const auto& item : table->currentOrder->items)
        out.append(QStringLiteral("%1x%2").arg(item->productId).arg(item->quantity));
    return out;
}

// The same, of a table in a pushed or served document.
inline QStringList linesOf(const Json& document, qint64 tableId) {
    QStringList out;
    for (const Json& table : document["tables_data"]) {
        if (table["id"] != tableId || table["current_order"].is_null()) continue;
        for (const Json& item : table["current_order"]["items"])
            out.append(QStringLiteral("%1x%2")
                           .arg(item["product_id"].get<qint64>())
                           .arg(item["quantity"].get<qint64>()));
    }
    return out;
}

}  // namespace TableTestSupport
