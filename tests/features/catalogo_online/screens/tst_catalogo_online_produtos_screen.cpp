/*
 * Drives the catalogue product screen in a real window against a scripted backend and checks what
 * it shows and what it posts. Each test starts from fresh wiring with the modules registered and
 * the backend answers in place, then builds the screen, clicks or types, and reads back either the
 * rows or the recorded requests. The product list and the hold flag are members that the list
 * answer consults at request time, so a test can change them midway. Since loading and saving are
 * asynchronous, checks that depend on the backend poll the event loop instead of reading once.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/catalogo_online/screens/catalogo_online_produtos_screen.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/catalogo_online/widgets/catalogue_product_model.h"
#include "features/category/category_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/category_chip_rows.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/answer_bodies.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace CatalogoOnlineProdutosScreenTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/get-products-list");
const QString visibilityPath = QStringLiteral("/api/v1/vendor/product/update-catalog-visibility");

// An absent key gives an empty string, which the callers' toInt() turns into 0.
QString queryItem(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key));
}

// Six categories, ids 1 to 6; over the 1200 products the tests expect 200 in each one they open.
Json categories() {
    Json list = Json::array();
    for (int id = 1; id <= 6; ++id)
        list.push_back({{"id", id}, {"name", "Categoria " + std::to_string(id)}});
    return list;
}

// Finds a chip by object name and caption, skipping hidden ones, and gives nullptr when there is
// none. The clicks need a real widget, so the tests wait for the chip first; they look it up again
// for each click instead of keeping a pointer to a widget the screen owns.
QPushButton* chipNamed(QWidget& screen, const char* name, const QString& text) {
    for (QPushButton* chip : screen.findChildren<QPushButton*>(QLatin1String(name)))
        if (chip->text() == text && chip->isVisible()) return chip;
    return nullptr;
}

}  // namespace

class TestCatalogoOnlineProdutosScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // What the backend serves. It is read anew for each list request, so replacing it affects
    // later loads but not a list already delivered.
    Json _products;
    // While true, each list answer is held back until releaseHeld(), which freezes the screen in
    // its loading state.
    bool _holdPages = false;

    // The reference belongs to the current wiring, so it must not be kept past cleanup().
    BackendDouble& backend() { return _wiring->backend(); }
    // Scripts the backend: product pages computed from the request, fixed categories,
    // sub-categories derived from the path, and a plain success for the save. It needs the wiring
    // to exist already.
    void serve() {
        backend().on("GET", listPath, [this](const RecordedRequest& r) {
            ScriptedResponse answer = ScriptedResponse::json(
                200, CatalogueFixture::page(_products, queryItem(r, "offset").toInt(),
                                            queryItem(r, "limit").toInt(), queryItem(r, "type")));
            if (_holdPages) answer.held();
            return answer;
        });
        backend().respond("GET", AppConstants::categoryListUri,
                          ScriptedResponse::json(200, categories()));
        // Registered by prefix because the parent category's id is the last segment of the path.
        backend().onPrefix("GET", AppConstants::subCategoryUri, [](const RecordedRequest& r) {
            const std::string parent = r.path.section(u'/', -1).toStdString();
            Json subs = Json::array();
            for (int i = 0; i < 2; ++i) {
                // Gives every category two sub-categories with ids no other category shares:
                // parent 3 gets 100 + 2 + 0 = 102 and 100 + 2 + 6 = 108, and the six parents
                // together cover 100 to 111.
                const int id = 100 + (std::stoi(parent) - 1) + 6 * i;
                subs.push_back({{"id", id}, {"name", "Sub " + std::to_string(id)}});
            }
            return ScriptedResponse::json(200, subs);
        });
        backend().respond("POST", visibilityPath, ScriptedResponse::json(200, {{"message", "ok"}}));
    }
    // Returns nullptr when the window is never exposed. The QtTest check macros return without a
    // value, so they cannot be used here; the calling test verifies the pointer instead.
    std::unique_ptr<CatalogoOnlineProdutosScreen> open(QSize size = QSize(900, 760)) {
        auto screen = std::make_unique<CatalogoOnlineProdutosScreen>(catalogoOnlineScreenDeps());
        screen->resize(size);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }
    // The screen once the whole list is held and shown.
    std::unique_ptr<CatalogoOnlineProdutosScreen> openLoaded() {
        // With an empty product list the size condition would hold before anything was loaded, so
        // the test of the empty catalogue calls open() directly.
        auto screen = open();
        if (!screen) return nullptr;
        if (!QTest::qWaitFor(
                [&] { return screen->rows().products().size() == qsizetype(_products.size()); },
                60'000))
            return nullptr;
        return screen;
    }
    // An empty string stands for no message yet, which lets a test poll this before the first one
    // is shown.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }
    // Reads the ids from the latest save. At least one save must have reached the backend, so
    // callers wait for the request first.
    QList<qint64> sentIds() {
        QList<qint64> out;
        const Json body = backend().requestsTo(visibilityPath).last().json();
        for (const Json& id : body.at("product_ids")) out.append(id.get<qint64>());
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Runs before each test. The list and the flag go back to their defaults because tests change
    // them, and the wiring has to be ready before the modules are registered and the answers
    // scripted.
    void init() {
        _products = CatalogueFixture::products();
        _holdPages = false;
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerProfile();
        registerCategory();
        registerRestaurant();
        serve();
    }
    // Pending work is settled while the wiring still exists, and only then is it torn down. The
    // screens are locals of the tests, so they are already destroyed at this point.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
        RouteHelper::clearRoutes();
        TestTheme::apply(false);
    }

    // Opening loads the whole list in pages of 500 and the categories once.
    void openingLoadsTheWholeList() {
        _holdPages = true;
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(backend().waitForHeld(1, 60'000));
        QVERIFY(screen->showsProgress());
        // Cleared before the release: pages requested afterwards would otherwise be held as well
        // and the list would never reach 1200.
        _holdPages = false;
        backend().releaseHeld();
        QTRY_COMPARE(screen->rows().rowCount(), 1200);
        QVERIFY(!screen->showsProgress());
        QStringList pages;
        for (const RecordedRequest& r : backend().requestsTo(listPath))
            pages.append(queryItem(r, "offset") + "/" + queryItem(r, "limit"));
        // The offset is a page number counted from 1, not a row index. 1200 products make pages of
        // 500, 500 and 200, and no fourth request follows the short one.
        QCOMPARE(pages, (QStringList{"1/500", "2/500", "3/500"}));
        QTRY_COMPARE(backend().requestCount(AppConstants::categoryListUri), 1);
        QCOMPARE(screen->findChild<QLabel*>("catalogoOnlineProdutosIntro")->text(),
                 QStringLiteral("Selecione os produtos que devem aparecer no catálogo online"));
        QCOMPARE(screen->searchField()->placeholderText(), QStringLiteral("Buscar item..."));
    }

    // Category chips narrow by the entries' text ids, the second row by the second entry; the
    // search narrows further, and a search of blanks shows everything again.
    void theChipsAndTheSearchNarrow() {
        auto screen = openLoaded();
        QVERIFY(screen);
        QTRY_VERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 3")));
        QVERIFY(chipNamed(*screen, "categoryChipAll", QStringLiteral("Todos")));
        QTRY_VERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 3")));
        QTest::mouseClick(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 3")),
                          Qt::LeftButton);
        // Read without waiting, so the click has to narrow the rows synchronously. Only the
        // sub-category chips, which come from the backend, need a wait.
        QCOMPARE(screen->rows().rowCount(), 200);
        QTRY_VERIFY(chipNamed(*screen, "subCategoryChip", QStringLiteral("Sub 108")));
        QTRY_VERIFY(chipNamed(*screen, "subCategoryChip", QStringLiteral("Sub 108")));
        QTest::mouseClick(chipNamed(*screen, "subCategoryChip", QStringLiteral("Sub 108")),
                          Qt::LeftButton);
        QCOMPARE(screen->rows().rowCount(), 100);
        // Sub-category 108 is 100 + 8, and its products are those whose id leaves 8 when divided
        // by 12: 8, 20, 32 and so on, 1200 / 12 = 100 of them.
        for (int row = 0; row < screen->rows().rowCount(); ++row)
            QCOMPARE(*screen->rows().product(row).id % 12, 8);
        screen->searchField()->setText(QStringLiteral("nº 20"));
        QVERIFY(screen->rows().rowCount() < 100);
        screen->searchField()->setText(QStringLiteral("   "));
        // Back to 100 and not 1200: clearing the search leaves the chosen chips in force.
        QCOMPARE(screen->rows().rowCount(), 100);
        // Another category leaves no sub-category chosen.
        QTRY_VERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 4")));
        QTest::mouseClick(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 4")),
                          Qt::LeftButton);
        QVERIFY(!screen->chipRows()->choice().subCategory());
        QCOMPARE(screen->rows().rowCount(), 200);
        QTRY_VERIFY(chipNamed(*screen, "categoryChipAll", QStringLiteral("Todos")));
        QTest::mouseClick(chipNamed(*screen, "categoryChipAll", QStringLiteral("Todos")),
                          Qt::LeftButton);
        QCOMPARE(screen->rows().rowCount(), 1200);
    }

    // A search without matches and a catalogue without products are told apart by different texts.
    void theTwoEmptyTexts() {
        auto screen = openLoaded();
        QVERIFY(screen);
        screen->searchField()->setText(QStringLiteral("nada com este nome"));
        QVERIFY(screen->emptyLabel()->isVisible());
        QCOMPARE(screen->emptyLabel()->text(), QStringLiteral("Nenhum item encontrado."));
        screen.reset();
        _products = Json::array();
        // Awaited before the second screen opens, so the controller has already loaded from the
        // backend that now serves no products.
        awaitTask(Get::find<RestaurantController>().loadAllProducts(true));
        auto empty = open();
        QVERIFY(empty);
        QTRY_VERIFY(empty->emptyLabel()->isVisible());
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Nenhum produto cadastrado."));
    }

    // A product unchecked and then searched out of view still goes out unchecked; the marks
    // stay after the save.
    void aMarkOutOfViewStillCounts() {
        auto screen = openLoaded();
        QVERIFY(screen);
        QVERIFY(screen->rows().isChecked(0));
        const QRect first = screen->view()->cardRect(0);
        // The card's rectangle is used as a position in the viewport, so the click is sent to the
        // viewport and not to the view around it.
        QTest::mouseClick(screen->view()->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(!screen->rows().isChecked(0));
        // Marks are looked up by product id, not by row, which is how they survive filtering. The
        // optional tells a product marked off from one without a mark.
        QCOMPARE(screen->choice().choiceOf(1), std::optional<bool>(false));
        screen->searchField()->setText(QStringLiteral("nº 17"));
        QCOMPARE(screen->rows().product(0).id, std::optional<qint64>(17));
        QVERIFY(!screen->rows().isChecked(0));
        // Row 0 now means the first match, product 17, because rows are counted in the narrowed
        // list.
        screen->toggleRow(0);
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(visibilityPath, 1, 60'000));
        const QList<qint64> ids = sentIds();
        QVERIFY(!ids.contains(1));
        QVERIFY(ids.contains(17));
        QVERIFY(!ids.contains(34));
        // One in 17 products starts unchecked: 1200 / 17 gives 70, leaving 1130. Taking product 1
        // out and putting 17 in cancel each other, so the total stays 1130.
        QCOMPARE(ids.size(), 1200 - 1200 / 17);
        QTRY_COMPARE(lastSnackbar(), Messages::text("catalog_visibility_updated_successfully"));
        QCOMPARE(screen->choice().choiceOf(1), std::optional<bool>(false));
        // Saving must not navigate back; the screen stays open.
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
    }

    // Pressed while the pages load, the save waits for all of them; it cannot be pressed twice.
    void aSaveWhileLoadingWaitsForTheWholeList() {
        _holdPages = true;
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(backend().waitForHeld(1, 60'000));
        screen->save();
        QVERIFY(screen->isSaving());
        QVERIFY(!screen->saveButton()->isEnabled());
        // The second call comes while the first save is still waiting for the list and must have
        // no effect.
        screen->save();
        _holdPages = false;
        backend().releaseHeld();
        QVERIFY(backend().waitForRequestsTo(visibilityPath, 1, 60'000));
        QTRY_VERIFY(!screen->isSaving());
        // Lets everything pending finish before counting, so that a second post would have had
        // time to arrive.
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(backend().requestCount(visibilityPath), 1);
        QCOMPARE(sentIds().size(), 1200 - 1200 / 17);
        QTRY_VERIFY(screen->saveButton()->isEnabled());
    }

    void screenshots() {
        auto screen = openLoaded();
        QVERIFY(screen);
        QTRY_VERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 2")));
        QTRY_VERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 2")));
        QTest::mouseClick(chipNamed(*screen, "categoryChip", QStringLiteral("Categoria 2")),
                          Qt::LeftButton);
        QTRY_VERIFY(chipNamed(*screen, "subCategoryChip", QStringLiteral("Sub 101")));
        // Flips one card so the pictures show a changed mark, taken once the second chip row is
        // there: 101 is the first sub-category of category 2.
        screen->toggleRow(1);
        QVERIFY(Screenshot::saveLightAndDark(*screen, QStringLiteral("catalogo_online_produtos")));
    }
};

}  // namespace CatalogoOnlineProdutosScreenTest

// Supplies main() with the application object, so this test is its own executable. The moc output
// is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(CatalogoOnlineProdutosScreenTest::TestCatalogoOnlineProdutosScreen)
#include "tst_catalogo_online_produtos_screen.moc"
