#pragma once

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <functional>

#include "api/network_image_loader.h"
#include "bench_main.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "list_view_floor.h"
#include "screen_bench_environment.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

// The set-up of the benchmarks of screens over the whole catalogue: a 1366×768 window, the
// wiring against the double with the catalogue's 1,200 products loaded into the controller, and
// their photos served from the double.
namespace CatalogueBench {

inline const QSize windowSize(1366, 768);
inline const QString pictureFolder = QStringLiteral("/storage/app/public/product");

// A product photo as the double sends them: 96 pixels square, a few KB of PNG.
inline QByteArray productPhoto() {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0x43, 0x15));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the window does between an event and the frame: the layouts asked for, then the picture.
inline void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One more letter of "pizza", then back to none, in turn, in the screen's search field: each
// keystroke filters the 1,200 products and draws what remains.
inline void typeSearchKeystrokes(benchmark::State& state, QWidget& screen,
                                 const QString& searchName) {
    QPixmap target(windowSize);
    auto* search = screen.findChild<QLineEdit*>(searchName);
    const QString word = QStringLiteral("pizza");
    int typed = 0;
    for (auto _ : state) {
        typed = (typed + 1) % (int(word.size()) + 1);
        search->setText(word.left(typed));
        frame(screen, target);
    }
}

// The wiring against the double with the features the benchmarked screens need and the whole
// catalogue loaded into the controller.
struct Catalogue {
    WiringFixture wiring;

    explicit Catalogue(const std::function<void()>& registerFeatures) {
        registerFeatures();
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
        load(CatalogueFixture::defaultCount);
    }

    // The controller's catalogue made `count` products, read again from the double.
    void load(int count) {
        const Json products = CatalogueFixture::products(count);
        wiring.backend().respond(
            "GET", AppConstants::productListUri,
            ScriptedResponse::json(200, CatalogueFixture::page(products, 1, int(products.size()),
                                                               QStringLiteral("all"))));
        awaitTask(Get::find<RestaurantController>().loadAllProducts(true));
        size = count;
    }

    int size = 0;
    // The pictures still on their way arrive before the double and the client go.
    ~Catalogue() {
        QDeadlineTimer wait(10'000);
        while (Get::find<NetworkImageLoader>().requestsRunning() > 0 && !wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

inline Catalogue* loaded = nullptr;

// The catalogue the running benchmarks work on, with `count` products (a restaurant's, or ten
// times as many for a chain's).
inline Catalogue& catalogue(int count = CatalogueFixture::defaultCount) {
    if (loaded->size != count) loaded->load(count);
    return *loaded;
}

// The catalogue sizes a benchmark runs at: a restaurant's and ten times it.
inline void catalogueSizes(benchmark::internal::Benchmark* bench, bool withGrid) {
    if (withGrid) {
        bench->ArgNames({"grid", "products"});
        for (int grid : {0, 1})
            for (int count : {CatalogueFixture::defaultCount, 10 * CatalogueFixture::defaultCount})
                bench->Args({grid, count});
    } else {
        bench->ArgName("products");
        for (int count : {CatalogueFixture::defaultCount, 10 * CatalogueFixture::defaultCount})
            bench->Arg(count);
    }
}

// The floor of a keystroke: the catalogue's names in a bare list view of the window's size,
// filtered by the same keystrokes as the screens' search and drawn.
inline void typeFloorKeystrokes(benchmark::State& state, int count) {
    catalogue(count);
    const auto products = Get::find<RestaurantController>().productList();
    ListViewFloor floor(int(products->size()), windowSize);
    QStringList names;
    names.reserve(products->size());
    for (const Product& product : *products) names.append(product.name.value_or(QString()));
    floor.setTexts(names);
    QPixmap target(windowSize);
    const QString word = QStringLiteral("pizza");
    int typed = 0;
    for (auto _ : state) {
        typed = (typed + 1) % (int(word.size()) + 1);
        floor.filter(word.left(typed), target);
    }
}

// The whole main of such a program: the screens' application, then the catalogue, held while
// the benchmarks run.
inline int runCatalogueBenchmarks(int& argc, char** argv,
                                  const std::function<void()>& registerFeatures) {
    const ScreenBenchEnvironment screens(argc, argv);
    Catalogue held(registerFeatures);
    loaded = &held;
    const int code = runBenchmarks(argc, argv);
    loaded = nullptr;
    return code;
}

}  // namespace CatalogueBench
