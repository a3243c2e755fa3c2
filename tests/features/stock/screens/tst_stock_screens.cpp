/*
 * Runs the stock screens in a hosted navigator window against a scripted back end and checks what
 * they show, what they ask for and what they hand back. QtTest calls init and cleanup around each
 * test slot, so every test starts with its own harness, window and snackbar sink. A test usually
 * puts its data into the harness's state, opens a screen, clicks or types, waits for the traffic
 * to come to rest and then compares the rows, the recorded requests or the result. Data has to be
 * in place before the screen opens, because the first load reads it. Several tests also save
 * screenshots, some in both themes.
 */
#include <QtTest>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/text_input_editor.h"
#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/screens/manual_entries_screen.h"
#include "features/stock/screens/manual_entry_screen.h"
#include "features/stock/screens/stock_history_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/screens/supplier_form_screen.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/stock_search_field.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/splash_config_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/test_theme.h"

namespace StockScreensTest {

using namespace StockTestSupport;

namespace {

// Used to look up the recorded list requests, so the tests can compare their queries and count
// them.
const QString listPath = QStringLiteral("/api/v1/vendor/stock/list");
// Joined to the back end's base URL for the product pictures and also used to register the two PNG
// answers. Both uses have to agree, or the cards would ask for a path that has no picture.
const QString picturesFolder = QStringLiteral("/storage/app/public/product");

// Encodes a plain 16 by 16 square in memory. The buffer writes straight into the byte array that
// is returned, so no file is needed.
QByteArray pngOf(QColor colour) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The stock is a Json value and not an int, so that a caller can also pass null for an item whose
// stock is unknown.
Json item(qint64 id, const char* type, const char* name, const char* stockType, Json stock) {
    return Json{{"item_id", id},           {"item_type", type},        {"name", name},
                {"stock_type", stockType}, {"available_stock", stock}, {"price", 12.5}};
}

// One item of every badge and kind, two with pictures.
Json everyBadge() {
    // The order matters: the pictures below go to the items at index 0 and 5, and the quantity
    // checks read index 3 (unlimited) and index 4 (limited with null stock). Add new items at the
    // end, and adjust the tests that expect 6 rows.
    Json items =
        Json::array({item(1, "food", "Pizza Calabresa", "limited", 24),
                     item(2, "addon", "Bacon extra", "limited", 3),
                     item(3, "variation", "Borda recheada", "daily", 0),
                     item(4, "food", "Suco de Laranja 500 ml", "unlimited", 0),
                     item(5, "addon", "Cheddar cremoso com nome bem comprido", "limited", nullptr),
                     item(6, "food", "Coxinha", "limited", 6)});
    items[0]["image"] = "pizza.png";
    items[5]["image"] = "coxinha.png";
    return items;
}

// The quantity is signed and the stock after is worked out from it: a quantity of -4 on a stock of
// 10 gives 6.
Json movement(qint64 id, const char* name, const char* itemType, const char* kind, int quantity,
              int before) {
    return Json{{"id", id},
                {"item_name", name},
                {"item_type", itemType},
                {"movement_type", kind},
                {"quantity", quantity},
                {"stock_before", before},
                {"stock_after", before + quantity},
                {"created_at", "2026-03-14T18:45:00"}};
}

}  // namespace

// The stock levels, the movement history, the supplier picker and the supplier form on a real
// navigator against the double, light and dark.
class TestStockScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // Owns the window the screens are shown in. The screens are built from the harness's deps, so
    // this is reset before the harness.
    std::unique_ptr<HostedNavigator> _hosted;
    // Collects the messages a screen shows, so a test can read their text; the supplier form test
    // checks its error messages here.
    std::unique_ptr<RecordingSnackbarSink> _snacks;

