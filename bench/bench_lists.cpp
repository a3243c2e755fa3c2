// The product list on a catalogue of 1,200 products (and of 12,000, a chain's), in a 1366×768
// window: what opening it, one keystroke of its search, the switch between list and grid and a
// page of scrolling cost, each to the finished picture, beside the bare toolkit's list view of
// as many rows doing the same. The catalogue is loaded from the back-end double; the screen
// reads it from the controller as it does when opened a second time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>

#include <malloc.h>

#include "api/network_image_loader.h"
#include "catalogue_bench.h"
#include "common/widgets/entity_card_list.h"
#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_products_form.h"
#include "features/category/screens/category_products_screen.h"
#include "features/category/screens/category_routes.h"
#include "features/category/widgets/category_product_rows.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/widgets/order_view_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/produtos_screen.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "interface/category_directory.h"
#include "list_view_floor.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

using CatalogueBench::catalogue;
using CatalogueBench::frame;
using CatalogueBench::pictureFolder;
using CatalogueBench::typeSearchKeystrokes;
using CatalogueBench::windowSize;

// A field of /proc/self/status in kB; -1 when it cannot be read.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

RestaurantController& restaurant() {
    return Get::find<RestaurantController>();
}

RestaurantScreenDeps screenDeps() {
    RestaurantScreenDeps deps;
    deps.catalogue = &restaurant();
    deps.products = &Get::find<ProductCommandController>();
    deps.categories = &Get::find<CategoryDirectory>();
    deps.profile = Get::tryFind<ProfileController>();
    return deps;
}

std::unique_ptr<ProdutosScreen> openedScreen(bool grid) {
    auto screen = std::make_unique<ProdutosScreen>(false, screenDeps());
    screen->resize(windowSize);
    if (grid) screen->setGrid(true);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

void withGridAndSize(benchmark::internal::Benchmark* bench) {
    CatalogueBench::catalogueSizes(bench, true);
    bench->Unit(benchmark::kMillisecond);
}

void withSize(benchmark::internal::Benchmark* bench) {
    CatalogueBench::catalogueSizes(bench, false);
    bench->Unit(benchmark::kMillisecond);
}

// The floor: the catalogue's names in a bare list view, filtered by the same keystrokes.
void BM_ProductListFloorKeystroke(benchmark::State& state) {
    CatalogueBench::typeFloorKeystrokes(state, int(state.range(0)));
}
BENCHMARK(BM_ProductListFloorKeystroke)->Apply(withSize);

void BM_ProductListFloorScrollPage(benchmark::State& state) {
    catalogue(int(state.range(0)));
    ListViewFloor floor(int(restaurant().productList()->size()), windowSize);
    QPixmap target(windowSize);
    for (auto _ : state) floor.scrollPage(target);
}
BENCHMARK(BM_ProductListFloorScrollPage)->Apply(withSize);

void BM_ProductListOpen(benchmark::State& state) {
    catalogue(int(state.range(1)));
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = openedScreen(state.range(0) != 0);
        frame(*screen, target);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["products"] = double(restaurant().productList()->size());
}
BENCHMARK(BM_ProductListOpen)->Apply(withGridAndSize);

// Each keystroke paints the rows that remain.
void BM_ProductListSearchKeystroke(benchmark::State& state) {
    catalogue(int(state.range(1)));
    auto screen = openedScreen(state.range(0) != 0);
    typeSearchKeystrokes(state, *screen, QStringLiteral("produtosSearch"));
    state.counters["shown"] = double(screen->rows().rowCount());
}
BENCHMARK(BM_ProductListSearchKeystroke)->Apply(withGridAndSize);

void BM_ProductListGridToggle(benchmark::State& state) {
    catalogue();
    auto screen = openedScreen(false);
    QPixmap target(windowSize);
    bool grid = false;
    for (auto _ : state) {
        grid = !grid;
        screen->setGrid(grid);
        frame(*screen, target);
    }
}
BENCHMARK(BM_ProductListGridToggle)->Unit(benchmark::kMillisecond);

// A page down per iteration, back to the top after the end, the viewport painted each time.
void scrollPages(benchmark::State& state, QAbstractScrollArea& area) {
    QWidget* viewport = area.viewport();
    QPixmap target(viewport->size());
    QScrollBar* bar = area.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        viewport->render(&target);
    }
    state.counters["pages"] = double(bar->maximum()) / qMax(1, bar->pageStep());
}

void BM_ProductListScrollPage(benchmark::State& state) {
    catalogue(int(state.range(1)));
    auto screen = openedScreen(state.range(0) != 0);
    scrollPages(state, *screen->view());
}
BENCHMARK(BM_ProductListScrollPage)->Apply(withGridAndSize);

