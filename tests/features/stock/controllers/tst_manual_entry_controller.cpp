/*
 * Runs a ManualEntryController against a scripted HTTP back end and checks both ends of each call:
 * the requests the back end recorded, and the state or error text the controller shows afterwards.
 * Each test gets its own harness, receipt store and controller under a fixed clock, so ids, dates
 * and request counts can be written as exact values. The receipt store is shared with the double,
 * so a test can seed or alter receipts after the double is installed and later read what the
 * controller's calls left there. Where a test scripts an answer with respond(), that answer takes
 * the place of the double's own for that method and path. Controller calls are tasks, and
 * awaitTask runs one to its end before the test looks at the outcome.
 */
#include <QtTest>

#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ManualEntryControllerTest {

using namespace StockTestSupport;

namespace {

// A single receipt is read from this path with its id appended, as in entriesPath + "/5", while
// changes to it go to manual-entry/<id>.
const QString entriesPath = QStringLiteral("/api/v1/vendor/stock/manual-entries");
const QString batchPath = QStringLiteral("/api/v1/vendor/stock/manual-entry/batch");
const QString productPath = QStringLiteral("/api/v1/vendor/product/store");

// A price of std::nullopt stands for a product that has no price yet. The difference matters when
// a draft is sent, because a line's sale price is compared with this one.
StockItem food(qint64 id, std::optional<double> price) {
    StockItem item;
    item.itemId = id;
    item.itemType = QStringLiteral("food");
    item.name = QStringLiteral("Produto ") + QString::number(id);
    item.stockType = QStringLiteral("limited");
    item.price = price;
    return item;
}

SupplierModel supplier(qint64 id) {
    SupplierModel s;
    s.id = id;
    s.name = QStringLiteral("Central");
    return s;
}

// Keeps the order in which the parts were sent, so a test can pin the sequence of the form fields
// as well as their presence.
QStringList partNames(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts) out << part.name;
    return out;
}

}  // namespace

// The goods receipts typed in by hand against the double: the list's period, supplier and pages,
// the one draft with its lines, previous costs and sending, editing and deleting a receipt, and
// the product made on the spot.
class TestManualEntryController : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // Held jointly with the double: a change made here shows in its next answer, and what the
    // controller stores can be read back from here.
    std::shared_ptr<ManualEntryBackendDouble::State> _entries;
    std::unique_ptr<ManualEntryController> _c;
    // An afternoon time on the last day of a 31-day month, so that day bounds, rolling periods and
    // month arithmetic give visibly different results.
    const QDateTime _now{QDate(2026, 5, 31), QTime(14, 37, 12)};

    // Matches the whole path and leaves the query aside: a request to .../manual-entry/batch is
    // not counted under .../manual-entry, and a list request is found whatever its filters.
    QList<RecordedRequest> to(const QString& path) const {
        return _h->backend().requestsTo(path);
    }

