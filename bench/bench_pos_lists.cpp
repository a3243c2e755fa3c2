// The table order screen on a catalogue of 1,200 products, in a 1366×768 window: opening it to
// its first frame with the first page of products drawn, and one keystroke of its search.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include "api/network_image_loader.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/pos_routes.h"
#include "features/pos/screens/table_order_screen.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

const QSize windowSize(1366, 768);
const QString pictureFolder = QStringLiteral("/storage/app/public/product");

QByteArray productPhoto() {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0x43, 0x15));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The wiring against the double with the whole catalogue loaded into the controller.
struct Catalogue {
    WiringFixture wiring;

    Catalogue() {
        registerAuth();
        registerProfile();
        registerSplash();
        registerCategory();
        registerTable();
        registerRestaurant();
        registerPos();
        ProgramAssets::installTexts();
        ConfigModel config;
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        BaseUrls urls;
        urls.productImageUrl = wiring.backend().baseUrl() + pictureFolder;
        config.baseUrls = urls;
        Get::find<SplashController>().setConfigModel(config);
        Get::putNew<NetworkImageLoader>();
        const QByteArray photo = productPhoto();
        wiring.backend().onPrefix("GET", pictureFolder, [photo](const RecordedRequest&) {
            return ScriptedResponse::text(200, photo, "image/png");
        });
        const Json products = CatalogueFixture::products();
        wiring.backend().respond(
            "GET", AppConstants::productListUri,
            ScriptedResponse::json(200, CatalogueFixture::page(products, 1, int(products.size()),
                                                               QStringLiteral("all"))));
        awaitTask(Get::find<RestaurantController>().loadAllProducts(true));
    }
};

Catalogue* loadedCatalogue = nullptr;

void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<TableOrderScreen> openedScreen() {
    auto screen = std::make_unique<TableOrderScreen>(tableOrderScreenDependencies(),
                                                     RestaurantTableModel::freeTable(12));
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

void BM_TableOrderOpen(benchmark::State& state) {
    QPixmap target(windowSize);
    int shown = 0;
    for (auto _ : state) {
        auto screen = openedScreen();
        frame(*screen, target);
        shown = screen->shownProducts();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["products"] = double(Get::find<RestaurantController>().productList()->size());
    state.counters["drawn"] = double(shown);
}
BENCHMARK(BM_TableOrderOpen)->Unit(benchmark::kMillisecond);

// One more letter of "pizza", then back to none, in turn: each keystroke filters the 1,200
// products and draws the first page of what remains.
void BM_TableOrderSearchKeystroke(benchmark::State& state) {
    auto screen = openedScreen();
    QPixmap target(windowSize);
    auto* search = screen->findChild<QLineEdit*>(QStringLiteral("tableOrderSearch"));
    const QString word = QStringLiteral("pizza");
    int typed = 0;
    for (auto _ : state) {
        typed = (typed + 1) % (int(word.size()) + 1);
        search->setText(word.left(typed));
        frame(*screen, target);
    }
    state.counters["matching"] = double(screen->matchingProducts());
}
BENCHMARK(BM_TableOrderSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const ScreenBenchEnvironment screens(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Catalogue loaded;
        loadedCatalogue = &loaded;
        benchmark::RunSpecifiedBenchmarks();
        QDeadlineTimer wait(10'000);
        while (Get::find<NetworkImageLoader>().requestsRunning() > 0 && !wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        loadedCatalogue = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