// The record lists (categories, add-ons and their groups, flavour groups, staff and roles) share
// one painted list of record cards; here with 1,200 records, a third of them with a picture, in a
// page that scrolls them as those screens do.
QList<EntityCardRow> recordRows(int count, const QString& word = QString()) {
    QList<EntityCardRow> rows;
    for (int i = 1; i <= count; ++i) {
        EntityCardRow row;
        row.key = QStringLiteral("record_%1").arg(i);
        row.title = (i % 4 == 0 ? QStringLiteral("Pizza ") : QStringLiteral("Bebida ")) +
                    QString::number(i);
        if (!word.isEmpty() && !row.title.contains(word, Qt::CaseInsensitive)) continue;
        row.subtitle = QStringLiteral("Id: %1").arg(i);
        if (i % 3 == 0)
            row.picture = catalogue().wiring.backend().baseUrl() + pictureFolder +
                          QStringLiteral("/%1.png").arg(i);
        else
            row.icon = MaterialIcons::category;
        row.trailing = EntityCardRow::Trailing{MaterialIcons::storefront,
                                               QStringLiteral("primaryIconButton"),
                                               QStringLiteral("Aparece pro cliente")};
        rows.append(std::move(row));
    }
    return rows;
}

struct RecordPage {
    QScrollArea page;
    EntityGridView* view = nullptr;

    RecordPage(QList<EntityCardRow> rows, bool grid) {
        QList<EntityCardCommands> commands(rows.size());
        for (EntityCardCommands& c : commands) c.onEdit = c.onDelete = [] {};
        EntityGridView::Options options;
        options.isGrid = grid;
        options.listSpacing = 10;
        options.growsWithContent = true;
        view = newEntityCardList(std::move(rows), std::move(commands), options);
        page.setWidgetResizable(true);
        page.setWidget(view);
        page.resize(windowSize);
        page.show();
        QCoreApplication::processEvents();
    }
};

