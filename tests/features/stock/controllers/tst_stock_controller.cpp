/*
 * Checks how the stock controller pages through the levels and the movement history by looking at
 * the requests the double recorded. The page loaders are called without awaiting them, so the
 * harness has to settle before their effect can be read. Levels and history follow one rule: a
 * page counts as asked for once its request goes out, whether or not it succeeds, and only a reset
 * starts again from page 1. The tab and the search are applied by the back end and cause requests,
 * while the history's filters work on the movements already loaded.
 */
#include <QtTest>

#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockControllerTest {

using namespace StockTestSupport;

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/stock/list");
const QString historyPath = QStringLiteral("/api/v1/vendor/stock/history");

// The page numbers in the order asked. Comparing them with a literal list shows a page skipped or
// asked for twice, which a plain count of requests would miss.
QStringList offsets(const QList<RecordedRequest>& requests) {
    QStringList out;
    for (const RecordedRequest& r : requests)
        out.append(QUrlQuery(r.query).queryItemValue("offset"));
    return out;
}

QStringList names(const QList<StockHistoryItem>& items) {
    QStringList out;
    for (const StockHistoryItem& item : items) out.append(item.itemName);
    return out;
}

// Holds only what the filters compare and the name by which a test recognises the line.
Json movement(const char* name, const char* itemType, const char* movementType) {
    return Json{{"item_name", name}, {"item_type", itemType}, {"movement_type", movementType}};
}

}  // namespace