    template <class Screen>
    Screen* open() {
        // The deps are copied into the builder, so it does not refer to this local once the
        // function has returned. Callers check the returned pointer before they use it.
        StockScreenDeps d = _h->deps();
        return _hosted->open<Screen>(ViewKind::page, [d] { return new Screen(d); });
    }
    bool settle() {
        // Waits for the harness first and then runs the queued events, so that what the last
        // answer posted has reached the widgets before a test compares anything. If the harness
        // does not come to rest, the queue is left alone and the caller's QVERIFY fails.
        if (!_h->settle()) return false;
        EventLoop::runQueued();
        return true;
    }
    // While a screen's own flow waits on a view still open (the picker on its form), only the
    // client can come to rest.
    bool quiet() {
        // Looks at the API client alone, where settle() waits for the whole harness. In the
        // supplier form test the picker's flow stays open under the form, so settle() could not
        // finish there.
        if (!EventLoop::waitUntil([this] { return _h->api.idle(); })) return false;
        EventLoop::runQueued();
        return true;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // Leaves the application without a style sheet after the last test.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        // Sets the light theme before anything is built, so a test that ended in dark does not
        // affect the next one.
        TestTheme::apply(false, TestTheme::orangeAccent);
        _h = std::make_unique<StockHarness>(ApiFixture::heldAnswerOptions());
        QVERIFY(_h->api.ready());
        ConfigModel config;
        BaseUrls urls;
        // The base URL comes from this test's own back end, so the harness has to exist and be
        // ready before the config is filled in.
        urls.productImageUrl = _h->backend().baseUrl() + picturesFolder;
        config.baseUrls = urls;
        installSplashConfig(config);
        // Registered anew for each test; cleanup empties the registry again with Get::reset().
        Get::putNew<NetworkImageLoader>();
        _h->backend().respond(
            "GET", picturesFolder + "/pizza.png",
            ScriptedResponse::text(200, pngOf(QColor(0xC6, 0x28, 0x28)), "image/png"));
        _h->backend().respond(
            "GET", picturesFolder + "/coxinha.png",
            ScriptedResponse::text(200, pngOf(QColor(0xF9, 0xA8, 0x25)), "image/png"));
        // The tests count on this starting size: the supplier form is side by side at 1000 wide. A
        // test that needs another width resizes the host itself.
        _hosted = std::make_unique<HostedNavigator>(QSize(1000, 760), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanup() {
        // Lets the requests still under way finish while the screens and the harness they use are
        // alive. The resets then go from the outside in: the sink, the window with its screens,
        // the harness and last the registry.
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _h.reset();
        Get::reset();
    }

    // Opens the screen once per theme and takes it through two widths and two layouts, which makes
    // eight screenshots, with names such as stock_grid_480_dark.
    void theLevelsShowEveryBadgeAsAListOrAGrid() {
        _h->state->items = everyBadge();
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            auto* screen = open<StockScreen>();
            QVERIFY(screen);
            QTRY_COMPARE(screen->rows().rowCount(), 6);
            // A newly opened screen starts as a list, in the second pass too.
            QCOMPARE(screen->body()->shown(), StockListBody::Shown::list);
            QVERIFY(screen->tab(QString())->property("selected").toBool());
            QVERIFY(settle());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const QSize size : {QSize(1000, 760), QSize(480, 760)}) {
                _hosted->host().resize(size);
                for (bool grid : {false, true}) {
                    screen->setGrid(grid);
                    // Changing the layout or the size can bring new work, such as loading
                    // pictures, so the screen comes to rest before it is captured.
                    QVERIFY(settle());
                    QVERIFY(Screenshot::saveAtRest(_hosted->host(), QStringLiteral("stock_%1_%2_%3")
                                                                        .arg(grid ? "grid" : "list")
                                                                        .arg(size.width())
                                                                        .arg(mode)));
                }
            }
            // Puts the list and the wide window back, since the next pass opens a new screen and
            // again expects to find a list.
            screen->setGrid(false);
            _hosted->host().resize(1000, 760);
            Navigation::back();
            QVERIFY(settle());
        }
        // The stock type wins over the number: item 3 is unlimited with a stock of 0 and reads as
        // ∞. Item 4 is limited with a null stock and reads as 0.
        QCOMPARE(StockItemCardDelegate::quantityText(StockItem::fromJson(everyBadge()[3])),
                 QStringLiteral("∞"));
        QCOMPARE(StockItemCardDelegate::quantityText(StockItem::fromJson(everyBadge()[4])),
                 QStringLiteral("0"));
    }

