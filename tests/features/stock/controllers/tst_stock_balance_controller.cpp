/*
 * Drives the stock count controller against a scripted back end and compares what it holds with
 * the requests the double recorded. A fresh harness is built for each test under a fixed clock,
 * and settled before it is destroyed, so requests, drafts and held answers do not cross from one
 * test to the next. The commands hand back an optional error text: an empty one is success, which
 * is why `!awaitTask(...)` reads as "it went through". Reads such as the list and the preview
 * leave their result in the controller, and a missing value there means "not loaded", unlike an
 * empty list. Slots ending in `_data` supply the rows for the slot of the same name.
 */
#include <QtTest>

#include "features/stock/stock_balance_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockBalanceControllerTest {

using namespace StockBalanceTestSupport;

namespace {

const QString base = StockBalanceBackendDouble::base;
// The summary and the search for uncounted products both post here, so an answer scripted on this
// path changes what either of them gets.
const QString previewPath = base + QStringLiteral("/preview");

// Six products over two groups: one without controlled stock, one whose first category entry
// does not read as a number (its group comes from "category_id"), one without an id.
Json smallCatalogue() {
    // The expected values further down rest on these rows: product 1 has 12 in stock, product 2 is
    // "unlimited" and so is missing from the uncounted lists, and product 3 is the one called
    // Pastel.
    Json products = Json::array({
        product(1, "Coxinha", 1, 100, "limited", 12),
        product(2, "Água", 1, 100, "unlimited", 0),
        product(3, "Pastel", 2, 101, "daily", 4),
        product(4, "Empada", 2, 0, "limited", 7),
        product(5, "Kibe", 1, 0, "limited", 0),
    });
    // Moves product 4 from group 2 to group 1: the entry "x" gives no number, so "category_id"
    // decides. The rows for groups 1 and 2 in the uncounted test depend on it.
    products[3]["category_ids"] = Json::array({Json{{"id", "x"}}});
    products[3]["category_id"] = 1;
    Json withoutId = product(6, "Sem id", 1, 0);
    // Although it was placed in group 1, no expected list has a sixth product: a line without an
    // id could not be matched with a counted one.
    withoutId.erase("id");
    products.push_back(withoutId);
    return products;
}

// Gives a food line whose name is made up, "Produto 3" for id 3. A test that later finds "Pastel"
// on that line therefore knows the name came from the back end and not from the draft.
StockBalanceDraftItem counted(qint64 id, double quantity) {
    return {QStringLiteral("food"), id, QStringLiteral("Produto ") + QString::number(id),
            QStringLiteral("UN"), quantity};
}

// Keeps the order of the lines, so a comparison with a literal list checks the order as well as
// the ids.
QList<qint64> idsOf(const QList<StockBalanceItemResult>& lines) {
    QList<qint64> out;
    for (const StockBalanceItemResult& line : lines) out.append(line.itemId);
    return out;
}

QList<qint64> idsOf(const QList<StockBalanceDraftItem>& items) {
    QList<qint64> out;
    for (const StockBalanceDraftItem& item : items) out.append(item.itemId);
    return out;
}

}  // namespace

// The stock counts' controller over the real wiring and the double: the list with its presets,
// statuses and pages, the draft, loading a count for editing, the uncounted products of the
// chosen groups, the preview and the commands.
class TestStockBalanceController : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceHarness> _h;

    // The reference is good only between `init` and `cleanup`, since the harness behind it is
    // replaced for each test.
    StockBalanceController& c() { return _h->controller(); }
    QList<RecordedRequest> to(const QString& path) const { return _h->backend().requestsTo(path); }

