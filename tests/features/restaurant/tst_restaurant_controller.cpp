/*
 * Drives the product list and the commands on single products against a scripted backend, checking
 * the list, the flags, the snackbars and the requests that went out. init() builds a new wiring
 * for each case, and the list endpoint's handler reads the fixture members when a request arrives,
 * so a case steers later answers just by changing those members. To put overlapping loads in a
 * chosen order, a case has answers held, starts the calls as tasks, waits until the backend holds
 * the answers and then releases them one by one. cleanup() lets outstanding work settle before the
 * wiring is destroyed.
 */
#include <QtTest>

#include <QSet>
#include <QUrlQuery>

#include "api/api_checker.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/product_form_registration.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "support/answer_bodies.h"
#include "support/catalogue_fixture.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"

namespace RestaurantControllerTest {

namespace {

const QString deletePath = QStringLiteral("/api/v1/vendor/product/delete");
const QString statusPath = QStringLiteral("/api/v1/vendor/product/status");
const QString recommendedPath = QStringLiteral("/api/v1/vendor/product/recommended");
const QString multiSaborPath = QStringLiteral("/api/v1/vendor/multi-sabor-product");
const QString multiSaborUpdatePath = QStringLiteral("/api/v1/vendor/multi-sabor-product/update");

// A key that the request lacks gives an empty string, which toInt() in the list handler turns into
// 0 instead of an error.
QString queryItem(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key));
}

// The pages asked for, in order, as "offset/limit/type".
QStringList pagesAsked(const BackendDouble& backend) {
    QStringList out;
    for (const RecordedRequest& r : backend.requestsTo(listPath)) {
        // The limit is part of the text because it tells the loads apart: offset=2, limit=100,
        // type=all becomes "2/100/all" for a screen page, while the full load's second page reads
        // "2/500/all".
        out.append(queryItem(r, "offset") + u'/' + queryItem(r, "limit") + u'/' +
                   queryItem(r, "type"));
    }
    return out;
}

// Made once: the cases change their own copy.
const Json& fullCatalogue() {
    // Without a count the fixture gives 1200 products with ids 1 to 1200, 600 of them veg. The
    // totals, page counts and id checks in the cases rest on these numbers.
    static const Json products = CatalogueFixture::products();
    return products;
}

}  // namespace

// Test fixture whose state is set up again in init() for each case and each data row, so no case
// depends on what another one loaded.
class TestRestaurantController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These three pointers are borrowed from _wiring. They are valid from init() until cleanup()
    // sets them to null, just before the wiring that owns the objects is destroyed.
    BackendDouble* _backend = nullptr;
    RecordingSnackbarSink* _snackbars = nullptr;
    FakeNavigator* _navigator = nullptr;
    // The catalogue the double serves, pages that fail ("offset/type"), and whether its answers
    // are held until released.
    Json _catalogue;
    // The key has no limit in it, so "2/all" makes page 2 fail for a screen page of 100 as well as
    // for a full-load page of 500.
    QSet<QString> _failingPages;
    bool _holdPages = false;

    // Looked up on each use and not kept in a member, because init() registers the controllers
    // again for each case.
    RestaurantController& controller() { return Get::find<RestaurantController>(); }
    ProductCommandController& products() { return Get::find<ProductCommandController>(); }

    // The handler captures this and reads _catalogue, _failingPages and _holdPages at the time of
    // the request. Changing them after a request was answered or held leaves that answer as it was
    // and affects the requests that follow.
    void serveCatalogue() {
        _backend->on("GET", listPath, [this](const RecordedRequest& r) {
            const QString offset = queryItem(r, "offset");
            const QString type = queryItem(r, "type");
            ScriptedResponse answer =
                _failingPages.contains(offset + u'/' + type)
                    ? ScriptedResponse::json(500, errorBody("Falha ao carregar produtos"))
                    : ScriptedResponse::json(
                          200, CatalogueFixture::page(_catalogue, offset.toInt(),
                                                      queryItem(r, "limit").toInt(), type));
            // Applies to the error answer as well as to a page, so a failing page can also be held
            // back.
            if (_holdPages) answer.held();
            return answer;
        });
    }

    // Releases the held answer of one page ("offset/limit/type").
    bool release(const QString& page) {
        // The limit takes part in the match so that a case with a screen load and a full load open
        // together can release exactly one of them, for instance "1/100/all" and not "1/500/all".
        return _backend->releaseHeldWhere([&page](const RecordedRequest& r) {
            return queryItem(r, "offset") + u'/' + queryItem(r, "limit") + u'/' +
                       queryItem(r, "type") ==
                   page;
        });
    }

    // Gives an empty list both when nothing is loaded and when the loaded list is empty. A product
    // without an id shows up as 0, which no catalogue product has, so it would stand out in the id
    // checks.
    QList<qint64> loadedIds() {
        QList<qint64> ids;
        if (controller().productList())
            for (const Product& p : *controller().productList()) ids.append(p.id.value_or(0));
        return ids;
    }

    // getProductList() answers with the number of products that the page brought, here 100. The
    // cases below also meet -1 for a page already loaded in this generation, and no value for a
    // page that failed or came too late.
    void loadFirstPage() {
        QCOMPARE(awaitTask(controller().getProductList("1", "all")), 100);
        QCOMPARE(controller().productList()->size(), 100);
    }

    // before is the number of list requests already made when the command started. Waiting for the
    // request first matters: a list from an earlier load would satisfy the second check at once. A
    // page-"1" load drops the old list as it starts, so a list that is there afterwards comes from
    // the new answer.
    void waitForFirstPageReload(int before) {
        QVERIFY(_backend->waitForRequestsTo(listPath, before + 1));
        QTRY_VERIFY(controller().productList().has_value());
    }