    // "Entradas manuais" opens the receipts' list, and the levels load again when the user comes
    // back from it. At 480 wide the title stays whole beside the five actions.
    void theManualEntriesOpenFromTheLevels() {
        // Adds the manual entry answers to the same back end that already serves the levels, since
        // this test moves between both kinds of screen.
        const auto entries = ManualEntryBackendDouble::install(_h->backend());
        ManualEntryBackendDouble::seed(*entries, 3, Clock::now());
        _h->state->items = everyBadge();
        _hosted->host().resize(480, 760);
        auto* screen = open<StockScreen>();
        QVERIFY(screen);
        // The waits in this test allow 60 seconds in place of the QTRY macros' usual five.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), 6, 60'000);
        QVERIFY(settle());
        auto* bar = screen->findChild<CustomAppBarWidget*>();
        QCOMPARE(bar->title(), QStringLiteral("Estoque"));
        const QRect title = bar->titleLabel()->geometry();
        // A label as wide as its size hint has room for its whole text; a squeezed one would be
        // narrower.
        QCOMPARE(title.width(), bar->titleLabel()->sizeHint().width());
        // The menu's rectangle is mapped into the bar's coordinates, so that it can be compared
        // with the title's geometry.
        QVERIFY(!title.intersects(QRect(bar->menuWidget()->mapTo(bar, QPoint()),
                                        bar->menuWidget()->size())));
        QVERIFY(title.left() > bar->backButton()->geometry().right());
        QVERIFY(Screenshot::saveAtRest(_hosted->host(), QStringLiteral("stock_app_bar_480_light")));
        // The number of list requests so far. It must stay the same while the entries are open and
        // grow by exactly one after the return.
        const int levelsAsked = _h->backend().requestsTo("/api/v1/vendor/stock/list").size();

        auto* button = screen->findChild<QToolButton*>(QStringLiteral("manualEntriesButton"));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Entradas manuais"));
        button->click();
        ManualEntriesScreen* list = nullptr;
        // Assigns inside the condition: the pointer stays null until a screen of this type is on
        // top, so the wait ends with it set.
        QVERIFY(QTest::qWaitFor([&] { return (list = _hosted->top<ManualEntriesScreen>()); },
                                60'000));
        QTRY_COMPARE_WITH_TIMEOUT(list->rows().rowCount(), 3, 60'000);
        QCOMPARE(_h->backend().requestsTo("/api/v1/vendor/stock/list").size(), levelsAsked);
        // A card loads its receipt into the draft and opens the entry screen on it; back from
        // there is the list again, with the draft kept.
        QVERIFY(list->addButton()->isVisible());
        // Read before the card is triggered, so the draft, the title and the request path can all
        // be checked against the same id.
        const qint64 id = list->rows().row(0).id;
        QVERIFY(list->body()->view()->trigger(0, QString()));
        ManualEntryScreen* entry = nullptr;
        QVERIFY(
            QTest::qWaitFor([&] { return (entry = _hosted->top<ManualEntryScreen>()); }, 60'000));
        QCOMPARE(_h->manualEntries->editingEntryId(), std::optional<qint64>(id));
        QCOMPARE(entry->appBar()->title(),
                 QStringLiteral("Editar entrada #") + QString::number(id));
        // The receipt is fetched once, by its own path, and not taken from the row already loaded
        // in the list.
        QCOMPARE(_h->backend().requestCount(QStringLiteral("/api/v1/vendor/stock/manual-entries/") +
                                            QString::number(id)),
                 1);
        Navigation::back();
        // Compares pointers: the same list screen must come back, not a new one built in its
        // place.
        QVERIFY(
            QTest::qWaitFor([&] { return _hosted->top<ManualEntriesScreen>() == list; }, 60'000));
        QCOMPARE(_h->manualEntries->editingEntryId(), std::optional<qint64>(id));
        Navigation::back();
        // The reload starts after the screen is back on top, so the count is polled and not read
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(_h->backend().requestsTo("/api/v1/vendor/stock/list").size(),
                                  levelsAsked + 1, 60'000);
        QCOMPARE(_hosted->top<StockScreen>(), screen);
    }

    // The tab and the search reach the back end; the screen opened again keeps the tab and shows
    // the search it still sends.
    void tabsAndSearchFilterTheLevels() {
        StockBackendDouble::seedItems(*_h->state, 90);
        auto* screen = open<StockScreen>();
        QVERIFY(screen);
        // Of the 90 seeded items just the first page of 25 is loaded.
        QTRY_COMPARE(screen->rows().rowCount(), 25);
        QTest::mouseClick(screen->tab(QStringLiteral("variation")), Qt::LeftButton);
        // Waits for the filtered answer before typing, so that the search is added to a tab that
        // has already taken effect.
        QTRY_VERIFY(_h->stock->stockItems() && !_h->stock->isLoading());
        QVERIFY(settle());
        QVERIFY(screen->tab(QStringLiteral("variation"))->property("selected").toBool());
        QVERIFY(!screen->tab(QString())->property("selected").toBool());
        QTest::keyClicks(screen->search()->lineEdit(), QStringLiteral("borda"));
        QVERIFY(settle());
        // The last request must carry the tab and the search together. The first page is asked for
        // with offset=1, not 0.
        QCOMPARE(_h->backend().requestsTo(listPath).last().query,
                 QStringLiteral("limit=25&offset=1&item_type=variation&search=borda"));
        QVERIFY(screen->rows().rowCount() > 0);
        for (const StockItem& row : screen->rows().rows())
            QVERIFY(row.name.startsWith(QStringLiteral("Borda")));
        Navigation::back();
        QVERIFY(settle());

        // The pointer is taken again, because going back left the first screen behind. The tab and
        // the text must now come from state that outlives a screen.
        screen = open<StockScreen>();
        QVERIFY(screen);
        QVERIFY(settle());
        QCOMPARE(screen->search()->text(), QStringLiteral("borda"));
        QVERIFY(screen->tab(QStringLiteral("variation"))->property("selected").toBool());
        QVERIFY(screen->search()->clearButton()->isVisible());
        // Clearing takes the search out of the query altogether, with no empty parameter left
        // behind, and leaves the tab's filter in place.
        QTest::mouseClick(screen->search()->clearButton(), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(_h->backend().requestsTo(listPath).last().query,
                 QStringLiteral("limit=25&offset=1&item_type=variation"));
        QCOMPARE(screen->search()->text(), QString());

        _h->state->items = Json::array();
        // This tab is already selected. Pressing it again has to ask the back end once more, as
        // the rows on screen still come from before the items were emptied.
        QTest::mouseClick(screen->tab(QStringLiteral("variation")), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(screen->body()->shown(), StockListBody::Shown::empty);
        QCOMPARE(screen->body()->emptyLabel()->text(),
                 QStringLiteral("Nenhum item de estoque encontrado"));
    }

    // Scrolling to the end of 1,500 levels brings them all, page by page, each page once.
    void scrollingToTheEndBringsEveryPage() {
        StockBackendDouble::seedItems(*_h->state, 1500);
        auto* screen = open<StockScreen>();
        QVERIFY(screen);
        QTRY_COMPARE(screen->rows().rowCount(), 25);
        QScrollBar* bar = screen->body()->view()->verticalScrollBar();
        // 1,500 items at 25 a page make 60 pages, and the first is already there. Each turn adds
        // one page: 50 rows at page 2, 1,500 at page 60. The rows are awaited before the next
        // scroll because the bar's maximum grows with them.
        for (int page = 2; page <= 60; ++page) {
            bar->setValue(bar->maximum());
            QTRY_COMPARE(screen->rows().rowCount(), 25 * page);
        }
        // One more scroll with everything loaded must not send a request, so the count below stays
        // at 60.
        bar->setValue(bar->maximum());
        QVERIFY(settle());
        QCOMPARE(_h->backend().requestsTo(listPath).size(), 60);
        QCOMPARE(screen->rows().rows().last().itemId, qint64(1500));
    }

    void theHistoryFiltersItsCards() {
        // The filter counts below depend on this mix: three food movements, three addons and one
        // variation, with a single "entry", which is an addon, and a single "cancel", which is
        // food.
        Json moves = Json::array({movement(1, "Pizza Calabresa", "food", "order", -2, 24),
                                  movement(2, "Bacon extra", "addon", "entry", 10, 3),
                                  movement(3, "Borda recheada", "variation", "manual_entry", 5, 0),
                                  movement(4, "Coxinha", "food", "exit", -4, 10),
                                  movement(5, "Cheddar", "addon", "adjustment", 0, 8),
                                  movement(6, "Suco de Laranja", "food", "cancel", 1, 6),
                                  movement(7, "Ovo", "addon", "transferencia", 3, 2)});
        // Just one movement has a reason and one a picture, so the screenshots show cards with and
        // without them.
        moves[1]["reason"] = "NF 1234 — Distribuidora Central";
        moves[0]["image"] = "pizza.png";
        _h->state->movements = moves;
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            auto* screen = open<StockHistoryScreen>();
            QVERIFY(screen);
            // The reload after the first frame empties the filters: it must have run first.
            QVERIFY(settle());
            QTRY_COMPARE(screen->rows().rowCount(), 7);
            QVERIFY(screen->itemTypeChip(QString())->property("selected").toBool());
            // Chips of the same row add up: food and addon together give 3 + 3 = 6 cards, leaving
            // out the variation.
            QTest::mouseClick(screen->itemTypeChip(QStringLiteral("food")), Qt::LeftButton);
            QTest::mouseClick(screen->itemTypeChip(QStringLiteral("addon")), Qt::LeftButton);
            QTRY_COMPARE(screen->rows().rowCount(), 6);
            // The two rows of chips narrow each other: of those six cards just "Bacon extra" is an
            // entry.
            QTest::mouseClick(screen->movementTypeChip(QStringLiteral("entry")), Qt::LeftButton);
            QTRY_COMPARE(screen->rows().rowCount(), 1);
            QVERIFY(!screen->itemTypeChip(QString())->property("selected").toBool());
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_history_filtered_%1").arg(dark ? "dark" : "light")));
            // A second click on a chip takes it out again. What remains is addon with cancel, and
            // the one cancel is a food movement, so no card is left.
            QTest::mouseClick(screen->movementTypeChip(QStringLiteral("cancel")), Qt::LeftButton);
            QTest::mouseClick(screen->movementTypeChip(QStringLiteral("entry")), Qt::LeftButton);
            QTest::mouseClick(screen->itemTypeChip(QStringLiteral("food")), Qt::LeftButton);
            QTRY_COMPARE(screen->body()->shown(), StockListBody::Shown::empty);
            QCOMPARE(screen->body()->emptyLabel()->text(),
                     QStringLiteral("Nenhuma movimentação encontrada"));
            // F5, the desktop's pull to refresh, empties both rows of filters.
            QTest::keyClick(screen, Qt::Key_F5);
            QTRY_COMPARE(screen->rows().rowCount(), 7);
            QVERIFY(screen->movementTypeChip(QString())->property("selected").toBool());
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(), QStringLiteral("stock_history_%1").arg(dark ? "dark" : "light")));
            Navigation::back();
            QVERIFY(settle());
        }
        // Movement 4 takes 4 from a stock of 10. The line shows the stock before and after, and
        // the date below is written day first and without seconds.
        QCOMPARE(StockHistoryCardDelegate::stockLine(StockHistoryItem::fromJson(moves[3])),
                 QStringLiteral("Estoque: 10 → 6"));
        QCOMPARE(StockHistoryCardDelegate::dateText(StockHistoryItem::fromJson(moves[3])),
                 QStringLiteral("14/03/2026 18:45"));
    }

    // The search waits 400 ms after the last keystroke and sends the trimmed text; a tap on a
    // card closes the picker with that supplier.
    void thePickerSearchesAndChooses() {
        StockBackendDouble::seedSuppliers(*_h->state, 12);
        // A supplier whose name is null must still get its row, with an empty name.
        _h->state->suppliers[2]["name"] = nullptr;
        // Shown through a task and not through open(), because the test needs the value the picker
        // closes with.
        StartedTask<QVariant> picked(Navigation::showView(
            ViewKind::page, [d = _h->deps()] { return new SuppliersScreen(d); }));
        SuppliersScreen* screen = nullptr;
        QVERIFY(EventLoop::waitUntil([&] { return (screen = _hosted->top<SuppliersScreen>()); }));
        QTRY_COMPARE(screen->rows().rowCount(), 12);
        QCOMPARE(screen->rows().row(2).name, QString());
        QVERIFY(settle());
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_suppliers_%1").arg(dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        // Taken before typing, to show that the keystrokes alone send nothing.
        const int asked = _h->backend().requestCount();
        QTest::keyClicks(screen->search()->lineEdit(), QStringLiteral(" bebidas "));
        QVERIFY(_h->debounce->isRunning());
        QCOMPARE(_h->backend().requestCount(), asked);
        QCOMPARE(_h->debounce->intervals.last(), 400);
        // The harness's debounce is fired by hand, so the test checks the 400 ms interval without
        // waiting for it.
        QVERIFY(_h->debounce->fire());
        QVERIFY(settle());
        QCOMPARE(_h->backend().requestsTo("/api/v1/vendor/stock/suppliers/").last().query,
                 QStringLiteral("limit=100&search=bebidas"));
        QTRY_COMPARE(screen->rows().rowCount(), 2);
        // Index 1 counts in the filtered rows, so it picks the second of the two matches and not
        // the second of the twelve suppliers.
        QVERIFY(screen->view()->trigger(1, QString()));
        QVERIFY(picked.wait(TestWaits::limitMs));
        QCOMPARE(picked.result().value<SupplierModel>().name, QStringLiteral("Bebidas & Cia 11"));
    }

    // No suppliers are seeded here, so the picker loads an empty list. The button for a new
    // supplier must still be there to use.
    void aPickerWithoutSuppliersSaysHowToAddOne() {
        auto* screen = open<SuppliersScreen>();
        QVERIFY(screen);
        QVERIFY(settle());
        QCOMPARE(screen->shownPart(), 1);
        QCOMPARE(screen->findChild<QLabel*>("suppliersEmptyTitle")->text(),
                 QStringLiteral("Nenhum fornecedor encontrado"));
        QVERIFY(screen->newButton()->isVisible());
    }

    // The form asks for the three required fields, keeps what was typed when the back end
    // refuses, and closes with the new supplier, which closes the picker too.
    void aNewSupplierIsMadeFromThePicker() {
        // This task stays open for the whole test: the form opens above the picker, and the
        // picker's result arrives when the form has saved.
        StartedTask<QVariant> picked(Navigation::showView(
            ViewKind::page, [d = _h->deps()] { return new SuppliersScreen(d); }));
        SuppliersScreen* picker = nullptr;
        QVERIFY(EventLoop::waitUntil([&] { return (picker = _hosted->top<SuppliersScreen>()); }));
        QVERIFY(settle());
        QTest::mouseClick(picker->newButton(), Qt::LeftButton);
        SupplierFormScreen* form = nullptr;
        QVERIFY(EventLoop::waitUntil([&] { return (form = _hosted->top<SupplierFormScreen>()); }));
        // From here on quiet() takes the place of settle(), since the picker is still waiting for
        // the form.
        QVERIFY(quiet());
        QVERIFY(form->isSideBySide());
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(quiet());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_supplier_form_wide_%1").arg(dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        // At 600 wide the form has to leave its side by side layout; at 1000 it had it.
        _hosted->host().resize(600, 900);
        QVERIFY(quiet());
        QVERIFY(!form->isSideBySide());
        QVERIFY(Screenshot::saveAtRest(_hosted->host(),
                                       QStringLiteral("stock_supplier_form_narrow_light")));

        // Types key by key into the real editor, so whatever a field does to its input applies
        // here too. Text is added to what the field already holds.
        auto type = [form](const char* label, const char* text) {
            QTest::keyClicks(form->field(QString::fromUtf8(label))->editor()->editWidget(),
                             QString::fromUtf8(text));
        };
        type("Nome fantasia", "  Hortifruti Vale ");
        // The letter is dropped while typing, which leaves 14 digits. The phone field below keeps
        // a plus sign and digits, and drops spaces and brackets.
        type("CPF/CNPJ", "12a345678000190");
        QCOMPARE(form->field(QStringLiteral("CPF/CNPJ"))->text(), QStringLiteral("12345678000190"));
        type("Telefone", "+55 (11) 9");
        QCOMPARE(form->field(QStringLiteral("Telefone"))->text(), QStringLiteral("+55119"));
        // The corporate name is still empty, so the form shows its message and sends nothing to
        // the store path.
        form->save();
        QCOMPARE(_snacks->custom.size(), 1);
        QCOMPARE(_snacks->custom.last().message,
                 QStringLiteral("Preencha nome fantasia, razão social e CPF/CNPJ."));
        QVERIFY(_h->backend().requestsTo("/api/v1/vendor/stock/suppliers/store").isEmpty());

        type("Razão social", "Vale Ltda");
        type("Logradouro", "Rua das Flores");
        type("Número", "120");
        type("Bairro", "Centro");
        type("CEP", "01310100");
        // Scripts a refusal for the next save. The form is expected to show the message from the
        // errors list word for word.
        _h->backend().respond(
            "POST", "/api/v1/vendor/stock/suppliers/store",
            ScriptedResponse::json(
                422, Json{{"errors", Json::array({Json{{"code", "document"},
                                                       {"message", "CNPJ já cadastrado"}}})}}));
        form->save();
        QVERIFY(quiet());
        QCOMPARE(_snacks->custom.last().message, QStringLiteral("CNPJ já cadastrado"));
        // The form has to leave its saving state after a refusal, as the same form is saved again
        // below with what was typed.
        QVERIFY(!form->isSaving());
        QCOMPARE(form->field(QStringLiteral("Razão social"))->text(), QStringLiteral("Vale Ltda"));
        QCOMPARE(_hosted->top<SupplierFormScreen>(), form);

        // Puts the double's own answers back in place of the refusal, so the next save succeeds.
        // The harness's state pointer is null from here on and must not be used in the rest of
        // this test.
        StockBackendDouble::install(_h->backend());
        _h->state = nullptr;
        form->save();
        // The result comes from the picker and not from the form: saving closes the form, and the
        // new supplier then closes the picker as its choice.
        QVERIFY(picked.wait(TestWaits::limitMs));
        const SupplierModel made = picked.result().value<SupplierModel>();
        QCOMPARE(made.name, QStringLiteral("Hortifruti Vale"));
        // The refused save went to the same path, so the last request is the one that was
        // accepted.
        const RecordedRequest sent =
            _h->backend().requestsTo("/api/v1/vendor/stock/suppliers/store").last();
        // Compared as text, so the order of the keys counts too. The name goes out without its
        // outer spaces, and the address joins street, number, district and postal code with
        // commas, while each of them is also sent on its own.
        QCOMPARE(json::toText(sent.json()),
                 QStringLiteral(R"({"name":"Hortifruti Vale","corporate_name":"Vale Ltda",)"
                                R"("document":"12345678000190","phone":"+55119",)"
                                R"("address":"Rua das Flores, 120, Centro, 01310100",)"
                                R"("cep":"01310100","logradouro":"Rua das Flores","numero":"120",)"
                                R"("bairro":"Centro"})"));
        // The new supplier is also added at the end of the shared list, and the picker is no
        // longer on top.
        QCOMPARE(_h->entries->suppliers()->last().name, QStringLiteral("Hortifruti Vale"));
        QVERIFY(!_hosted->top<SuppliersScreen>());
    }
};

}  // namespace StockScreensTest

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// for the build to link.
QTEST_MAIN(StockScreensTest::TestStockScreens)
#include "tst_stock_screens.moc"