private Q_SLOTS:
    void init() {
        // The clock is fixed before anything else is built, so the controller's default period is
        // reckoned from _now and not from the day the test runs.
        Clock::set(_now);
        _h = std::make_unique<StockHarness>();
        QVERIFY(_h->api.ready());
        // The double is put on the harness's back end before the controller exists, so the
        // controller's first request already finds it.
        _entries = ManualEntryBackendDouble::install(_h->backend());
        _c = std::make_unique<ManualEntryController>(*_h->service);
    }
    void cleanup() {
        QVERIFY(_h->settle());
        // The controller was built on the harness's service, so it has to go before the harness
        // does.
        _c.reset();
        _h.reset();
        // The clock is global to the process; without this the fixed time would leak beyond the
        // test.
        Clock::reset();
    }

    // The controller starts on the last three months; the query carries the dates to the minute
    // with the seconds "00", then the supplier.
    void theListAsksItsPeriodAndSupplier() {
        QCOMPARE(_c->periodPreset(), QStringLiteral("3M"));
        // QDate::addMonths(-3) would clamp 31 May to 28 February, so this date pins a different
        // reckoning. From 3 March to 31 May is 90 days counting both ends. The period starts at
        // midnight and ends at 23:59 of today, so receipts from later today are still inside it.
        QCOMPARE(_c->customFrom(), std::optional<QDateTime>(QDateTime(QDate(2026, 3, 3), QTime(0, 0))));
        QCOMPARE(_c->customTo(), std::optional<QDateTime>(QDateTime(QDate(2026, 5, 31), QTime(23, 59))));
        QVERIFY(awaitTask(ended(_c->loadEntries(true))));
        // The offset is a page number starting at 1, not a count of rows to skip. Spaces and
        // colons in the dates must arrive percent-encoded.
        QCOMPARE(to(entriesPath).last().query,
                 QStringLiteral("limit=25&offset=1&from=2026-03-03%2000%3A00%3A00"
                                "&to=2026-05-31%2023%3A59%3A00"));
        _c->setPeriodPreset(QStringLiteral("7D"));
        // Unlike the three-month default, this preset counts back from the present moment and
        // keeps the time of day: 24 May 14:37:12.
        QCOMPARE(_c->customFrom(), std::optional<QDateTime>(_now.addDays(-7)));
        // Changing a bound by hand means the period no longer matches a preset, so the preset name
        // becomes empty. The other bound stays as it was, which is why the next query has "to" but
        // no "from".
        _c->setCustomFrom(std::nullopt);
        QCOMPARE(_c->periodPreset(), QString());
        _c->setFilterSupplier(supplier(2));
        const int asked = to(entriesPath).size();
        QCOMPARE(asked, 1);  // none of the setters reloads
        QVERIFY(awaitTask(ended(_c->loadEntries(true))));
        QCOMPARE(to(entriesPath).last().query,
                 QStringLiteral("limit=25&offset=1&to=2026-05-31%2023%3A59%3A00&supplier_id=2"));
    }

    void pagesComeUntilTheTotal() {
        // 60 receipts at 25 a page come as 25, 25 and 10, so the held list grows to 25, 50 and 60.
        ManualEntryBackendDouble::seed(*_entries, 60, _now);
        QVERIFY(awaitTask(ended(_c->loadEntries(true))));
        QCOMPARE(_c->entries()->size(), 25);
        QCOMPARE(_c->totalSize(), qint64(60));
        QVERIFY(awaitTask(ended(_c->loadNextPage())));
        QCOMPARE(_c->entries()->size(), 50);
        QVERIFY(awaitTask(ended(_c->loadNextPage())));
        QCOMPARE(_c->entries()->size(), 60);
        QCOMPARE(_c->entries()->last().id, qint64(60));
        // With 60 of 60 held there is nothing left to ask for, so this call ends without a request
        // and the count stays at three.
        QVERIFY(awaitTask(ended(_c->loadNextPage())));
        QCOMPARE(to(entriesPath).size(), 3);
        QCOMPARE(QUrlQuery(to(entriesPath).last().query).queryItemValue("offset"), QStringLiteral("3"));
        // A failed reload keeps what was held.
        _h->backend().respond("GET", entriesPath, ScriptedResponse::json(500, Json::object()));
        // The 500 arrives on a reload from the first page, so the old rows must not be thrown away
        // before a good answer is in. The loading flag has to fall on this path too.
        QVERIFY(awaitTask(ended(_c->loadEntries(true))));
        QCOMPARE(_c->entries()->size(), 60);
        QVERIFY(!_c->isLoading());
    }

    void aListWithoutATotalIsOnePage() {
        // The answer has no total, so the number of rows received, 2, becomes the total. The list
        // then counts as complete and the next page is never requested. Rows that carry nothing
        // but an id are accepted.
        _h->backend().respond("GET", entriesPath,
                              ScriptedResponse::json(200, Json{{"entries", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})}}));
        QVERIFY(awaitTask(ended(_c->loadEntries(true))));
        QCOMPARE(_c->totalSize(), qint64(2));
        QVERIFY(awaitTask(ended(_c->loadNextPage())));
        QCOMPARE(to(entriesPath).size(), 1);
    }

    // The draft: a product added again takes the new quantity and cost and keeps the rest.
    void theDraftsLinesAndTotal() {
        _c->addLine(food(1, 20.0), 3, 10.0);
        _c->addLine(food(2, std::nullopt), 2, 7.5);
        // Lines are addressed by product id, not by position: this edits product 1, which is the
        // first line.
        _c->editLine(1, [](ManualEntryLine& line) {
            line.otherPct = 10;
            line.salePrice = 25.0;
        });
        // The line is updated where it stands, so product 1 remains first and no second line for
        // it appears.
        _c->addLine(food(1, 20.0), 5, 12.0);
        QCOMPARE(_c->draftLines().size(), 2);
        QCOMPARE(_c->draftLines().first().quantity, qint64(5));
        QCOMPARE(_c->draftLines().first().unitCost, 12.0);
        QCOMPARE(_c->draftLines().first().otherPct, 10.0);
        QCOMPARE(_c->draftLines().first().salePrice, std::optional<double>(25.0));
        QCOMPARE(_c->draftLines().last().salePrice, std::optional<double>());
        // 5 x 12.0 plus 2 x 7.5 is 75.0. The 10 percent of other costs on product 1 is not part of
        // the total; with it the sum would be 81.0.
        QCOMPARE(_c->draftTotal(), 75.0);
        // Here too 1 is the product id. The 15.0 left over is product 2's 2 x 7.5; removing by
        // index would have left product 1's 60.0.
        _c->removeLine(1);
        QCOMPARE(_c->draftLines().size(), 1);
        QCOMPARE(_c->draftTotal(), 15.0);
    }

    void aLinesMargin_data() {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("other");
        QTest::addColumn<std::optional<double>>("sale");
        QTest::addColumn<double>("margin");
        using S = std::optional<double>;
        // Without a cost there is nothing to divide by, so the margin is defined as 0 whatever the
        // sale price.
        QTest::newRow("no cost") << 0.0 << 0.0 << S(10.0) << 0.0;
        // A missing sale price counts as 0, which loses the whole cost: -100 percent.
        QTest::newRow("no sale price") << 10.0 << 0.0 << S() << -100.0;
        QTest::newRow("half above") << 10.0 << 0.0 << S(15.0) << 50.0;
        // Other costs raise the cost before the margin is taken: 10.0 plus 25 percent is 12.5, and
        // 15.0 is 20 percent above that. Without them the margin would be 50.
        QTest::newRow("other costs count") << 10.0 << 25.0 << S(15.0) << 20.0;
    }
    void aLinesMargin() {
        QFETCH(double, cost);
        QFETCH(double, other);
        QFETCH(std::optional<double>, sale);
        QFETCH(double, margin);
        ManualEntryLine line;
        line.unitCost = cost;
        line.otherPct = other;
        line.salePrice = sale;
        // An absolute tolerance is used because Qt's fuzzy comparison of doubles is relative and
        // gives no leeway when the expected value is 0, as in the first row.
        QVERIFY(qAbs(line.marginPct() - margin) < 1e-9);
    }

    // The sale price goes only when it is above 0 and not the product's price already, with all
    // its decimals; other costs and previous costs never go.
    void theBatchBodyKeepsItsOrderAndPrices() {
        _c->setDraftSupplier(supplier(7));
        _c->addLine(food(1, 20.0), 2, 10.0);
        _c->addLine(food(2, 20.0), 1, 5.0);
        _c->addLine(food(3, std::nullopt), 4, 2.5);
        _c->addLine(food(4, 9.0), 1, 3.0);
        // The product's own price; one from a margin; a product without a price; none at all.
        _c->editLine(1, [](ManualEntryLine& line) { line.salePrice = 20.0; });
        _c->editLine(2, [](ManualEntryLine& line) {
            line.salePrice = 13.333333;
            line.otherPct = 5;
        });
        _c->editLine(3, [](ManualEntryLine& line) { line.salePrice = 6.0; });
        _c->editLine(4, [](ManualEntryLine& line) {
            line.salePrice = 0.0;
            line.previousCost = 2.0;
        });
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>());
        // Comparing the text instead of parsed values also pins the key order, the order of the
        // lines and the way whole prices are written, 10.0 and not 10.
        QCOMPARE(json::toText(to(batchPath).last().json()),
                 QStringLiteral(R"({"supplier_id":7,"items":[)"
                                R"({"product_id":1,"quantity":2,"unit_price":10.0},)"
                                R"({"product_id":2,"quantity":1,"unit_price":5.0,"sale_price":13.333333},)"
                                R"({"product_id":3,"quantity":4,"unit_price":2.5,"sale_price":6.0},)"
                                R"({"product_id":4,"quantity":1,"unit_price":3.0}]})"));
        // A stored draft is emptied completely, supplier included, so the next receipt does not
        // inherit one.
        QVERIFY(_c->draftLines().isEmpty());
        QVERIFY(!_c->draftSupplier());
    }

    void aDraftMissingItsPartsIsNotSent() {
        // Both parts are missing here, and the supplier is the one reported: it is checked before
        // the lines. Either refusal happens before a request is made.
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>("Selecione um fornecedor."));
        _c->setDraftSupplier(supplier(1));
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>("Adicione ao menos um produto."));
        QVERIFY(to(batchPath).isEmpty());
    }

    // G1: a batch answered 201 is stored like one answered 200: the draft clears, the list
    // reloads, and there is one batch on the server. A single line still goes as a batch.
    void aNewBatchIsStoredOnceWhetherAnswered200Or201_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
    }
    void aNewBatchIsStoredOnceWhetherAnswered200Or201() {
        QFETCH(int, status);
        // Sets the status with which the double answers a successful write.
        _entries->createdStatus = status;
        _c->setDraftSupplier(supplier(3));
        _c->addLine(food(9, 8.0), 6, 4.0);
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>());
        QCOMPARE(_entries->batches.size(), std::size_t(1));
        QCOMPARE(to(batchPath).size(), 1);
        // One line is no special case: nothing goes to the single-entry path.
        QVERIFY(to(QStringLiteral("/api/v1/vendor/stock/manual-entry")).isEmpty());
        QVERIFY(_c->draftLines().isEmpty());
        // The test never loads the list itself, so the one row held here comes from the reload
        // that follows a successful submit.
        QCOMPARE(_c->entries()->size(), 1);
        QVERIFY(!_c->isSubmitting());
    }

    void aRefusedBatchKeepsTheDraft() {
        // When the refusal carries a message, that message is shown as it is. The empty 500
        // further down has none, so the text falls back to a general one with the HTTP status.
        _h->backend().respond("POST", batchPath, ScriptedResponse::json(422, Json{{"errors", Json::array({Json{{"code", "items"}, {"message", "Produto inválido"}}})}}));
        _c->setDraftSupplier(supplier(3));
        _c->addLine(food(9, 8.0), 6, 4.0);
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>("Produto inválido"));
        _h->backend().respond("POST", batchPath, ScriptedResponse::json(500, Json::object()));
        // Sending again without rebuilding the draft works because the first refusal left the
        // supplier and the line in place.
        QCOMPARE(awaitTask(_c->submitDraft()),
                 std::optional<QString>("Não foi possível registrar a entrada (HTTP 500)."));
        QCOMPARE(_c->draftLines().size(), 1);
        QVERIFY(_c->draftSupplier());
        QVERIFY(!_c->isSubmitting());
    }

    // Editing: the receipt's lines in the draft, its changes sent to its own path; previous costs
    // then leave it out. Deleting takes it away.
    void aReceiptIsEditedAndDeleted() {
        ManualEntryBackendDouble::seed(*_entries, 3, _now);
        // Product 2 was bought in the first receipt too, at another cost.
        _entries->batches[0]["items"].push_back(
            Json{{"product_id", 2}, {"product_name", "Item 2"}, {"quantity", 1}, {"unit_price", 5.25}});
        // Index 1 holds the receipt with id 2, since seeded ids start at 1. Its added line brings
        // the awkward values: a fractional quantity and a sale price of 0.
        Json& second = _entries->batches[1];
        second["items"].push_back(Json{{"product_id", 77}, {"product_name", "Queijo"}, {"quantity", 2.9},
                                       {"unit_price", 30}, {"sale_price", 0}, {"product_price", 45.5},
                                       {"stock_type", "unlimited"}});
        QCOMPARE(awaitTask(_c->loadEntryForEdit(2)), std::optional<QString>());
        QCOMPARE(_c->editingEntryId(), std::optional<qint64>(2));
        QCOMPARE(_c->draftSupplier()->id, qint64(2));
        QCOMPARE(_c->draftSupplier()->name, QStringLiteral("Hortifruti Bom Preço"));
        QCOMPARE(_c->draftLines().size(), 2);
        const ManualEntryLine& cheese = _c->draftLines().last();
        // The fraction is cut off, not rounded: 2.9 becomes 2, not 3.
        QCOMPARE(cheese.quantity, qint64(2));
        QCOMPARE(cheese.unitCost, 30.0);
        // A stored sale price of 0 counts as none, so the line takes the product's current price,
        // 45.5.
        QCOMPARE(cheese.salePrice, std::optional<double>(45.5));
        QCOMPARE(cheese.product.stockStatus, QStringLiteral("unlimited"));
        QCOMPARE(_c->draftLines().first().product.stockStatus, QStringLiteral("in_stock"));

        QVERIFY(awaitTask(ended(_c->loadPreviousCosts())));
        // The receipt being edited is left out by its id; otherwise its own costs would come back
        // as the "previous" ones.
        QCOMPARE(json::toText(_entries->bodies.back()),
                 QStringLiteral(R"({"product_ids":[2,77],"exclude_batch_id":2})"));
        // Product 2's other receipt is the first; nobody else bought cheese.
        QCOMPARE(_c->draftLines().first().previousCost, std::optional<double>(5.25));
        QVERIFY(!_c->draftLines().last().previousCost);

        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>());
        // The change is the second to last request because a successful submit is followed by the
        // list reload, which is the last one. An additional request after the submit would shift
        // this index.
        const RecordedRequest put = _h->backend().requests().at(_h->backend().requestCount() - 2);
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.path, QStringLiteral("/api/v1/vendor/stock/manual-entry/2"));
        QVERIFY(!_c->editingEntryId());

        // The held list shrinks along with the server's, without a separate load by the test.
        QCOMPARE(awaitTask(_c->deleteEntry(2)), std::optional<QString>());
        QCOMPARE(_entries->batches.size(), std::size_t(2));
        QCOMPARE(_c->entries()->size(), 2);
        // The receipt is already gone, so the second delete reports it as not found. Loading an
        // unknown id gives the same text and must not leave an edit open.
        QCOMPARE(awaitTask(_c->deleteEntry(2)), std::optional<QString>("Entrada não encontrada."));
        QCOMPARE(awaitTask(_c->loadEntryForEdit(99)), std::optional<QString>("Entrada não encontrada."));
        QVERIFY(!_c->editingEntryId());
    }

    void aReceiptDetailReadsWrappedOrNot_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("withSupplier");
        QTest::newRow("wrapped") << R"({"entry":{"id":5,"supplier_id":3,"supplier_name":"X","items":[{"product_id":1}]}})" << true;
        // The bare body has a supplier name but no supplier id. A name alone does not make a
        // supplier, so the draft opens without one.
        QTest::newRow("bare, no supplier") << R"({"id":5,"supplier_name":"X","items":[{"product_id":1}]})" << false;
    }
    void aReceiptDetailReadsWrappedOrNot() {
        QFETCH(QString, body);
        QFETCH(bool, withSupplier);
        _h->backend().respond("GET", entriesPath + "/5",
                              ScriptedResponse::text(200, body.toUtf8(), "application/json"));
        QCOMPARE(awaitTask(_c->loadEntryForEdit(5)), std::optional<QString>());
        QCOMPARE(_c->draftSupplier().has_value(), withSupplier);
        QCOMPARE(_c->draftLines().size(), 1);
        // An edit is held to the same checks as a new receipt: with no supplier it is refused
        // before anything is sent.
        if (!withSupplier)
            QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>("Selecione um fornecedor."));
        // Clearing the draft also ends the edit; if the id stayed behind, the next submit would
        // change receipt 5 instead of creating a new one.
        _c->clearDraft();
        QVERIFY(!_c->editingEntryId());
        QVERIFY(_c->draftLines().isEmpty());
    }

    void previousCostsOfANewDraftExcludeNothing() {
        ManualEntryBackendDouble::seed(*_entries, 2, _now);
        _c->addLine(food(1, 20.0), 1, 1.0);
        // Both lines start with an invented previous cost, to show that an answer replaces what
        // was there: product 1 goes from 99.0 to the seeded 4.5, and product 4000, which has no
        // receipt, loses its 3.0.
        _c->editLine(1, [](ManualEntryLine& line) { line.previousCost = 99.0; });
        _c->addLine(food(4000, 1.0), 1, 1.0);
        _c->editLine(4000, [](ManualEntryLine& line) { line.previousCost = 3.0; });
        QVERIFY(awaitTask(ended(_c->loadPreviousCosts())));
        // With no receipt being edited, the exclude_batch_id key is absent, not sent as null or 0.
        QCOMPARE(json::toText(_entries->bodies.back()), QStringLiteral(R"({"product_ids":[1,4000]})"));
        QCOMPARE(_c->draftLines().first().previousCost, std::optional<double>(4.5));
        QVERIFY(!_c->draftLines().last().previousCost);
        // A failed request changes nothing.
        _h->backend().respond("POST", "/api/v1/vendor/stock/manual-entry/last-costs",
                              ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(_c->loadPreviousCosts())));
        // A failure must be told apart from an answer without costs: the latter clears the value,
        // the former leaves 4.5 standing.
        QCOMPARE(_c->draftLines().first().previousCost, std::optional<double>(4.5));
    }

    // The product made on the spot: its form fields in the back end's order, then found by its
    // name, the newest of equal names.
    void aProductMadeOnTheSpotIsFound() {
        // Names are compared trimmed and without regard to case, so 40 and 41 both match and the
        // higher id wins. Item 12 shares only the beginning of the name and must not match.
        _h->state->items = Json::array({Json{{"item_id", 40}, {"item_type", "food"}, {"name", "Queijo Minas"}},
                                        Json{{"item_id", 41}, {"item_type", "food"}, {"name", " queijo minas "}},
                                        Json{{"item_id", 12}, {"item_type", "food"}, {"name", "Queijo Minas Frescal"}}});
        // The answer to the creation carries no id, which is why the product has to be looked up
        // in the stock list afterwards.
        _h->backend().respond("POST", productPath, ScriptedResponse::json(200, Json{{"message", "ok"}}));
        QuickProduct product;
        product.barcode = QStringLiteral("7891234567890");
        product.categoryId = 3;
        product.subCategoryId = 8;
        product.name = QStringLiteral("Queijo Minas");
        product.stockType = QStringLiteral("limited");
        product.salePrice = 10;
        const StockResult<StockItem> made = awaitTask(_c->createProduct(product));
        QVERIFY(made.value);
        QCOMPARE(made.value->itemId, qint64(41));
        const RecordedRequest sent = to(productPath).last();
        // Optional fields are part of this sequence: the barcode and subcategory parts are present
        // here because both are set.
        QCOMPARE(partNames(sent),
                 QStringList({"category_id", "sub_category_id", "price", "discount", "discount_type",
                              "veg", "stock_type", "item_stock", "barcode", "translations",
                              "available_time_starts", "available_time_ends",
                              "maximum_cart_quantity", "is_halal", "options", "addon_ids"}));
        // A whole price is still sent with a decimal, 10.0 and not 10.
        QCOMPARE(sent.formField("price"), QStringLiteral("10.0"));
        // The form has no description of its own, so the name is sent for both keys.
        QCOMPARE(sent.formField("translations"),
                 QStringLiteral(R"([{"locale":"en","key":"name","value":"Queijo Minas"},)"
                                R"({"locale":"en","key":"description","value":"Queijo Minas"}])"));
        // Once emptied, these two fields are left out of the form altogether, not sent as empty
        // parts.
        product.barcode.clear();
        product.subCategoryId.reset();
        product.salePrice = 12.5;
        product.name = QStringLiteral("Inexistente");
        // The product was created but no listed name matches it. The error says so explicitly, so
        // the user searches for it and does not create it a second time.
        const StockResult<StockItem> lost = awaitTask(_c->createProduct(product));
        QCOMPARE(lost.error, std::optional<QString>("Produto criado, mas não foi possível localizá-lo "
                                                    "na lista. Busque pelo nome."));
        QVERIFY(!partNames(to(productPath).last()).contains("barcode"));
        QVERIFY(!partNames(to(productPath).last()).contains("sub_category_id"));
        QCOMPARE(to(productPath).last().formField("price"), QStringLiteral("12.5"));
        _h->backend().respond("POST", productPath, ScriptedResponse::json(422, Json::object()));
        QCOMPARE(awaitTask(_c->createProduct(product)).error,
                 std::optional<QString>("Não foi possível cadastrar o produto (HTTP 422)."));
        // Three calls, three requests: neither the failed lookup nor the 422 causes the creation
        // to be sent again.
        QCOMPARE(to(productPath).size(), 3);
    }

    // G1 for the other writes: a change and a product answered 201 are stored like those
    // answered 200, once: the edit ends, and the product is found where the stock lists it.
    void aChangeAndAProductAnswered201AreStoredOnce_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
    }
    void aChangeAndAProductAnswered201AreStoredOnce() {
        QFETCH(int, status);
        ManualEntryBackendDouble::seed(*_entries, 2, _now);
        // The double gets the stock state as well, so a product it creates also appears in the
        // stock list, where the controller looks for it.
        ManualEntryBackendDouble::installQuickProducts(_h->backend(), _entries, _h->state);
        _entries->createdStatus = status;
        QCOMPARE(awaitTask(_c->loadEntryForEdit(1)), std::optional<QString>());
        _c->addLine(food(30, 9.0), 4, 2.25);
        QCOMPARE(awaitTask(_c->submitDraft()), std::optional<QString>());
        QCOMPARE(_h->backend().requestsTo(QStringLiteral("/api/v1/vendor/stock/manual-entry/1")).size(), 1);
        QVERIFY(!_c->editingEntryId());
        QVERIFY(_c->draftLines().isEmpty());
        // The seeded receipt had one line and the draft added product 30, so the stored receipt
        // now has two.
        QCOMPARE(_entries->batches[0]["items"].size(), std::size_t(2));

        QuickProduct product;
        product.categoryId = 3;
        product.name = QStringLiteral("Queijo Coalho");
        product.stockType = QStringLiteral("limited");
        product.salePrice = 18.9;
        const StockResult<StockItem> made = awaitTask(_c->createProduct(product));
        // The error is checked before the value is read, since a failed creation may have no value
        // to dereference.
        QCOMPARE(made.error, std::optional<QString>());
        QCOMPARE(made.value->name, QStringLiteral("Queijo Coalho"));
        // The double has already moved its counter on, so the id it just gave out is one less.
        QCOMPARE(made.value->itemId, _entries->nextProductId - 1);
        QCOMPARE(made.value->availableStock, std::optional<qint64>(0));
        QCOMPARE(to(productPath).size(), 1);
        QCOMPARE(to(productPath).last().formField("price"), QStringLiteral("18.9"));
    }

    // Only the answer to the newest search is kept, whatever order the answers come in.
    void anOlderSearchAnswerIsDropped() {
        // Uses a harness of its own, set up for answers that are held back. It is declared before
        // the controller so that the controller is destroyed first.
        StockHarness held(ApiFixture::heldAnswerOptions());
        QVERIFY(held.api.ready());
        ManualEntryController c(*held.service);
        const auto page = [](qint64 id, const char* name) {
            return ScriptedResponse::json(
                200, Json{{"total_size", 1},
                          {"stock_items", Json::array({Json{{"item_id", id}, {"item_type", "food"},
                                                            {"name", name}}})}});
        };
        // Answers are given out in the order the requests arrive: the first search gets the held
        // one, the second is answered at once.
        held.backend().respondSequence("GET", "/api/v1/vendor/stock/list",
                                       {page(1, "Pizza").held(), page(2, "Coxinha")});
        auto older = startTask(c.searchProducts(QStringLiteral("pizza")));
        // The second search may start only when the first request has reached the back end;
        // otherwise the two could take each other's answers.
        QVERIFY(held.backend().waitForHeld(1, 60'000));
        QVERIFY(awaitTask(ended(c.searchProducts(QStringLiteral("coxinha"))), 60'000));
        QCOMPARE(c.searchResults()->first().name, QStringLiteral("Coxinha"));
        held.backend().releaseHeld();
        // The older search still runs to its end after its answer is released; what it must not do
        // is replace Coxinha with Pizza or leave the searching flag set.
        QVERIFY(older.wait(60'000));
        QCOMPARE(c.searchResults()->size(), 1);
        QCOMPARE(c.searchResults()->first().name, QStringLiteral("Coxinha"));
        QVERIFY(!c.isSearching());
        // cleanup() settles only the shared harness, so this one is settled here.
        QVERIFY(held.settle());
    }

    void theProductSearchAsksTheFirstFoods() {
        StockBackendDouble::seedItems(*_h->state, 60);
        QVERIFY(awaitTask(ended(_c->searchProducts(QStringLiteral("  pizza ")))));
        // The text is trimmed before it is sent, and one page of 25 is requested although 60 items
        // are seeded.
        QCOMPARE(_h->backend().requestsTo("/api/v1/vendor/stock/list").last().query,
                 QStringLiteral("limit=25&offset=1&item_type=food&search=pizza"));
        QVERIFY(_c->searchResults() && !_c->searchResults()->isEmpty());
        // A blank search drops the results entirely, leaving no list instead of an empty one, and
        // sends nothing: the request count stays at one.
        QVERIFY(awaitTask(ended(_c->searchProducts(QStringLiteral("  ")))));
        QVERIFY(!_c->searchResults());
        QCOMPARE(_h->backend().requestsTo("/api/v1/vendor/stock/list").size(), 1);
    }
};

}  // namespace ManualEntryControllerTest

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ManualEntryControllerTest::TestManualEntryController)
#include "tst_manual_entry_controller.moc"
