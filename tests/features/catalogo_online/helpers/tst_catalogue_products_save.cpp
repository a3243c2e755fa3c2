/*
 * Checks which product ids the online catalogue's save sends, given the user's marks and whatever
 * part of the product list is loaded. The request replaces the whole public selection, so it has
 * to be built from the complete list: the server's own flags, overridden by the marks. The tests
 * bring the restaurant controller into different states, such as whole, first page, other type,
 * loading or failing, then save and compare the ids sent with expectedIds(). The page handler
 * reads the two switches in the test class, which let a test fail or hold chosen pages.
 */
#include <QtTest>

#include <QSet>
#include <QUrlQuery>

#include "features/catalogo_online/helpers/catalogue_products_save.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "support/answer_bodies.h"
#include "support/catalogue_fixture.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace CatalogueProductsSaveTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/get-products-list");
const QString visibilityPath = QStringLiteral("/api/v1/vendor/product/update-catalog-visibility");

// Reads one item of the request's query; a missing one gives an empty string.
QString queryItem(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key));
}

// Keeps the order of the body, so the comparisons check the order of the ids as well as their
// presence.
QList<qint64> sentIds(const RecordedRequest& request) {
    QList<qint64> out;
    const Json body = request.json();
    for (const Json& id : body.at("product_ids")) out.append(id.get<qint64>());
    return out;
}

}  // namespace