private Q_SLOTS:
    // The clock is set before the harness is built, so whatever reads the time while being
    // constructed already gets 31 May 2026, 14:37:12. When the wiring is not ready the check fails
    // here and Qt Test skips the test's body.
    void init() {
        Clock::set(QDateTime(QDate(2026, 5, 31), QTime(14, 37, 12)));
        _h = std::make_unique<BalanceHarness>(smallCatalogue());
        QVERIFY(_h->wiring.ready());
    }
    // Work still under way must end while the controller and the double exist, so settling comes
    // before the harness is destroyed. The real clock comes back last.
    void cleanup() {
        QVERIFY(_h->settle());
        _h.reset();
        Clock::reset();
    }

    // Each row gives the time now, the preset's key and the start expected. Months and years are
    // counted back on the calendar, and a day the target month lacks runs over into the month
    // after it.
    void aPresetSetsThePeriodFromNow_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QDateTime>>("from");
        using D = std::optional<QDateTime>;
        const auto at = [](int y, int m, int d, QTime t = QTime(0, 0)) {
            return D(QDateTime(QDate(y, m, d), t));
        };
        const QDateTime afternoon(QDate(2026, 5, 31), QTime(14, 37, 12));
        QTest::newRow("hoje") << afternoon << "hoje" << at(2026, 5, 31);
        // Seven days back from 31 May is 24 May at the same 14:37:12; the other presets start at
        // midnight.
        QTest::newRow("7d keeps the time of day")
            << afternoon << "7d" << at(2026, 5, 24, QTime(14, 37, 12));
        // One month before 31 May would be 31 April, which is one day past the end of April: 1
        // May.
        QTest::newRow("1m") << afternoon << "1m" << at(2026, 5, 1);
        // 31 February 2025 is three days past the 28th, hence 3 March.
        QTest::newRow("1m from 31 March")
            << QDateTime(QDate(2025, 3, 31), QTime(8, 0)) << "1m" << at(2025, 3, 3);
        // February 2024 has 29 days, so the same step runs over by two days only: 2 March.
        QTest::newRow("1m from 31 March of a leap year")
            << QDateTime(QDate(2024, 3, 31), QTime(8, 0)) << "1m" << at(2024, 3, 2);
        // Crosses the year backwards. October has a 30th, so nothing runs over.
        QTest::newRow("3m from 30 January")
            << QDateTime(QDate(2026, 1, 30), QTime(8, 0)) << "3m" << at(2025, 10, 30);
        // Six months before August is February 2026 with its 28 days; the 31st lands on 3 March.
        QTest::newRow("6m from 31 August")
            << QDateTime(QDate(2026, 8, 31), QTime(8, 0)) << "6m" << at(2026, 3, 3);
        // 2023 has no 29 February, so the day runs over to 1 March.
        QTest::newRow("1a from 29 February")
            << QDateTime(QDate(2024, 2, 29), QTime(8, 0)) << "1a" << at(2023, 3, 1);
        // No start was set before, so leaving it alone means it is still empty. The end and the
        // chosen key are set even so, as the checks shared by all the rows show.
        QTest::newRow("another key leaves the start") << afternoon << "2m" << D();
    }
    void aPresetSetsThePeriodFromNow() {
        QFETCH(QDateTime, now);
        QFETCH(QString, key);
        QFETCH(std::optional<QDateTime>, from);
        // Replaces the time set in `init`; it must come before the preset, which reads the clock
        // when it is chosen.
        Clock::set(now);
        c().setPeriodPreset(key);
        QCOMPARE(c().dateFrom(), from);
        // The end is 23:59 of the current day whatever the key, even for the row with an unknown
        // one.
        QCOMPARE(c().dateTo(), std::optional<QDateTime>(QDateTime(now.date(), QTime(23, 59))));
        QCOMPARE(c().selectedPreset(), std::optional<QString>(key));
        // A date set by hand leaves no preset chosen; none of this reloads the list.
        c().setCustomDateTo(std::nullopt);
        QVERIFY(!c().selectedPreset());
        QVERIFY(!c().dateTo());
        // Filters only change state: the list is asked for when `getBalances` is called.
        QVERIFY(to(base).isEmpty());
    }

    // Both statuses send none; the last one cannot be taken off.
    void theStatusFilterNeverEmpties() {
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        // `offset` carries a page number starting at 1, not a count of rows to skip.
        QCOMPARE(to(base).last().query, QStringLiteral("limit=25&offset=1"));
        // Both statuses are chosen at first, so this toggle takes "pending" off and leaves
        // "finalized" alone. The next toggle would empty the filter and is ignored.
        c().toggleStatusFilter(QStringLiteral("pending"));
        QCOMPARE(c().statusFilter(), QStringList{QStringLiteral("finalized")});
        c().toggleStatusFilter(QStringLiteral("finalized"));
        QCOMPARE(c().statusFilter(), QStringList{QStringLiteral("finalized")});
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        QCOMPARE(to(base).last().query, QStringLiteral("limit=25&offset=1&status=finalized"));
        c().setPeriodPreset(QStringLiteral("hoje"));
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        QCOMPARE(to(base).last().query,
                 QStringLiteral("limit=25&offset=1&date_from=2026-05-31T00:00:00.000"
                                "&date_to=2026-05-31T23:59:00.000&status=finalized"));
        // A status put back goes to the end, so the order is now finalized, pending and not the
        // one it started with.
        c().toggleStatusFilter(QStringLiteral("pending"));
        QCOMPARE(c().statusFilter(),
                 (QStringList{QStringLiteral("finalized"), QStringLiteral("pending")}));
        // Three reloads, three requests: the toggles and the preset sent none of their own.
        QCOMPARE(to(base).size(), 3);
    }

    // 50 counts make two pages, 0 make one; a page is asked for once between reloads, and none
    // while a later one is loading.
    void pagesFollowTheTotal() {
        // 50 is exactly two pages of 25, the edge at which a rounding slip would ask for a third.
        StockBalanceBackendDouble::seed(*_h->state, 50, Clock::now());
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        QCOMPARE(c().balances()->size(), 25);
        QCOMPARE(c().totalSize(), qint64(50));
        // Started but not awaited, so the test can look at the controller while page 2 is on its
        // way. The second call below finds it loading and ends without a request.
        StartedTask<void> more = startTask(c().loadNextPage());
        QVERIFY(c().isLoadingMore());
        QVERIFY(awaitTask(ended(c().loadNextPage())));
        QVERIFY(more.wait());
        QCOMPARE(c().balances()->size(), 50);
        QCOMPARE(c().balances()->last().id, qint64(50));
        // Page 2 was the last, so this asks for nothing; neither does the plain `getBalances()`
        // after it, as page 1 was already asked for. The total stays at two requests.
        QVERIFY(awaitTask(ended(c().loadNextPage())));
        QVERIFY(awaitTask(ended(c().getBalances())));
        QCOMPARE(to(base).size(), 2);
        QCOMPARE(c().requestedPages(), (QStringList{"1", "2"}));
        QCOMPARE(c().offset(), 2);

        // With a total of 0 there is still one page, so scrolling on adds nothing: two requests
        // from before and this reload make three.
        _h->state->balances = Json::array();
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        QCOMPARE(c().balances()->size(), 0);
        QVERIFY(awaitTask(ended(c().loadNextPage())));
        QCOMPARE(to(base).size(), 3);
    }

    // A failed page keeps what the list had and stays asked for until the next reload.
    void aFailedPageKeepsTheList() {
        StockBalanceBackendDouble::seed(*_h->state, 30, Clock::now());
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        // Replaces the list's answer from here on, so page 2 fails now and the reload at the end
        // fails too.
        _h->backend().respond("GET", base, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(c().loadNextPage())));
        QCOMPARE(c().balances()->size(), 25);
        QCOMPARE(c().totalSize(), qint64(30));
        QVERIFY(!c().isLoadingMore());
        // Without the reload flag page 1 still counts as asked for; the two requests are page 1
        // and the failed page 2.
        QVERIFY(awaitTask(ended(c().getBalances())));
        QCOMPARE(to(base).size(), 2);
        QVERIFY(awaitTask(ended(c().getBalances(true))));
        // A reload drops the old list first, so a failed first page leaves no list at all, not an
        // empty one and not the 25 items from before.
        QVERIFY(!c().balances());
        QVERIFY(!c().isLoading());
    }

    // A reload while a page is on its way asks again at once; the older answer is dropped.
    void aReloadDropsTheAnswerOfTheListBefore() {
        // The id in each answer tells which query it belongs to: 2 for one with a status, 1 for
        // one without. Both are held, so the test chooses the order in which they arrive.
        _h->backend().on("GET", base, [](const RecordedRequest& r) {
            const qint64 id = r.query.contains(QStringLiteral("status")) ? 2 : 1;
            ScriptedResponse answer = ScriptedResponse::json(
                200, Json{{"total_size", 1}, {"balances", Json::array({Json{{"id", id}}})}});
            answer.held();
            return answer;
        });
        StartedTask<void> first = startTask(c().getBalances(true));
        QVERIFY(_h->backend().waitForHeld(1));
        // Takes "finalized" off, leaving one status, which is what puts `status` into the second
        // query.
        c().toggleStatusFilter(QStringLiteral("finalized"));
        StartedTask<void> second = startTask(c().getBalances(true));
        QVERIFY(_h->backend().waitForHeld(2));
        // The newer answer is let go first and the older one after it. Were the older one taken,
        // the list would end with id 1.
        QVERIFY(_h->backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains(QStringLiteral("status")); }));
        QVERIFY(second.wait());
        _h->backend().releaseHeld();
        QVERIFY(first.wait());
        QCOMPARE(c().balances()->size(), 1);
        QCOMPARE(c().balances()->first().id, qint64(2));
        QVERIFY(!c().isLoading());
    }

    void theDraftHoldsOneItemPerProduct() {
        QSignalSpy changes(&c(), &Controller::changed);
        c().addDraftItem(counted(1, 3));
        c().addDraftItem(counted(3, 2));
        // A product counted again loses its old line and gets a new one at the end: 1, 3 becomes
        // 3, 1 with the quantity 5, not 3 + 5.
        c().addDraftItem(counted(1, 5));
        QCOMPARE(idsOf(c().draftItems()), (QList<qint64>{3, 1}));
        QCOMPARE(c().draftItems().last().countedQuantity, 5.0);
        // A line is identified by its type and its id together, so add-on 1 stands beside food 1.
        StockBalanceDraftItem addon = counted(1, 1);
        addon.itemType = QStringLiteral("addon");
        c().addDraftItem(addon);
        QCOMPARE(c().draftItems().size(), 3);
        // Removal goes by position, not by id: position 0 is product 3, which leaves food 1 and
        // add-on 1.
        c().removeDraftItem(0);
        QCOMPARE(idsOf(c().draftItems()), (QList<qint64>{1, 1}));
        c().setSelectedCategories({2, 1}, QStringLiteral("2 grupo(s) selecionado(s)"));
        QCOMPARE(c().selectedCategoryIds(), (QList<qint64>{2, 1}));
        // `wait` takes only signals sent after it starts, so the notice has to come through the
        // event loop, after the calls above have returned.
        QVERIFY(changes.wait());
        // Clearing also takes back the chosen groups, their label and the count being edited.
        c().clearDraft();
        QVERIFY(c().draftItems().isEmpty());
        QVERIFY(c().selectedCategoryIds().isEmpty());
        QCOMPARE(c().categoriesLabel(), QStringLiteral("Todos os grupos selecionados"));
        QVERIFY(!c().editingBalanceId());
    }

    void aCountLoadsForEditingOnlyWhilePending() {
        // Count 1 finalized at once, 2 pending with three groups, 3 pending with none.
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("finalized"))));
        // The count just submitted had no products and was accepted: only the preview insists on
        // one. Group 5 has no product in the catalogue, yet has to come back when the count is
        // loaded.
        c().setSelectedCategories({1, 2, 5}, QStringLiteral("3 grupo(s) selecionado(s)"));
        c().addDraftItem(counted(1, 4));
        c().addDraftItem(counted(3, 2.5));
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("pending"))));
        // The submission before it cleared the draft and the groups, so this count is saved with
        // neither.
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("pending"))));
        // One line of its own in the draft, to show that the two refused loads below leave it as
        // it was.
        c().addDraftItem(counted(5, 1));
        QCOMPARE(
            awaitTask(c().loadBalanceForEditing(1)),
            std::optional<QString>("Este balanço já foi finalizado e não pode mais ser alterado."));
        QCOMPARE(awaitTask(c().loadBalanceForEditing(77)),
                 std::optional<QString>("Não foi possível carregar este balanço."));
        QCOMPARE(idsOf(c().draftItems()), QList<qint64>{5});
        QVERIFY(!c().editingBalanceId());

        // Loading replaces the draft: product 5 is gone and the saved products 1 and 3 take its
        // place.
        QCOMPARE(awaitTask(c().loadBalanceForEditing(2)), std::optional<QString>());
        QCOMPARE(c().editingBalanceId(), std::optional<qint64>(2));
        QCOMPARE(c().selectedCategoryIds(), (QList<qint64>{1, 2, 5}));
        QCOMPARE(c().categoriesLabel(), QStringLiteral("3 grupo(s) selecionado(s)"));
        QCOMPARE(idsOf(c().draftItems()), (QList<qint64>{1, 3}));
        QCOMPARE(c().draftItems().at(1).countedQuantity, 2.5);
        QCOMPARE(c().draftItems().at(1).name, QStringLiteral("Pastel"));
        // A count saved without groups is edited as all groups.
        QCOMPARE(awaitTask(c().loadBalanceForEditing(3)), std::optional<QString>());
        QVERIFY(c().selectedCategoryIds().isEmpty());
        QCOMPARE(c().categoriesLabel(), QStringLiteral("Todos os grupos selecionados"));
    }

    // What the draft does not count among the chosen groups' products with controlled stock,
    // with the stock the back end holds.
    void uncountedProductsAreThoseOfTheChosenGroups_data() {
        QTest::addColumn<QList<qint64>>("groups");
        QTest::addColumn<QList<qint64>>("countedIds");
        QTest::addColumn<QList<qint64>>("uncounted");
        // Product 2 is left out for its unlimited stock. An empty list of groups stands for all of
        // them.
        QTest::newRow("every group, nothing counted")
            << QList<qint64>{} << QList<qint64>{} << QList<qint64>{1, 3, 4, 5};
        // Products 1 and 5 belong here by their category entry, product 4 by "category_id" alone.
        QTest::newRow("group 1, from either entry")
            << QList<qint64>{1} << QList<qint64>{} << QList<qint64>{1, 4, 5};
        // Product 3 is the only one in group 2, because 4 reads as group 1; once it is counted
        // nothing is left.
        QTest::newRow("group 2, one counted")
            << QList<qint64>{2} << QList<qint64>{3} << QList<qint64>{};
        // The result follows the catalogue, whatever order the draft has.
        QTest::newRow("some counted")
            << QList<qint64>{} << QList<qint64>{5, 1} << QList<qint64>{3, 4};
        QTest::newRow("a group without products")
            << QList<qint64>{9} << QList<qint64>{} << QList<qint64>{};
    }
    void uncountedProductsAreThoseOfTheChosenGroups() {
        QFETCH(QList<qint64>, groups);
        QFETCH(QList<qint64>, countedIds);
        QFETCH(QList<qint64>, uncounted);
        c().setSelectedCategories(groups, StockBalanceController::groupsLabel(groups.size()));
        for (qint64 id : countedIds) c().addDraftItem(counted(id, 1));
        const QList<StockBalanceItemResult> lines = awaitTask(c().findUncountedProducts());
        QCOMPARE(idsOf(lines), uncounted);
        // The whole catalogue came in one page; the groups are then picked out of it.
        QCOMPARE(_h->productPages, 1);
        // With nothing uncounted there is no stock to ask for, so no preview is requested.
        if (uncounted.isEmpty()) {
            QVERIFY(to(previewPath).isEmpty());
            return;
        }
        const Json body = to(previewPath).last().json();
        QCOMPARE(body["category_ids"].size(), std::size_t(groups.size()));
        // The request carries the draft's lines and then the uncounted ones with quantity 0. For
        // "some counted" that is 2 + 2 = 4 items, while only the last two come back as lines.
        QCOMPARE(body["items"].size(), std::size_t(countedIds.size() + uncounted.size()));
        QCOMPARE(body["items"].back()["counted_quantity"], Json(0));
        for (const StockBalanceItemResult& line : lines) QCOMPARE(line.stockCounted, 0.0);
        if (uncounted.first() == 1) QCOMPARE(lines.first().stockBefore, 12.0);
        // The search does not touch the draft nor the summary's preview.
        QCOMPARE(c().draftItems().size(), countedIds.size());
        QVERIFY(!c().preview());
    }

    void zeroingPutsEachLineAtTheEndWithNothing() {
        c().addDraftItem(counted(4, 2));
        c().addDraftItem(counted(1, 3));
        // Products 1 and 4 are in the draft and 2 has unlimited stock, which leaves 3 and 5.
        const QList<StockBalanceItemResult> lines = awaitTask(c().findUncountedProducts());
        QCOMPARE(idsOf(lines), (QList<qint64>{3, 5}));
        // The lines are appended in the order given, after what was already counted, so 4, 1
        // becomes 4, 1, 3, 5.
        c().zeroOutProducts({lines.first(), lines.last()});
        QCOMPARE(idsOf(c().draftItems()), (QList<qint64>{4, 1, 3, 5}));
        QCOMPARE(c().draftItems().last().countedQuantity, 0.0);
        QCOMPARE(c().draftItems().at(2).name, QStringLiteral("Pastel"));
        // An uncounted search that gets no answer finds nothing.
        _h->backend().respond("POST", previewPath, ScriptedResponse::json(500, Json::object()));
        // Position 3 is product 5, which is uncounted again. Without it the search would be empty
        // for lack of anything to ask, and the failed answer would go untested.
        c().removeDraftItem(3);
        QVERIFY(awaitTask(c().findUncountedProducts()).isEmpty());
    }

    void thePreviewNeedsAProduct() {
        // An empty draft is refused before anything is sent.
        QCOMPARE(awaitTask(c().loadPreview()),
                 std::optional<QString>("Adicione pelo menos um produto antes de continuar."));
        QVERIFY(to(previewPath).isEmpty());
        c().addDraftItem(counted(1, 10));
        QCOMPARE(awaitTask(c().loadPreview()), std::optional<QString>());
        QVERIFY(!c().isLoadingPreview());
        // The difference is counted minus held: 10 - 12 = -2.
        QCOMPARE(c().preview()->items.first().difference, -2.0);
        _h->backend().respond("POST", previewPath, ScriptedResponse::json(500, Json::object()));
        QCOMPARE(awaitTask(c().loadPreview()),
                 std::optional<QString>(
                     "Não foi possível calcular o resumo do balanço. Tente novamente."));
        // A failed recalculation gives the error but leaves the earlier summary in place.
        QCOMPARE(c().preview()->items.size(), 1);
    }

    // A new count is created, one being edited is updated under its id; success clears the
    // draft, a refusal keeps it.
    void submittingSavesOrUpdates() {
        c().setSelectedCategories({1}, QStringLiteral("1 grupo(s) selecionado(s)"));
        c().addDraftItem(counted(1, 3));
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("pending"))));
        QCOMPARE(to(base).last().method, QByteArray("POST"));
        QVERIFY(c().draftItems().isEmpty());
        QVERIFY(!c().isSubmitting());
        // The draft was emptied by the success above, so product 1 and group 1 can only come back
        // from the saved count.
        QVERIFY(!awaitTask(c().loadBalanceForEditing(1)));
        c().addDraftItem(counted(4, 6));
        // Answers for count 1's own path only. The text in the refusal is shown as it stands, in
        // place of a general message.
        _h->backend().respond("PUT", base + QStringLiteral("/1"),
                              ScriptedResponse::json(
                                  422, Json{{"errors", Json::array({Json{{"message", "Não."}}})}}));
        QCOMPARE(awaitTask(c().submitBalance(QStringLiteral("finalized"))),
                 std::optional<QString>("Não."));
        QCOMPARE(idsOf(c().draftItems()), (QList<qint64>{1, 4}));
        QCOMPARE(c().editingBalanceId(), std::optional<qint64>(1));
        // Takes over from the refusal, so the same draft can be sent again with no change.
        _h->backend().on("PUT", base + QStringLiteral("/1"), [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json{{"balance", Json{{"id", 1}}}});
        });
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("finalized"))));
        const RecordedRequest put = to(base + QStringLiteral("/1")).last();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.json()["status"], Json("finalized"));
        // Group 1 was set before the first save and not since: it went out, came back with the
        // loaded count and goes out again.
        QCOMPARE(put.json()["category_ids"], Json::array({1}));
        QVERIFY(!c().editingBalanceId());
        QVERIFY(c().draftItems().isEmpty());
    }

    void aSavedCountIsFinalizedOrDiscarded() {
        c().addDraftItem(counted(1, 3));
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("pending"))));
        c().addDraftItem(counted(3, 1));
        QVERIFY(!awaitTask(c().submitBalance(QStringLiteral("pending"))));
        // Not part of either saved count; it stays in the draft to show at the end that the
        // commands below left it alone.
        c().addDraftItem(counted(5, 9));
        // Started without waiting, so `isProcessing` can be seen while the request is still open.
        StartedTask<std::optional<QString>> finalize = startTask(c().finalizeExistingBalance(1));
        QVERIFY(c().isProcessing());
        QVERIFY(finalize.wait());
        QCOMPARE(finalize.result(), std::optional<QString>());
        QVERIFY(!c().isProcessing());
        // Finalizing sets the stock to the amount counted: product 1 goes from 12 to 3.
        QCOMPARE(_h->state->products["1"]["stock"], Json(3));
        QCOMPARE(awaitTask(c().deleteExistingBalance(1)),
                 std::optional<QString>("Este balanço já foi finalizado."));
        QCOMPARE(awaitTask(c().deleteExistingBalance(2)), std::optional<QString>());
        // Count 2 was just deleted, so its detail comes back as no value.
        QVERIFY(!awaitTask(c().openBalanceDetail(2)));
        QCOMPARE(awaitTask(c().openBalanceDetail(1))->status, QStringLiteral("finalized"));
        // Neither touches the draft.
        QCOMPARE(idsOf(c().draftItems()), QList<qint64>{5});
    }
};

}  // namespace StockBalanceControllerTest

// Runs the slots under a `QCoreApplication`: the tasks need an event loop but no display. The moc
// file is included below because the `Q_OBJECT` class is declared in a source file.
QTEST_GUILESS_MAIN(StockBalanceControllerTest::TestStockBalanceController)
#include "tst_stock_balance_controller.moc"