void BM_RecordListOpen(benchmark::State& state) {
    catalogue();
    QPixmap target(windowSize);
    for (auto _ : state) {
        RecordPage records(recordRows(1200), state.range(0) != 0);
        frame(records.page, target);
    }
}
BENCHMARK(BM_RecordListOpen)->ArgName("grid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A search's keystroke on those screens: the rows the search keeps, given to the list.
void BM_RecordListSearchKeystroke(benchmark::State& state) {
    catalogue();
    RecordPage records(recordRows(1200), false);
    auto* model = static_cast<EntityCardModel*>(records.view->model());
    QPixmap target(windowSize);
    const QList<EntityCardRow> all = recordRows(1200);
    const QList<EntityCardRow> some = recordRows(1200, QStringLiteral("pizza"));
    bool filtered = false;
    for (auto _ : state) {
        filtered = !filtered;
        model->setRows(filtered ? some : all);
        frame(records.page, target);
    }
}
BENCHMARK(BM_RecordListSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_RecordListGridToggle(benchmark::State& state) {
    catalogue();
    RecordPage records(recordRows(1200), false);
    QPixmap target(windowSize);
    bool grid = false;
    for (auto _ : state) {
        grid = !grid;
        records.view->setGrid(grid);
        frame(records.page, target);
    }
}
BENCHMARK(BM_RecordListGridToggle)->Unit(benchmark::kMillisecond);

void BM_RecordListScrollPage(benchmark::State& state) {
    catalogue();
    RecordPage records(recordRows(1200), state.range(0) != 0);
    scrollPages(state, records.page);
}
BENCHMARK(BM_RecordListScrollPage)->ArgName("grid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The order history with 500 past orders, as it stands once its 50 pages have been scrolled
// through: the list opened over them (to its first frame) and a page of scrolling.
const QString completedOrdersPath = QStringLiteral("/api/v1/vendor/completed-orders");
constexpr int historyOrders = 500;
constexpr int historyPage = 10;

Json pastOrder(int id) {
    static const char* const kinds[] = {"delivery", "take_away", "dine_in", "pos"};
    static const char* const statuses[] = {"delivered", "canceled", "refunded", "finalized"};
    return {{"id", 5000 + id},
            {"order_amount", 25.0 + double(id % 70)},
            {"order_status", statuses[id % 4]},
            {"order_type", kinds[id % 4]},
            {"table_number", 1 + id % 30},
            {"payment_method", "cash_on_delivery"},
            {"payment_status", "paid"},
            {"created_at", "2024-05-10 19:02:00"},
            {"details_count", 1 + id % 5}};
}

QString queryValue(const QString& query, const QString& name) {
    for (const QString& pair : query.split(QLatin1Char('&')))
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    return {};
}

// The controller holding the history's first `pages` pages, fetched from the double.
OrderController& historyOf(int pages) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerAuth();
        registerOrder();
        catalogue().wiring.backend().on(
            "GET", completedOrdersPath, [](const RecordedRequest& r) {
                const int offset = queryValue(r.query, QStringLiteral("offset")).toInt();
                Json orders = Json::array();
                for (int i = (offset - 1) * historyPage;
                     i < offset * historyPage && i < historyOrders; ++i)
                    orders.push_back(pastOrder(i));
                return ScriptedResponse::json(200, {{"total_size", historyOrders},
                                                    {"limit", std::to_string(historyPage)},
                                                    {"offset", std::to_string(offset)},
                                                    {"orders", orders}});
            });
    }
    auto& orders = Get::find<OrderController>();
    awaitTask(orders.getPaginatedOrders(1, true));
    for (int page = 2; page <= pages; ++page) awaitTask(orders.getPaginatedOrders(page, false));
    return orders;
}

std::unique_ptr<OrderViewWidget> openedHistory(OrderController& orders) {
    auto view = std::make_unique<OrderViewWidget>(orders);
    // The paging stands where the scroll through every page left it.
    orders.setHistoryOffset(historyOrders / historyPage);
    view->resize(windowSize);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

void BM_OrderHistoryOpen(benchmark::State& state) {
    catalogue();
    OrderController& orders = historyOf(historyOrders / historyPage);
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto view = openedHistory(orders);
        frame(*view, target);
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["orders"] = double(orders.historyOrders()->size());
}
BENCHMARK(BM_OrderHistoryOpen)->Unit(benchmark::kMillisecond);

void BM_OrderHistoryScrollPage(benchmark::State& state) {
    catalogue();
    OrderController& orders = historyOf(historyOrders / historyPage);
    auto view = openedHistory(orders);
    scrollPages(state, *view->scrollArea());
}
BENCHMARK(BM_OrderHistoryScrollPage)->Unit(benchmark::kMillisecond);

// A category's product checklist over the 1,200 products: opening it (to the first frame with
// its rows), one keystroke of its search, and a page of scrolling.
std::unique_ptr<CategoryProductsScreen> openedChecklist() {
    CategoryModel pizzas;
    pizzas.id = 1;
    pizzas.name = QStringLiteral("Pizzas");
    auto screen =
        std::make_unique<CategoryProductsScreen>(pizzas, std::nullopt, categoryScreenDeps());
    screen->resize(windowSize);
    screen->show();
    QDeadlineTimer wait(5000);
    while (!screen->form().isLoaded() && !wait.hasExpired()) QCoreApplication::processEvents();
    return screen;
}

void BM_CategoryProductsOpen(benchmark::State& state) {
    catalogue();
    // The categories' tree once, as the category screen has it before it offers this page.
    awaitTask(
        CategoryProductsForm::carregar(&restaurant(), &Get::find<CategoryController>(), false));
    QPixmap target(windowSize);
    int rows = 0;
    for (auto _ : state) {
        auto screen = openedChecklist();
        frame(*screen, target);
        rows = screen->rows().rowCount();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CategoryProductsOpen)->Unit(benchmark::kMillisecond);

void BM_CategoryProductsSearchKeystroke(benchmark::State& state) {
    catalogue();
    auto screen = openedChecklist();
    typeSearchKeystrokes(state, *screen, QStringLiteral("productSearchInput"));
}
BENCHMARK(BM_CategoryProductsSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CategoryProductsScrollPage(benchmark::State& state) {
    catalogue();
    auto screen = openedChecklist();
    scrollPages(state, *screen->list());
}
BENCHMARK(BM_CategoryProductsScrollPage)->Unit(benchmark::kMillisecond);

// What the list holds while open and gives back when it closes, in kB of resident memory: before
// it opens, once every card has been on screen in both forms with its picture, and after it has
// gone (also after the allocator has handed its free pages back). One pass: not a timing.
void BM_ProductListMemory(benchmark::State& state) {
    catalogue();
    qint64 before = 0, open = 0, after = 0, trimmed = 0;
    double closeMs = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        malloc_trim(0);
        before = statusKb("VmRSS:");
        {
            auto screen = openedScreen(false);
            QPixmap target(windowSize);
            for (bool grid : {false, true}) {
                screen->setGrid(grid);
                QScrollBar* bar = screen->view()->verticalScrollBar();
                for (int at = 0;; at += bar->pageStep()) {
                    bar->setValue(at);
                    frame(*screen, target);
                    // The pictures of the page arrive before the next one is shown.
                    QDeadlineTimer wait(2000);
                    while (Get::find<NetworkImageLoader>().requestsRunning() > 0 && !wait.hasExpired())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                    if (at >= bar->maximum()) break;
                }
            }
            open = statusKb("VmRSS:");
        }
        // What the window runs once the page has gone: the deferred deletes, then what they left
        // queued.
        QElapsedTimer closing;
        closing.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        closeMs = double(closing.nsecsElapsed()) / 1e6;
        // The allocator's trim runs beside the window's thread; its end is waited for here.
        QThreadPool::globalInstance()->waitForDone();
        after = statusKb("VmRSS:");
        malloc_trim(0);
        trimmed = statusKb("VmRSS:");
    }
    state.counters["beforeKb"] = double(before);
    state.counters["openKb"] = double(open);
    state.counters["afterKb"] = double(after);
    state.counters["afterTrimKb"] = double(trimmed);
    // The page's end: the screen's and its pictures' release, the allocator's trim after.
    state.counters["closeMs"] = closeMs;
    state.counters["picturesAsked"] = Get::find<NetworkImageLoader>().requestsSent();
    state.counters["pictureCacheKb"] = double(Get::find<NetworkImageLoader>().cachedBytes() / 1024);
}
BENCHMARK(BM_ProductListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return CatalogueBench::runCatalogueBenchmarks(argc, argv, [] {
        registerProfile();
        registerSplash();
        registerCategory();
        registerRestaurant();
    });
}