class TestCatalogueProductsSave : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Offsets, as the text found in the query, whose page answers with a 500.
    QSet<QString> _failingPages;
    // While true, page answers are prepared but kept back until releaseHeld().
    bool _holdPages = false;

    RestaurantController& catalogue() { return Get::find<RestaurantController>(); }
    StoreSettingsController& store() { return Get::find<StoreSettingsController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

    void serveCatalogue() {
        // The switches are read as each request arrives, so a test can change them between two
        // pages. The handler uses this object, which outlives the wiring that owns the back end.
        backend().on("GET", listPath, [this](const RecordedRequest& r) {
            const QString offset = queryItem(r, "offset");
            ScriptedResponse answer =
                _failingPages.contains(offset)
                    ? ScriptedResponse::json(500, errorBody("Falha ao carregar produtos"))
                    : ScriptedResponse::json(
                          200, CatalogueFixture::page(CatalogueFixture::sharedProducts(),
                                                      offset.toInt(), queryItem(r, "limit").toInt(),
                                                      queryItem(r, "type")));
            // A failing page can be held as well, since the answer is chosen first.
            if (_holdPages) answer.held();
            return answer;
        });
        backend().respond("POST", visibilityPath, ScriptedResponse::json(200, {{"message", "ok"}}));
    }

    // The marks the screen would hold: product 1 off, product 17 (hidden on the server) on, and
    // product 1,100, past the first pages, off.
    CatalogueProductChoice someMarks() {
        // The products carry nothing but an id, so the marks have to be matched to the loaded
        // products by id.
        CatalogueProductChoice choice;
        for (const qint64 id : {1, 17, 1100}) {
            Product p;
            p.id = id;
            choice.set(p, id == 17);
        }
        return choice;
    }

    // The server hides every multiple of 17, and the marks then change three products. So 34 stays
    // out, 17 comes in by its mark, and 1 and 1100 go out by theirs: 1100 is 64 times 17 plus 12,
    // so the server alone would have shown it.
    static QList<qint64> expectedIds() {
        QList<qint64> out;
        for (qint64 id = 1; id <= CatalogueFixture::defaultCount; ++id)
            if ((id % 17 != 0 || id == 17) && id != 1 && id != 1100) out.append(id);
        return out;
    }

    // Empty when nothing has been shown, so a comparison fails plainly instead of reading past the
    // list.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }

private Q_SLOTS:
    // QtTest uses one object for all the test functions, so the switches left by the test before
    // must be put back.
    void init() {
        _failingPages.clear();
        _holdPages = false;
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerRestaurant();
        // The pages are served before a test asks for any, because the tests start their own
        // loads.
        serveCatalogue();
    }
    void cleanup() {
        // The check on the pointer covers an init() that failed before the wiring was made.
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
    }

    // Held whole, the list is sent from as it stands: no page is asked for again.
    void aWholeListIsSentAsItStands() {
        awaitTask(catalogue().loadAllProducts());
        QVERIFY(catalogue().holdsWholeList());
        // Counted before the save, so the comparison below shows that the save itself asked for no
        // page.
        const int pages = backend().requestCount(listPath);
        QVERIFY(awaitTask(saveCatalogueProducts(&catalogue(), &store(), someMarks())));
        QCOMPARE(backend().requestCount(listPath), pages);
        QCOMPARE(sentIds(backend().requestsTo(visibilityPath).first()), expectedIds());
        QCOMPARE(lastSnackbar(), Messages::text("catalog_visibility_updated_successfully"));
        // The loaded products now carry what was sent.
        QVERIFY(!catalogue().productList()->first().showInCatalog);
        // The list starts at id 1, so index 16 is product 17: hidden by the server, now shown
        // because of its mark.
        QVERIFY(catalogue().productList()->at(16).showInCatalog);
    }

    // The store page's first page replaced the list: the save loads the whole list first, so a
    // product past the first page keeps its place on the public page.
    void aFirstPageIsLoadedWholeFirst() {
        QCOMPARE(awaitTask(catalogue().getProductList(QStringLiteral("1"), QStringLiteral("all"))),
                 std::optional<int>(100));
        // The precondition of this test: without it, the save would have nothing to load.
        QVERIFY(!catalogue().holdsWholeList());
        QVERIFY(awaitTask(saveCatalogueProducts(&catalogue(), &store(), someMarks())));
        // The save leaves the complete list in the controller, in place of the first page.
        QCOMPARE(catalogue().productList()->size(), CatalogueFixture::defaultCount);
        // A single request carries all the ids; the save does not send one for each page.
        QCOMPARE(backend().requestsTo(visibilityPath).size(), 1);
        QCOMPARE(sentIds(backend().requestsTo(visibilityPath).first()), expectedIds());
    }

    // Another type's list is not the whole catalogue either.
    void anotherTypeIsNotTheWholeList() {
        awaitTask(catalogue().getProductList(QStringLiteral("1"), QStringLiteral("veg")));
        QVERIFY(awaitTask(saveCatalogueProducts(&catalogue(), &store(), someMarks())));
        // The save had to load the list again without the type filter, and that stays the
        // controller's type.
        QCOMPARE(catalogue().type(), QStringLiteral("all"));
        QCOMPARE(sentIds(backend().requestsTo(visibilityPath).first()), expectedIds());
    }

    // A save pressed while the pages are still on their way waits, and sends from all of them.
    void aSaveDuringTheLoadWaitsForTheWholeList() {
        // Must be set before the load starts, so that its first page is held.
        _holdPages = true;
        runDetached(catalogue().loadAllProducts(), QStringLiteral("lista"));
        // Makes sure a page is really on its way before the save begins; otherwise the save could
        // come first and start the load itself.
        QVERIFY(backend().waitForHeld(1, 60'000));
        StartedTask<bool> saving =
            startTask(saveCatalogueProducts(&catalogue(), &store(), someMarks()));
        // Cleared before the release, so the pages requested afterwards are answered at once. Left
        // on, they would be held too and the wait below would run out.
        _holdPages = false;
        backend().releaseHeld();
        QVERIFY(saving.wait(60'000));
        QVERIFY(saving.result());
        QCOMPARE(backend().requestsTo(visibilityPath).size(), 1);
        QCOMPARE(sentIds(backend().requestsTo(visibilityPath).first()), expectedIds());
    }

    // A page that cannot be loaded leaves the list partial: nothing goes out, the user is told,
    // and the marks are still there for another try.
    void aListThatCannotBeCompletedSendsNothing() {
        awaitTask(catalogue().getProductList(QStringLiteral("1"), QStringLiteral("all")));
        // The first page still loads and the second fails, so the list stays incomplete during the
        // save.
        _failingPages = {QStringLiteral("2")};
        // One set of marks serves both tries, which shows that a failed save uses nothing up.
        const CatalogueProductChoice marks = someMarks();
        QVERIFY(!awaitTask(saveCatalogueProducts(&catalogue(), &store(), marks)));
        QCOMPARE(backend().requestCount(visibilityPath), 0);
        QCOMPARE(lastSnackbar(), Messages::text("something_went_wrong"));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        // Product 1100 lies beyond the pages that loaded, yet its mark is kept.
        QCOMPARE(marks.choiceOf(1100), std::optional<bool>(false));

        _failingPages.clear();
        QVERIFY(awaitTask(saveCatalogueProducts(&catalogue(), &store(), marks)));
        // The failed try sent nothing, so the first recorded request is the one from the second
        // try.
        QCOMPARE(sentIds(backend().requestsTo(visibilityPath).first()), expectedIds());
    }

    void aFailedFirstPageSendsNothing() {
        // Nothing was loaded beforehand, so the save starts the load itself and fails on its first
        // page.
        _failingPages = {QStringLiteral("1")};
        QVERIFY(!awaitTask(saveCatalogueProducts(&catalogue(), &store(), someMarks())));
        QCOMPARE(backend().requestCount(visibilityPath), 0);
        QCOMPARE(lastSnackbar(), Messages::text("something_went_wrong"));
    }

    void everyMarkOffSendsAnEmptyList() {
        awaitTask(catalogue().loadAllProducts());
        CatalogueProductChoice choice;
        // Each product needs its own mark, because an unmarked one would keep the server's flag
        // and be sent.
        for (const Product& p : *catalogue().productList()) choice.set(p, false);
        QVERIFY(awaitTask(saveCatalogueProducts(&catalogue(), &store(), choice)));
        // The key must still be there with an empty list, since that is what takes every product
        // off the page.
        QCOMPARE(backend().requestsTo(visibilityPath).first().json(),
                 Json::parse(R"({"product_ids": []})"));
    }

    // Refused, the products keep the flags the server last sent.
    void aRefusedSaveChangesNoFlag() {
        awaitTask(catalogue().loadAllProducts());
        // Replaces the successful answer that init() set up; the pages still load as usual.
        backend().respond("POST", visibilityPath,
                          ScriptedResponse::json(422, errorBody("Não foi possível salvar")));
        QVERIFY(!awaitTask(saveCatalogueProducts(&catalogue(), &store(), someMarks())));
        QCOMPARE(lastSnackbar(), Messages::text("something_went_wrong"));
        // The marks asked for the opposite of both flags, so the loaded products change only after
        // the server accepts.
        QVERIFY(catalogue().productList()->first().showInCatalog);
        QVERIFY(!catalogue().productList()->at(16).showInCatalog);
    }
};

}  // namespace CatalogueProductsSaveTest

// Uses the full application object instead of the one without a GUI.
QTEST_MAIN(CatalogueProductsSaveTest::TestCatalogueProductsSave)
#include "tst_catalogue_products_save.moc"
