// The tables floor with 200 tables, half of them with an open order: what the floor costs to
// redraw after a refresh from the back end changed one table (another PC wrote a note on it), and
// after a cached paid amount changed one tile. The refresh itself (request, JSON, merge) is not
// counted: it is measured by bench_table_floor. Counted are the floor's redraw from the
// controller and the whole picture painted, as the window would paint it.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "bench_main.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/repositories/table_repository.h"
#include "features/table/screens/tables_screen.h"
#include "screen_bench_environment.h"
#include "support/api_fixture.h"
#include "support/backend_double.h"
#include "support/fake_secret_store.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace {

constexpr int floorTableCount = 200;

Json tableJson(int number, int noteVersion) {
    Json table = RestaurantTableModel::freeTable(number).toJson();
    if (number % 2 == 0) {
        TableOrderData order;
        order.tableNumber = number;
        order.createdAt = TableMoment::of(QDateTime(QDate(2024, 5, 10), QTime(19, number % 60)));
        for (int i = 0; i < 4; ++i) {
            auto line = std::make_shared<TableOrderItem>();
            line->productId = 10 + i;
            line->productName = QStringLiteral("Produto %1").arg(i);
            line->quantity = 1 + i;
            line->price = line->discountedPrice = 12.5 + i;
            order.items.append(line);
        }
        order.subtotal = order.total = 95;
        table["current_order"] = order.toJson();
        table["status"] = number % 6 == 0 ? "awaiting_payment" : "occupied";
        table["order_id"] = 5000 + number;
    }
    if (number == 7) table["table_note"] = "Nota " + std::to_string(noteVersion);
    return table;
}

Json floorDocument(int noteVersion) {
    Json tables = Json::array();
    for (int n = 1; n <= floorTableCount; ++n) tables.push_back(tableJson(n, noteVersion));
    return Json{{"tables_enabled", true},
                {"table_count", floorTableCount},
                {"tables_data", tables},
                {"table_fees", Json::array()}};
}

struct FloorBench {
    BackendDouble backend;
    QTemporaryDir dir;
    PreferencesStore store{dir.filePath(QStringLiteral("settings.ini"))};
    FakeSecretStore secrets;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<TableRepository> repository;
    std::unique_ptr<TableController> tables;
    std::unique_ptr<TablesScreen> screen;
    QPixmap target{1280, 800};
    int noteVersion = 0;

    FloorBench() {
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(20, 30)));
        backend.listen();
        TableFloorDouble::install(backend);
        TableFloorDouble::setFloor(backend, TableFloorDouble::defaultRestaurantId,
                                   floorDocument(noteVersion));
        secrets.values.insert(AppConstants::tokenKey, QStringLiteral("bench"));
        client = std::make_unique<ApiClient>(backend.baseUrl(), store, &secrets,
                                             ApiFixture::fastOptions());
        repository = std::make_unique<TableRepository>(*client, store);
        TableControllerDeps deps;
        deps.profileRestaurantId = [] { return TableFloorDouble::defaultRestaurantId; };
        deps.employeeRestaurantId = [] { return std::optional<qint64>(); };
        deps.cashRegisterOpen = [] { return true; };
        tables = std::make_unique<TableController>(*repository, std::move(deps));
        awaitTask(ended(tables->loadTablesForCurrentRestaurant()));
        TablesScreenDeps screenDeps;
        screenDeps.tables = tables.get();
        screen = std::make_unique<TablesScreen>(screenDeps, true);
        screen->resize(target.size());
        screen->show();
        QCoreApplication::processEvents();
        redraw();
    }
    ~FloorBench() {
        screen.reset();
        Clock::reset();
    }

    // What one notification of the floor costs: the redraw and the picture.
    void redraw() {
        screen->refresh();
        screen->render(&target);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Another PC changed one table: the floor is reloaded from the back end.
    void refreshWithOneTableChanged() {
        TableFloorDouble::setFloor(backend, TableFloorDouble::defaultRestaurantId,
                                   floorDocument(++noteVersion));
        awaitTask(ended(tables->loadTablesForCurrentRestaurant()));
    }
};

void BM_FloorRedrawAfterARefresh(benchmark::State& state) {
    FloorBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.refreshWithOneTableChanged();
        state.ResumeTiming();
        bench.redraw();
    }
    state.counters["tiles"] = double(bench.screen->tiles().size());
}
BENCHMARK(BM_FloorRedrawAfterARefresh)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_FloorRedrawAfterAPaidAmount(benchmark::State& state) {
    FloorBench bench;
    double paid = 1;
    for (auto _ : state) {
        bench.tables->setPartialPaid(5002, paid += 1);
        bench.redraw();
    }
}
BENCHMARK(BM_FloorRedrawAfterAPaidAmount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv);
}