// The levels' and the history's paging against the double: which page is asked for and when,
// what a failed page leaves, the resets of the tab and the search, and the history's filters.
class TestStockController : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;

    bool settleStock() { return _h->settle(); }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<StockHarness>();
        QVERIFY(_h->api.ready());
    }
    // Loads started without waiting may still be running, so they are let finish before the
    // harness they use is destroyed.
    void cleanup() {
        QVERIFY(_h->settle());
        _h.reset();
    }

    // 25 items are one page, 26 two; a page without a total is the last.
    void theTotalSaysWhetherAnotherPageIsAsked_data() {
        // The items in the answers are empty objects because the total decides, not how many came:
        // 25 fits in one page of 25, and 26 needs a second.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("requests");
        QTest::newRow("25") << R"({"total_size":25,"stock_items":[{}]})" << 1;
        QTest::newRow("26") << R"({"total_size":26,"stock_items":[{}]})" << 2;
        QTest::newRow("absent") << R"({"stock_items":[{},{}]})" << 1;
    }
    void theTotalSaysWhetherAnotherPageIsAsked() {
        QFETCH(QString, answer);
        QFETCH(int, requests);
        _h->backend().respond("GET", listPath,
                              ScriptedResponse::text(200, answer.toUtf8(), "application/json"));
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        _h->stock->loadNextPage();
        QVERIFY(settleStock());
        // For a total of 26 the call above took page 2, the last; this one must add no third
        // request.
        _h->stock->loadNextPage();
        QVERIFY(settleStock());
        QCOMPARE(_h->backend().requestsTo(listPath).size(), requests);
    }

    void pagesAppendUntilTheEnd() {
        StockBackendDouble::seedItems(*_h->state, 60);
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        QCOMPARE(_h->stock->stockItems()->size(), 25);
        // 60 items are pages of 25, 25 and 10. The first two turns load pages 2 and 3, and the
        // other three find the end.
        for (int i = 0; i < 5; ++i) {
            _h->stock->loadNextPage();
            QVERIFY(settleStock());
        }
        QCOMPARE(_h->stock->stockItems()->size(), 60);
        QCOMPARE(_h->stock->stockItems()->last().itemId, qint64(60));
        QCOMPARE(offsets(_h->backend().requestsTo(listPath)), QStringList({"1", "2", "3"}));
        QCOMPARE(_h->stock->loadedPages(), QStringList({"1", "2", "3"}));
    }

    // Scrolling to the end again and again while page 2 loads asks for it once.
    void aLoadingPageIsAskedOnce() {
        StockBackendDouble::seedItems(*_h->state, 80);
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        // Answers with items 26 to 50, which sit at positions 25 to 49, and holds them back. The
        // state is captured as a shared pointer, so the handler keeps it alive.
        _h->backend().on("GET", listPath, [state = _h->state](const RecordedRequest&) {
            Json page = Json::array();
            for (int i = 25; i < 50; ++i) page.push_back(state->items[std::size_t(i)]);
            return ScriptedResponse::json(200, Json{{"total_size", 80}, {"stock_items", page}})
                .held();
        });
        // Only the first call sends a request; the other three come while it is open.
        for (int i = 0; i < 4; ++i) _h->stock->loadNextPage();
        QVERIFY(_h->backend().waitForHeld(1, 60'000));
        QVERIFY(_h->stock->isLoadingMore());
        // `isLoading` is for the list as a whole, so a further page leaves it off and the items
        // stay on view.
        QVERIFY(!_h->stock->isLoading());
        _h->backend().releaseHeld();
        QVERIFY(settleStock());
        QCOMPARE(offsets(_h->backend().requestsTo(listPath)), QStringList({"1", "2"}));
        QCOMPARE(_h->stock->stockItems()->size(), 50);
        QVERIFY(!_h->stock->isLoadingMore());
    }

    // A failed later page keeps the items and stays asked: the next scroll asks for the one after
    // it, and the failed one comes again only after a reset.
    void aFailedPageIsNotAskedAgainUntilAReset() {
        StockBackendDouble::seedItems(*_h->state, 100);
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        // Every later request for the list fails until a working double is installed again below.
        _h->backend().respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        _h->stock->loadNextPage();
        QVERIFY(settleStock());
        QCOMPARE(_h->stock->stockItems()->size(), 25);
        QCOMPARE(_h->stock->totalSize(), qint64(100));
        // The page number moved on although page 2 brought nothing, which is why the next scroll
        // asks for page 3.
        QCOMPARE(_h->stock->currentPage(), 2);
        QVERIFY(!_h->stock->isLoadingMore());
        // Puts working routes over the failing one. The new double has a state of its own, so the
        // items are copied into it.
        StockBackendDouble::install(_h->backend())->items = _h->state->items;
        _h->stock->loadNextPage();
        QVERIFY(settleStock());
        QCOMPARE(offsets(_h->backend().requestsTo(listPath)), QStringList({"1", "2", "3"}));
        QCOMPARE(_h->stock->stockItems()->size(), 50);
        // Position 25 holds item 51: items 26 to 50 belonged to the failed page and are still
        // missing.
        QCOMPARE(_h->stock->stockItems()->at(25).itemId, qint64(51));
        // Without the reload flag nothing is asked, so the count stays at three; the forced reload
        // below makes it four and leaves just the first 25.
        QVERIFY(awaitTask(ended(_h->stock->getStockList())));
        QCOMPARE(_h->backend().requestsTo(listPath).size(), 3);
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        QCOMPARE(_h->stock->stockItems()->size(), 25);
        QCOMPARE(_h->backend().requestsTo(listPath).size(), 4);
    }

    // A failed first page leaves nothing loaded; a new tab asks for it anew.
    void aFailedFirstPageWaitsForANewTabOrSearch() {
        _h->backend().respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        QVERIFY(!_h->stock->stockItems());
        QVERIFY(!_h->stock->isLoading());
        // Page 1 was asked for and failed, and still counts as asked, so a plain call does not try
        // again.
        QVERIFY(awaitTask(ended(_h->stock->getStockList())));
        QCOMPARE(_h->backend().requestsTo(listPath).size(), 1);
        StockBackendDouble::install(_h->backend());
        _h->stock->setType(QStringLiteral("food"));
        QVERIFY(settleStock());
        QCOMPARE(_h->backend().requestsTo(listPath).size(), 2);
        // Checks that there is a list, not that it has items: an empty answer also counts as
        // loaded.
        QVERIFY(_h->stock->stockItems());
    }

    // The tab and the search are sent together, each kept when the other changes; tapping the
    // selected tab loads page 1 again.
    void theTabAndTheSearchResetTheListTogether() {
        StockBackendDouble::seedItems(*_h->state, 90);
        QVERIFY(awaitTask(ended(_h->stock->getStockList(true))));
        _h->stock->loadNextPage();
        QVERIFY(settleStock());
        _h->stock->setType(QStringLiteral("addon"));
        // The old list goes at once, before the new answer, so items of one tab are not shown
        // under another.
        QVERIFY(!_h->stock->stockItems());
        QCOMPARE(_h->stock->currentPage(), 1);
        QVERIFY(settleStock());
        _h->stock->setSearch(QStringLiteral("Ovo"));
        QVERIFY(settleStock());
        // The tab is already chosen, yet this loads again, and with the search kept: request 5 has
        // the same query as request 4.
        _h->stock->setType(QStringLiteral("addon"));
        QVERIFY(settleStock());
        const QList<RecordedRequest> asked = _h->backend().requestsTo(listPath);
        // Pages 1 and 2 of the first list, then one request each for the tab, the search and the
        // second tap.
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.at(2).query, QStringLiteral("limit=25&offset=1&item_type=addon"));
        QCOMPARE(asked.at(3).query, QStringLiteral("limit=25&offset=1&item_type=addon&search=Ovo"));
        QCOMPARE(asked.at(4).query, asked.at(3).query);
        QVERIFY(!_h->stock->stockItems()->isEmpty());
        for (const StockItem& item : *_h->stock->stockItems())
            QVERIFY(item.name.startsWith(QStringLiteral("Ovo")));
        // An empty type takes `item_type` out of the query and leaves the search in it.
        _h->stock->setType(QString());
        QVERIFY(settleStock());
        QCOMPARE(_h->backend().requestsTo(listPath).last().query,
                 QStringLiteral("limit=25&offset=1&search=Ovo"));
    }

    // Typing fast: the answer to an earlier text that comes last is dropped, so the list always
    // matches the search it is shown under.
    void anAnswerToAnEarlierSearchIsDropped() {
        StockBackendDouble::seedItems(*_h->state, 30);
        const std::shared_ptr<StockBackendDouble::State> state = _h->state;
        // Answers "C" with item 2 and holds it; any other text gets item 3 at once. The id in the
        // list then tells whose answer was taken.
        _h->backend().on("GET", listPath, [state](const RecordedRequest& r) {
            const bool early = QUrlQuery(r.query).queryItemValue("search") == QLatin1String("C");
            Json items = Json::array({state->items[early ? 1 : 2]});
            ScriptedResponse answer =
                ScriptedResponse::json(200, Json{{"total_size", 1}, {"stock_items", items}});
            return early ? answer.held() : answer;
        });
        _h->stock->setSearch(QStringLiteral("C"));
        // The request for "C" has to be out before the text changes, otherwise there would be no
        // late answer to drop.
        QVERIFY(_h->backend().waitForHeld(1, 60'000));
        _h->stock->setSearch(QStringLiteral("Co"));
        // "Co" fills the list while "C" is still held, so the release below brings the older
        // answer last.
        QTRY_VERIFY_WITH_TIMEOUT(_h->stock->stockItems().has_value(), 60'000);
        _h->backend().releaseHeld();
        QVERIFY(settleStock());
        QCOMPARE(_h->stock->stockItems()->size(), 1);
        QCOMPARE(_h->stock->stockItems()->first().itemId, qint64(3));
        QVERIFY(!_h->stock->isLoading());
    }

    void historyPagesFollowTheSameRule() {
        StockBackendDouble::seedMovements(*_h->state, 51);
        QVERIFY(awaitTask(ended(_h->stock->getStockHistory(true))));
        // 51 movements are pages of 25, 25 and 1; the last two turns ask for nothing.
        for (int i = 0; i < 4; ++i) {
            _h->stock->loadNextHistoryPage();
            QVERIFY(settleStock());
        }
        QCOMPARE(offsets(_h->backend().requestsTo(historyPath)), QStringList({"1", "2", "3"}));
        QCOMPARE(_h->stock->historyItems()->size(), 51);
        // With no filter chosen the filtered list is the whole list.
        QCOMPARE(_h->stock->filteredHistoryItems()->size(), 51);
        QCOMPARE(_h->stock->loadedHistoryPages(), QStringList({"1", "2", "3"}));
    }

    // Within a row the chosen values are alternatives; the two rows must both match. "" empties
    // its row only, and a reload empties both.
    void theHistoryFiltersWorkOnWhatIsLoaded() {
        _h->state->movements =
            Json::array({movement("a", "food", "entry"), movement("b", "addon", "order"),
                         movement("c", "variation", "entry"), movement("d", "addon", "entry"),
                         movement("e", "food", "exit")});
        // Before a load there is no filtered list at all, which differs from the empty one that
        // "cancel" gives below.
        QVERIFY(!_h->stock->filteredHistoryItems());
        QVERIFY(awaitTask(ended(_h->stock->getStockHistory(true))));
        StockController& c = *_h->stock;
        c.toggleHistoryItemType(QStringLiteral("food"));
        c.toggleHistoryItemType(QStringLiteral("addon"));
        QCOMPARE(names(*c.filteredHistoryItems()), QStringList({"a", "b", "d", "e"}));
        // Now the type must be food or add-on and the movement must be an entry: "b" and "e" drop
        // out.
        c.toggleHistoryMovementType(QStringLiteral("entry"));
        QCOMPARE(names(*c.filteredHistoryItems()), QStringList({"a", "d"}));
        // Only the item types are cleared, so "entry" still holds and the variation "c" comes
        // back.
        c.toggleHistoryItemType(QString());
        QVERIFY(c.historyItemTypes().isEmpty());
        QCOMPARE(names(*c.filteredHistoryItems()), QStringList({"a", "c", "d"}));
        // Choosing a value a second time takes it off.
        c.toggleHistoryMovementType(QStringLiteral("entry"));
        QVERIFY(c.historyMovementTypes().isEmpty());
        QCOMPARE(c.filteredHistoryItems()->size(), 5);
        c.toggleHistoryMovementType(QStringLiteral("cancel"));
        QVERIFY(c.filteredHistoryItems()->isEmpty());
        // The count is taken first to show that a filter sends no request.
        const int asked = _h->backend().requestCount();
        c.toggleHistoryItemType(QStringLiteral("food"));
        QCOMPARE(_h->backend().requestCount(), asked);
        QVERIFY(awaitTask(ended(c.getStockHistory(true))));
        QVERIFY(c.historyItemTypes().isEmpty() && c.historyMovementTypes().isEmpty());
        QCOMPARE(c.filteredHistoryItems()->size(), 5);
    }

    void aFailedHistoryPageKeepsTheMovements() {
        StockBackendDouble::seedMovements(*_h->state, 30);
        QVERIFY(awaitTask(ended(_h->stock->getStockHistory(true))));
        _h->backend().respond("GET", historyPath, ScriptedResponse::json(404, Json::object()));
        _h->stock->loadNextHistoryPage();
        QVERIFY(settleStock());
        QCOMPARE(_h->stock->historyItems()->size(), 25);
        QCOMPARE(_h->stock->historyPage(), 2);
        // 30 movements are two pages and the failed second one counts as asked for, so no request
        // is left to send.
        _h->stock->loadNextHistoryPage();
        QVERIFY(settleStock());
        QCOMPARE(_h->backend().requestsTo(historyPath).size(), 2);
    }
};

}  // namespace StockControllerTest

// An event loop without a display is enough here, since the tests only wait for tasks and
// requests.
QTEST_GUILESS_MAIN(StockControllerTest::TestStockController)
#include "tst_stock_controller.moc"