private Q_SLOTS:
    void init() {
        // The count is static and outlives the wiring, so it is set back before anything in the
        // case can send a request.
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        _snackbars = &_wiring->snackbars();
        _navigator = &_wiring->navigator();
        // Puts the confirmation on top of the stack, the situation in which deleteProduct() has
        // something to close when it succeeds.
        _navigator->stack = {QStringLiteral("/"), QStringLiteral("confirmation")};
        // Takes a copy, so a case can erase or replace products without changing the shared
        // catalogue that the next case starts from.
        _catalogue = fullCatalogue();
        _failingPages.clear();
        _holdPages = false;
        registerRestaurant();
        registerProductForm();
        serveCatalogue();

        // Two languages are configured on purpose: the details case expects a product without
        // translations to get two entries, name and description, and not a pair for each language.
        ConfigModel config;
        Language portuguese;
        portuguese.key = QStringLiteral("pt-BR");
        Language english;
        english.key = QStringLiteral("en");
        config.language = QList<Language>{portuguese, english};
        // Registered by hand and filled with the config above. The alias then makes the same
        // object answer for ServerConfig, so code that asks for the interface sees these
        // languages.
        Get::putNew<SplashController>(nullptr).setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();

        TranslationTable table;
        // The success snackbars of deletion and of both toggles are compared with these two texts,
        // so a change here has to be made in those cases too.
        table[Messages::fallbackLocale().key()] = {
            {"product_deleted_successfully", "Produto excluído com sucesso"},
            {"food_status_updated_successfully", "Status do produto atualizado com sucesso"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
        // The clock stands still until a case advances it. That is what lets the cases compare
        // fullLoadTime() with Clock::now() for equality and test the age limit to the millisecond.
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    }

    void cleanup() {
        // Comes before settle(), so that a list request sent while things settle is answered
        // straight away and not held with nobody left to release it.
        _holdPages = false;
        // Tasks still running use the controllers, the clock and the messages, so they have to end
        // before any of these is put back or destroyed.
        if (_wiring) QVERIFY(_wiring->settle());
        Clock::reset();
        Messages::install({});
        _backend = nullptr;
        _snackbars = nullptr;
        _navigator = nullptr;
        _wiring.reset();
    }

    // Pins the state before any load: no list at all, which differs from an empty one, offset 1
    // and type "all". A change to one of these defaults shows up here first.
    void startsEmptyAndAnswersTheTilesInterface() {
        const RestaurantController& c = controller();
        QVERIFY(!c.productList());
        QVERIFY(!c.isLoading());
        QCOMPARE(c.offset(), 1);
        QCOMPARE(c.type(), QStringLiteral("all"));
        QVERIFY(products().isAvailable());
        QVERIFY(products().isRecommended());
        const StoreSettingsController& store = Get::find<StoreSettingsController>();
        QVERIFY(store.isRestVeg());
        QVERIFY(store.isRestNonVeg());
        const ProductFormController& form = Get::find<ProductFormController>();
        QVERIFY(!form.isVeg());
        QCOMPARE(form.stockTypes(),
                 QStringList({"unlimited_stock", "limited_stock", "daily_stock"}));
        QCOMPARE(RestaurantController::productTypeList(), QStringList({"all", "veg", "non_veg"}));
        // The cast turns the controller's address into that of its interface part, so two pointers
        // of one type are compared. Equality means that both lookups reach the same object, and a
        // tile calling the interface changes the state seen here.
        QCOMPARE(Get::tryFind<ProductActionsInterface>(),
                 static_cast<ProductActionsInterface*>(&products()));
    }

    void pagesAppendInOrderAndAPageIsAskedForOnce() {
        loadFirstPage();
        QCOMPARE(controller().totalSize(), 1200);
        // The generation goes up with a page-"1" load: it is 1 after this first one, and the next
        // case sees 2 as soon as it starts a second. Pages other than "1" belong to the generation
        // in which they were asked for.
        QCOMPARE(controller().loadGeneration(), 1);

        // The same steps as the paged screen on a scroll: move the offset, show the loader, then
        // ask for that page. The loader is switched on by the caller, but the load has to switch
        // it off.
        controller().setOffset(2);
        controller().showBottomLoader();
        QVERIFY(controller().isLoading());
        QCOMPARE(awaitTask(controller().getProductList("2", "all")), 100);
        QVERIFY(!controller().isLoading());
        // First id 1 and last id 200 show that page 2 was put behind page 1 and did not replace
        // it.
        QCOMPARE(loadedIds().first(), 1);
        QCOMPARE(loadedIds().last(), 200);

        // The same page again in this generation: no request, -1 at once, the spinner cleared.
        controller().showBottomLoader();
        QCOMPARE(awaitTask(controller().getProductList("2", "all")), -1);
        QVERIFY(!controller().isLoading());
        QCOMPARE(pagesAsked(*_backend), QStringList({"1/100/all", "2/100/all"}));
        QCOMPARE(controller().fetchedPages(), QStringList({"1", "2"}));
        QCOMPARE(controller().productList()->size(), 200);
    }

    void aNewGenerationStartsBeforeTheFirstWait() {
        loadFirstPage();
        // Set after the first page has arrived. Set earlier, that page would be held too, and
        // loadFirstPage() would wait for an answer that nobody releases.
        _holdPages = true;
        auto veg = startTask(controller().getProductList("1", "veg"));
        // Already in force for a caller that reads it right after starting the call.
        QCOMPARE(controller().loadGeneration(), 2);
        // The old list goes away when the call starts, not when its answer comes, so products of
        // the former type are not shown under the new one.
        QVERIFY(!controller().productList());
        QCOMPARE(controller().type(), QStringLiteral("veg"));
        QCOMPARE(controller().fetchedPages(), QStringList({"1"}));
        QVERIFY(_backend->waitForHeld(1));
        _backend->releaseHeld();
        QVERIFY(veg.wait());
        QCOMPARE(veg.result(), 100);
        // The total follows the type asked for: 600 veg products, where the "all" list had 1200.
        QCOMPARE(controller().totalSize(), 600);
    }

    // An older generation's page answering after a newer page-"1" load is dropped, in whichever
    // order the answers come.
    void lateAnswersOfOlderGenerationsAreDropped_data() {
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("newest answers first") << true;
        QTest::newRow("oldest answers first") << false;
    }
    void lateAnswersOfOlderGenerationsAreDropped() {
        QFETCH(bool, newestFirst);
        loadFirstPage();
        QCOMPARE(awaitTask(controller().getProductList("2", "all")), 100);
        _holdPages = true;
        // Page 3 belongs to generation 1 and stays open while the veg load below starts generation
        // 2. Its answer therefore finds a newer generation in force, whether it is released before
        // or after the veg page.
        auto third = startTask(controller().getProductList("3", "all"));
        QVERIFY(_backend->waitForHeld(1));
        auto veg = startTask(controller().getProductList("1", "veg"));
        QVERIFY(_backend->waitForHeld(2));

        const QStringList order = newestFirst ? QStringList{"1/100/veg", "3/100/all"}
                                              : QStringList{"3/100/all", "1/100/veg"};
        // Each task is awaited right after its answer is released. Without this both answers could
        // be handled together and the two data rows would no longer test different orders.
        for (const QString& page : order) {
            QVERIFY(release(page));
            QVERIFY((page == QLatin1String("3/100/all") ? third : veg).wait());
        }
        // A dropped page gives no value, the same result as a failed one, and leaves the list
        // alone.
        QCOMPARE(third.result(), std::nullopt);
        QCOMPARE(veg.result(), 100);
        QCOMPARE(controller().type(), QStringLiteral("veg"));
        QCOMPARE(controller().productList()->size(), 100);
        // A single product from the dropped "all" page could have veg 0 and would fail here. The
        // total of 600 below likewise shows that the late answer, whose total is 1200, did not
        // overwrite it.
        for (const Product& p : *controller().productList()) QCOMPARE(p.veg, 1);
        QCOMPARE(controller().totalSize(), 600);
        QVERIFY(!controller().isLoading());
    }

    void threeOverlappingLoadsKeepOnlyTheNewest() {
        _holdPages = true;
        auto all = startTask(controller().getProductList("1", "all"));
        auto veg = startTask(controller().getProductList("1", "veg"));
        auto nonVeg = startTask(controller().getProductList("1", "non_veg"));
        QVERIFY(_backend->waitForHeld(3));
        // The veg answer is the first to arrive but already outdated, since the non_veg load
        // started after it. What decides is the order in which the loads were started, not the
        // order of the answers.
        QVERIFY(release("1/100/veg"));
        QVERIFY(veg.wait());
        QVERIFY(release("1/100/non_veg"));
        QVERIFY(nonVeg.wait());
        // The oldest load answers last, after the newest list is in place, and must not replace
        // it.
        QVERIFY(release("1/100/all"));
        QVERIFY(all.wait());
        QCOMPARE(all.result(), std::nullopt);
        QCOMPARE(veg.result(), std::nullopt);
        QCOMPARE(nonVeg.result(), 100);
        QCOMPARE(controller().type(), QStringLiteral("non_veg"));
        for (const Product& p : *controller().productList()) QCOMPARE(p.veg, 0);
    }

    // A failed page clears the spinner and stays asked for; the next scroll asks the server
    // for it again, and the list gets no hole.
    void aFailedPageClearsLoadingAndIsAskedForAgainOnTheNextScroll() {
        loadFirstPage();
        _failingPages.insert(QStringLiteral("2/all"));
        controller().setOffset(2);
        controller().showBottomLoader();
        QCOMPARE(awaitTask(controller().getProductList("2", "all")), std::nullopt);
        QVERIFY(!controller().isLoading());
        QCOMPARE(controller().productList()->size(), 100);
        // The failed page remains in the list of fetched pages. The repeat further down still goes
        // to the server, so being listed here is not enough to have a page treated as loaded.
        QCOMPARE(controller().fetchedPages(), QStringList({"1", "2"}));
        // The failure takes the offset back from 2 to 1. The next scroll asks for offset + 1, so
        // it gets page 2 again; had the offset stayed at 2, the scroll would ask for page 3 and
        // products 101 to 200 would be skipped.
        QCOMPARE(controller().offset(), 1);
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Falha ao carregar produtos"));

        // The paged screen's next scroll.
        _failingPages.clear();
        controller().setOffset(controller().offset() + 1);
        controller().showBottomLoader();
        QCOMPARE(
            awaitTask(controller().getProductList(QString::number(controller().offset()), "all")),
            100);
        QVERIFY(!controller().isLoading());
        QCOMPARE(pagesAsked(*_backend), QStringList({"1/100/all", "2/100/all", "2/100/all"}));
        // Page "2" is listed once although it was asked for twice.
        QCOMPARE(controller().fetchedPages(), QStringList({"1", "2"}));
        QCOMPARE(controller().productList()->size(), 200);
        QCOMPARE(loadedIds().last(), 200);

        // Once it arrived, it is not asked again.
        QCOMPARE(awaitTask(controller().getProductList("2", "all")), -1);
        QCOMPARE(pagesAsked(*_backend).size(), 3);
    }

    // 1200 products in pages of 500 take three requests, bringing 500, 500 and 200. The offset
    // ends on the last page, 3.
    void fullLoadInPagesOf500() {
        awaitTask(ended(controller().loadAllProducts()));
        QCOMPARE(pagesAsked(*_backend), QStringList({"1/500/all", "2/500/all", "3/500/all"}));
        QCOMPARE(controller().productList()->size(), 1200);
        const QList<qint64> ids = loadedIds();
        // Id i + 1 at every index proves that the pages were joined in order, with no gap and no
        // product twice.
        for (int i = 0; i < ids.size(); ++i) QCOMPARE(ids.at(i), qint64(i + 1));
        QCOMPARE(controller().fullLoadTime(), Clock::now());
        QCOMPARE(controller().offset(), 3);
        QVERIFY(!controller().isLoading());
    }

    // The rows circle the rule for reusing a full load: it counts as fresh below 120 000 ms, so
    // 119 999 reuses the list and 120 000 loads again. Forcing, or a page-"1" load in between,
    // brings a reload even after one second.
    void fullLoadCache_data() {
        QTest::addColumn<qint64>("laterMs");
        QTest::addColumn<bool>("forcar");
        QTest::addColumn<QString>("pageOneBetween");  // type of a page-"1" load in between
        QTest::addColumn<bool>("reloads");
        QTest::newRow("119 s later") << qint64(119'000) << false << QString() << false;
        QTest::newRow("just under 120 s") << qint64(119'999) << false << QString() << false;
        QTest::newRow("120 s later") << qint64(120'000) << false << QString() << true;
        QTest::newRow("forced") << qint64(1'000) << true << QString() << true;
        QTest::newRow("after a page-1 load") << qint64(1'000) << false << "all" << true;
        QTest::newRow("while the list is veg") << qint64(1'000) << false << "veg" << true;
        // The age here is -60 000 ms, which is below the limit, yet the list is loaded again. A
        // plain "age less than 120 s" test would keep the list for as long as the clock lags
        // behind.
        QTest::newRow("clock put back") << qint64(-60'000) << false << QString() << true;
    }
    void fullLoadCache() {
        QFETCH(qint64, laterMs);
        QFETCH(bool, forcar);
        QFETCH(QString, pageOneBetween);
        QFETCH(bool, reloads);
        // One page of 500 holds the whole list: the rule is the same, the case quicker.
        _catalogue = CatalogueFixture::products(120);
        awaitTask(ended(controller().loadAllProducts()));
        QVERIFY(controller().fullLoadTime());
        // A page-"1" load replaces the full list with a page of the screen, so it also wipes the
        // time of the full load. This holds for type "all" too, even though the 120 products here
        // would all be in such a load's range only in part.
        if (!pageOneBetween.isEmpty()) {
            awaitTask(controller().getProductList("1", pageOneBetween));
            QVERIFY(!controller().fullLoadTime());
        }
        // Leaves just the requests of the second loadAllProducts() for the comparison below.
        _backend->clearRequests();
        Clock::advance(laterMs);
        // Switches the spinner on before the call, because a load answered from the list it
        // already has must clear it as well.
        controller().showBottomLoader();
        awaitTask(ended(controller().loadAllProducts(forcar)));
        QCOMPARE(pagesAsked(*_backend), reloads ? QStringList{"1/500/all"} : QStringList());
        // Stays at 120 after a reload, not 240: the reload replaces the list and does not append
        // to it.
        QCOMPARE(controller().productList()->size(), 120);
        QCOMPARE(controller().type(), QStringLiteral("all"));
        QVERIFY(!controller().isLoading());
        if (reloads) QCOMPARE(controller().fullLoadTime(), Clock::now());
    }

    void fullLoadWhosePageFails_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("held");  // products in the list afterwards; -1: no list
        // -1 keeps "no list" apart from an empty list, which would give 0. When page 1 fails there
        // is nothing to show, while a failure on page 2 keeps the first 500 products.
        QTest::newRow("page 1") << "1/all" << -1;
        QTest::newRow("page 2") << "2/all" << 500;
    }
    void fullLoadWhosePageFails() {
        QFETCH(QString, failing);
        QFETCH(int, held);
        _failingPages.insert(failing);
        awaitTask(ended(controller().loadAllProducts()));
        QCOMPARE(controller().productList() ? int(controller().productList()->size()) : -1, held);
        // With no time recorded, the partial list is not taken for a full load, and the next
        // loadAllProducts() goes to the server.
        QVERIFY(!controller().fullLoadTime());
        QVERIFY(!controller().isLoading());
        // Nothing after the failed page is asked for.
        QCOMPARE(pagesAsked(*_backend).size(), failing.startsWith(u'1') ? 1 : 2);
    }

    void aPageOneLoadStopsARunningFullLoad() {
        _holdPages = true;
        auto full = startTask(controller().loadAllProducts());
        // Page 1 of the full load is let through so that the load is in the middle of its run,
        // waiting for page 2, when the screen starts its own load.
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(release("1/500/all"));
        QVERIFY(_backend->waitForHeld(1));  // page 2 asked for
        auto screen = startTask(controller().getProductList("1", "all"));
        QVERIFY(_backend->waitForHeld(2));
        QVERIFY(release("1/100/all"));
        QVERIFY(screen.wait());
        // The full load's page 2 answers after the screen's list is in place. It is dropped, and
        // the full load ends there: page 3 is missing from the requests below, and the list keeps
        // the screen's 100 products.
        QVERIFY(release("2/500/all"));
        QVERIFY(full.wait());
        QCOMPARE(pagesAsked(*_backend), QStringList({"1/500/all", "2/500/all", "1/100/all"}));
        QCOMPARE(controller().productList()->size(), 100);
        QVERIFY(!controller().fullLoadTime());
        QVERIFY(!controller().isLoading());
    }

    void barcodeLookupLocalFirst() {
        Json catalogue = CatalogueFixture::products(3);
        // The stored code has a trailing space and the one searched for has spaces on both sides.
        // They still match, so the comparison trims both; index 1 is the product with id 2.
        catalogue[1]["barcode"] = "789 ";
        _catalogue = catalogue;
        QCOMPARE(awaitTask(controller().getProductList("1", "all")), 3);
        _backend->clearRequests();

        const auto local = awaitTask(controller().findProductByBarcode(QStringLiteral("  789  ")));
        QVERIFY(local);
        QCOMPARE(local->id, 2);
        // A code of blanks finds nothing and sends nothing, which the request count of 1 further
        // down confirms.
        QVERIFY(!awaitTask(controller().findProductByBarcode(QStringLiteral("   "))));
        // Case counts, so a code the list lacks goes to the server, which knows nothing of it.
        _backend->respond("GET", barcodePath,
                          ScriptedResponse::json(404, errorBody("Produto não encontrado")));
        QVERIFY(!awaitTask(controller().findProductByBarcode(QStringLiteral("abc"))));
        // Counts requests to any path since clearRequests(). The single one is for "abc", so
        // neither the local hit nor the blank code reached the server.
        QCOMPARE(_backend->requestCount(), 1);
        QCOMPARE(_backend->requestsTo(barcodePath).first().query, QStringLiteral("code=abc"));
        // A code that the server does not know is an ordinary result of a lookup, so the 404 gives
        // no product and no error message to the user.
        QVERIFY(_snackbars->custom.isEmpty());
    }

    void barcodeLookupWithoutAListAsksTheServer() {
        _backend->respond("GET", barcodePath,
                          ScriptedResponse::json(200, CatalogueFixture::products(5).at(4)));
        // No list is loaded here, so the lookup goes straight to the server. The space added to
        // the code must be gone from the query checked below.
        const auto found =
            awaitTask(controller().findProductByBarcode(CatalogueFixture::barcodeOf(5) + u' '));
        QVERIFY(found);
        QCOMPARE(found->id, 5);
        QCOMPARE(_backend->requestsTo(barcodePath).first().query,
                 QStringLiteral("code=") + CatalogueFixture::barcodeOf(5));
        // An answer that does not read is no product, logged rather than thrown at the screen.
        _backend->respond("GET", barcodePath,
                          ScriptedResponse::json(200, Json{{"id", 5}, {"price", "10"}}));
        QVERIFY(!awaitTask(controller().findProductByBarcode(QStringLiteral("123"))));
    }

    void detailsGiveAProductWithoutTranslationsItsOwnTexts() {
        // Index 6 holds the product with id 7, matching the path below.
        Json stored = CatalogueFixture::products(7).at(6);
        stored.erase("translations");
        _backend->respond("GET", "/api/v1/vendor/product/details/7",
                          ScriptedResponse::json(200, stored));
        const auto product = awaitTask(products().getProductDetails(7));
        QVERIFY(product);
        QVERIFY(!controller().isLoading());
        QCOMPARE(product->translations->size(), 2);
        QCOMPARE(product->translations->at(0).locale, QStringLiteral("pt-BR"));
        QCOMPARE(product->translations->at(0).key, QStringLiteral("name"));
        QCOMPARE(product->translations->at(0).value, product->name);
        QCOMPARE(product->translations->at(1).key, QStringLiteral("description"));
        QCOMPARE(product->translations->at(1).value, product->description);
        // The controller keeps the product that it returned, with the translations filled in, and
        // not the raw answer.
        QVERIFY(products().product() == product);

        // A product that has translations keeps them.
        _backend->respond("GET", "/api/v1/vendor/product/details/8",
                          ScriptedResponse::json(200, CatalogueFixture::products(8).at(7)));
        const Json kept = CatalogueFixture::products(8).at(7);
        QCOMPARE(awaitTask(products().getProductDetails(8))->translations->at(1).value,
                 QString::fromStdString(kept["translations"][1]["value"].get<std::string>()));

        // A failed load answers nothing and keeps the product loaded before.
        _backend->respond("GET", "/api/v1/vendor/product/details/9",
                          ScriptedResponse::json(404, errorBody("Produto não encontrado")));
        QVERIFY(!awaitTask(products().getProductDetails(9)));
        // Still product 8 from the load before: a failed load of product 9 does not clear what is
        // on show.
        QCOMPARE(products().product()->id, 8);
        QVERIFY(!controller().isLoading());
    }

    void toggles_data() {
        QTest::addColumn<bool>("recommended");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<int>("status");
        QTest::newRow("take off sale") << false << true << 200;
        QTest::newRow("put on sale") << false << false << 200;
        QTest::newRow("availability refused") << false << true << 403;
        QTest::newRow("unmark recommended") << true << true << 200;
        QTest::newRow("mark recommended") << true << false << 200;
        QTest::newRow("recommendation refused") << true << false << 403;
    }
    void toggles() {
        QFETCH(bool, recommended);
        QFETCH(bool, flagBefore);
        QFETCH(int, status);
        const QString path = recommended ? recommendedPath : statusPath;
        _backend->respond("GET", path,
                          status == 200 ? ScriptedResponse::json(200, Json::object())
                                        : ScriptedResponse::json(status, errorBody("Recusado")));
        ProductCommandController& c = products();
        // The toggle starts from the flag held by the controller, not from the product in the
        // list, so the flag has to be set before the command. A screen has to do the same.
        recommended ? c.setIsRecommended(flagBefore) : c.setIsAvailable(flagBefore);
        awaitTask(ended(recommended ? c.toggleRecommendedProduct(7) : c.toggleAvailable(7)));

        // The request carries the state wanted, not the present one: a flag that is true sends
        // status=0, a false one sends status=1.
        QCOMPARE(_backend->requestsTo(path).first().query,
                 QStringLiteral("id=7&status=%1").arg(flagBefore ? 0 : 1));
        const bool flagAfter = recommended ? c.isRecommended() : c.isAvailable();
        QCOMPARE(_snackbars->custom.size(), 1);
        if (status == 200) {
            QCOMPARE(flagAfter, !flagBefore);
            QCOMPARE(_snackbars->custom.first().message,
                     QStringLiteral("Status do produto atualizado com sucesso"));
            QVERIFY(!_snackbars->custom.first().isError);
            // Waits for the reload instead of expecting it to be finished when the command ends.
            // The 0 fits because no list was requested before.
            waitForFirstPageReload(0);
            QCOMPARE(pagesAsked(*_backend), QStringList({"1/100/all"}));
        } else {
            QCOMPARE(flagAfter, flagBefore);
            QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Recusado"));
            // Settling first gives a reload started by mistake the time to reach the backend;
            // counting at once could miss it.
            QVERIFY(_wiring->settle());
            QCOMPARE(_backend->requestCount(listPath), 0);
        }
    }

    void deletionClosesTheConfirmationOnSuccessOnly() {
        // The answer is held so that the spinner can be seen while the deletion is under way.
        _backend->respond("POST", deletePath, ScriptedResponse::json(200, Json::object()).held());
        auto deletion = startTask(products().deleteProduct(7));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        _backend->releaseHeld();
        QVERIFY(deletion.wait());
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        QCOMPARE(_snackbars->custom.first().message,
                 QStringLiteral("Produto excluído com sucesso"));
        QVERIFY(!_snackbars->custom.first().isError);
        QVERIFY(!controller().isLoading());
        // The reload has to be over before the second deletion, or its state would mix with the
        // checks made there.
        waitForFirstPageReload(0);

        _snackbars->clear();
        _backend->respond("POST", deletePath,
                          ScriptedResponse::json(403, errorBody("Produto em pedido aberto")));
        awaitTask(ended(products().deleteProduct(8)));
        // The navigator was not cleared, so this 1 is the call from the first deletion. The
        // refused one added none, and the confirmation stays open for another try.
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Produto em pedido aberto"));
        QVERIFY(!controller().isLoading());
    }

    // A command on one product of the whole catalogue brings the whole catalogue back: page 1
    // alone would leave the product list with its first page and the rest out of reach.
    void aChangeToOneProductKeepsTheWholeListWhole_data() {
        QTest::addColumn<bool>("deletion");
        QTest::newRow("deletion") << true;
        QTest::newRow("availability") << false;
    }
    void aChangeToOneProductKeepsTheWholeListWhole() {
        QFETCH(bool, deletion);
        awaitTask(ended(controller().loadAllProducts()));
        QCOMPARE(controller().productList()->size(), 1200);
        _backend->respond("POST", deletePath, ScriptedResponse::json(200, Json::object()));
        _backend->respond("GET", statusPath, ScriptedResponse::json(200, Json::object()));
        if (deletion) {
            // Erases index 6, the product with id 7, before the command runs, since the reload it
            // triggers must already find the product gone from the server.
            _catalogue.erase(_catalogue.begin() + 6);
            awaitTask(ended(products().deleteProduct(7)));
        } else {
            products().setIsAvailable(true);
            awaitTask(ended(products().toggleAvailable(7)));
        }
        const int whole = deletion ? 1199 : 1200;
        // The list grows page by page, for a deletion 500, 1000 and then 1199, so the check is
        // repeated until the last page is in. A list that is absent for the moment counts as 0.
        QTRY_COMPARE(controller().productList() ? int(controller().productList()->size()) : 0,
                     whole);
        // For the availability row the old list already has 1200 products, so the check above can
        // pass before the reload is done. Settling and comparing again makes sure of the final
        // list.
        QVERIFY(_wiring->settle());
        QCOMPARE(controller().productList()->size(), whole);
        QCOMPARE(loadedIds().contains(7), !deletion);
        // Skips the three requests of the first full load. 1199 products still need three pages:
        // 500, 500 and 199.
        QCOMPARE(pagesAsked(*_backend).mid(3),
                 QStringList({"1/500/all", "2/500/all", "3/500/all"}));
        QVERIFY(controller().fullLoadTime().has_value());
        QVERIFY(!controller().isLoading());
    }

    // Creating and configuring have a refusal text of their own, whereas a refused deletion shows
    // the server's message, "Recusado".
    void multiFlavourCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isError");
        QTest::newRow("create") << "create" << 200 << "Produto criado com sucesso." << false;
        QTest::newRow("create refused")
            << "create" << 403 << "Não foi possível criar o produto. Tente novamente." << true;
        QTest::newRow("configure")
            << "configure" << 200 << "Configuração atualizada com sucesso." << false;
        QTest::newRow("configure refused")
            << "configure" << 403 << "Não foi possível salvar. Tente novamente." << true;
        QTest::newRow("delete") << "delete" << 200 << "Produto excluído com sucesso" << false;
        QTest::newRow("delete refused") << "delete" << 403 << "Recusado" << true;
    }
    void multiFlavourCommands() {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, isError);
        const ScriptedResponse answer = status == 200
                                            ? ScriptedResponse::json(200, Json::object())
                                            : ScriptedResponse::json(status, errorBody("Recusado"));
        _backend->respond("POST", multiSaborPath, answer);
        _backend->respond("PUT", multiSaborUpdatePath, answer);
        _backend->respond("POST", deletePath, answer);

        // Stays empty for the deletion, which reports no success value, so the comparison further
        // down is skipped for it.
        std::optional<bool> result;
        if (command == QLatin1String("create")) {
            result = awaitTask(products().createMultiSaborProduct(3));
            QCOMPARE(_backend->requestsTo(multiSaborPath).first().json(), Json({{"slot", 3}}));
        } else if (command == QLatin1String("configure")) {
            result = awaitTask(products().updateMultiSaborProductConfig(
                std::nullopt, 42, QStringLiteral("highest"), {101, 104}));
            // Comparing the written text, not the parsed value, also fixes the order of the keys
            // and shows that a missing flavour group is sent as an explicit null and not left out.
            QCOMPARE(QString::fromStdString(
                         _backend->requestsTo(multiSaborUpdatePath).first().json().dump()),
                     QStringLiteral(R"({"id":42,"pricing_rule":"highest",)"
                                    R"("subcategory_ids":[101,104],"flavor_group_id":null})"));
        } else {
            awaitTask(ended(products().deleteMultiSaborProduct(42)));
            QCOMPARE(_backend->requestsTo(deletePath).first().query, QStringLiteral("id=42"));
        }
        if (result) QCOMPARE(*result, status == 200);
        QVERIFY(!controller().isLoading());
        QCOMPARE(_snackbars->custom.last().message, message);
        QCOMPARE(_snackbars->custom.last().isError, isError);
        // The reload of page "1" was awaited: the list is there when the command ends.
        QCOMPARE(controller().productList().has_value(), status == 200);
        QCOMPARE(_backend->requestCount(listPath), status == 200 ? 1 : 0);
        // Unlike deleteProduct(), these commands do not navigate back, not even the deletion, so
        // closing a page is left to whoever calls them.
        QVERIFY(_navigator->routesOf("back").isEmpty());
    }

    void productReviews() {
        _backend->respond(
            "GET", "/api/v1/products/reviews/7",
            ScriptedResponse::json(200, Json::parse(R"([{"id":4,"rating":4}])")).held());
        auto load = startTask(products().getProductReviewList(7));
        QVERIFY(_backend->waitForHeld(1));
        // While the answer is held there is no list, so a screen can tell "still loading" from "no
        // reviews".
        QVERIFY(!products().productReviewList());
        _backend->releaseHeld();
        QVERIFY(load.wait());
        QCOMPARE(products().productReviewList()->first().rating, 4);

        // The id comes as a string where a number is expected, so the answer cannot be read. The
        // list ends up absent, and the reviews of product 7 loaded before do not appear under
        // product 8.
        _backend->respond("GET", "/api/v1/products/reviews/8",
                          ScriptedResponse::json(200, Json::parse(R"([{"id":"4"}])")));
        awaitTask(ended(products().getProductReviewList(8)));
        QVERIFY(!products().productReviewList());
    }
};

}  // namespace RestaurantControllerTest

// Runs the cases under a QCoreApplication, which gives them an event loop without a display. The
// moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(RestaurantControllerTest::TestRestaurantController)
#include "tst_restaurant_controller.moc"
