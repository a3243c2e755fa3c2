/*
 * Checks the state behind a stock entry: the suppliers, the foods on offer, the single entry and
 * the import of a purchase invoice. Two doubles answer on one back end, the stock's and the
 * entry's, and they share the harness's state, so a confirmed import can be seen in the stock
 * levels. Commands give back an optional error text that is empty on success, and making a
 * supplier gives back either the supplier or the error. An invoice has to be parsed before it can
 * be confirmed, because confirming works on the preview that parsing leaves behind.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "features/stock/stock_entry_backend_double.h"
#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockEntryControllerTest {

using namespace StockTestSupport;

namespace {

// Fills in the document too, since the double refuses a supplier without one; the refusal test
// clears it for that purpose.
NewSupplier newSupplier(const char* name) {
    NewSupplier s;
    s.name = QString::fromUtf8(name);
    s.corporateName = s.name + QStringLiteral(" Ltda");
    s.document = QStringLiteral("12345678901");
    return s;
}

const QString parsePath = QStringLiteral("/api/v1/vendor/stock/fiscal-import/parse");
const QString listPath = QStringLiteral("/api/v1/vendor/stock/list");

// A list that was not loaded reads as empty here, so tests that must tell the two apart look at
// `suppliers()` itself.
QStringList supplierNames(const StockEntryController& c) {
    QStringList out;
    for (const SupplierModel& s : c.suppliers().value_or(QList<SupplierModel>()))
        out.append(s.name);
    return out;
}

}  // namespace

// The stock entry's state against the double: the supplier list loaded, searched and grown; every
// food of the menu offered; the single entry; the purchase invoice read, confirmed and dropped.
class TestStockEntryController : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // The entry double's own state, with the imports it has read; the confirmation test hands them
    // to a second double.
    std::shared_ptr<StockEntryBackendDouble::State> _double;
    // Lives as long as the test object and removes its files when it goes.
    QTemporaryDir _dir;

    // Writes an invoice with the given number of lines and returns its path, or an empty path when
    // the file cannot be opened. Opening it for writing cuts the old content, so a shorter invoice
    // leaves nothing of a longer one. The file is closed when the method returns, so its content
    // is complete by the time the controller reads it.
    QString invoice(int lines) {
        const QString path = _dir.filePath(QStringLiteral("nota.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(StockEntryBackendDouble::invoiceXml(lines));
        return path;
    }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<StockHarness>();
        QVERIFY(_h->api.ready());
        // Comes after the harness because it adds its routes to the harness's back end and works
        // on the same stock state.
        _double = StockEntryBackendDouble::install(_h->backend(), _h->state);
    }
    void cleanup() {
        QVERIFY(_h->settle());
        _h.reset();
    }

    void loadsSearchesAndForgetsAFailedList() {
        StockBackendDouble::seedSuppliers(*_h->state, 130);
        StockEntryController& c = *_h->entries;
        QSignalSpy changed(&c, &Controller::changed);
        // The task runs up to its first wait as soon as it is called, so the loading flag is
        // already on before anything awaits it.
        QCoro::Task<> loading = c.loadSuppliers();
        QVERIFY(c.isLoadingSuppliers());
        QVERIFY(awaitTask(ended(std::move(loading))));
        QVERIFY(!c.isLoadingSuppliers());
        // 130 suppliers are stored but the list takes 100.
        QCOMPARE(c.suppliers()->size(), 100);
        QVERIFY(changed.count() >= 1);
        // Typed without the accent, the text still has to find "Laticínios".
        QVERIFY(awaitTask(ended(c.loadSuppliers(QStringLiteral("laticinios")))));
        QVERIFY(!c.suppliers()->isEmpty());
        for (const SupplierModel& s : *c.suppliers())
            QVERIFY(s.name.startsWith(QStringLiteral("Laticínios Serra")));
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/suppliers/"),
                              ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(c.loadSuppliers())));
        // A failed load drops the earlier result, so the suppliers of the last search are not
        // shown as if they were the full list.
        QVERIFY(!c.suppliers());
        QVERIFY(!c.isLoadingSuppliers());
    }

    void aMadeSupplierJoinsTheEndOfTheList() {
        StockEntryController& c = *_h->entries;
        // Made before any list was loaded: the list is that one supplier.
        const StockResult<SupplierModel> first = awaitTask(c.createSupplier(newSupplier("Zeca")));
        QVERIFY(first.value);
        QCOMPARE(supplierNames(c), QStringList({"Zeca"}));
        // The two seeded suppliers join Zeca, whom the back end has kept, so the list loaded next
        // has three.
        StockBackendDouble::seedSuppliers(*_h->state, 2);
        QVERIFY(awaitTask(ended(c.loadSuppliers())));
        QCOMPARE(c.suppliers()->size(), 3);
        QVERIFY(awaitTask(c.createSupplier(newSupplier("Ana"))).value);
        // The new supplier goes at the end, not into alphabetical place, and the list is not
        // loaded again for it.
        QCOMPARE(supplierNames(c).last(), QStringLiteral("Ana"));
        QCOMPARE(c.suppliers()->size(), 4);
        NewSupplier refused = newSupplier("Sem documento");
        refused.document.clear();
        const StockResult<SupplierModel> answer = awaitTask(c.createSupplier(refused));
        QVERIFY(!answer.value);
        QCOMPARE(answer.error, std::optional<QString>("O campo document é obrigatório."));
        // A refused supplier is not added: the list changes only after the back end has accepted
        // it.
        QCOMPARE(c.suppliers()->size(), 4);
    }

    // Every food of the stock list is offered, in the server's order, however many pages it
    // takes; the add-ons and options between them are not.
    void everyFoodIsOffered_data() {
        // One item in three is a food, so 75 items give 25 foods, exactly one page, and 900 give
        // 300.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("foods");
        QTest::newRow("one page") << 30 << 10;
        QTest::newRow("exactly a page") << 75 << 25;
        QTest::newRow("a restaurant's menu") << 900 << 300;
        QTest::newRow("no food") << 0 << 0;
    }
    void everyFoodIsOffered() {
        QFETCH(int, items);
        QFETCH(int, foods);
        StockBackendDouble::seedItems(*_h->state, items);
        StockEntryController& c = *_h->entries;
        QCoro::Task<> loading = c.loadProducts();
        QVERIFY(c.isLoadingProducts());
        QVERIFY(awaitTask(ended(std::move(loading))));
        QVERIFY(!c.isLoadingProducts());
        QVERIFY(c.products());
        QCOMPARE(c.products()->size(), foods);
        for (qsizetype i = 0; i < c.products()->size(); ++i) {
            // The foods are items 1, 4, 7 and so on, so position 2 must hold 1 + 3 * 2 = 7. This
            // checks the order as well as the choice.
            QCOMPARE(c.products()->at(i).itemId, 1 + 3 * i);
            QCOMPARE(c.products()->at(i).itemType, QStringLiteral("food"));
        }
        const QList<RecordedRequest> asked = _h->backend().requestsTo(listPath);
        // Rounds up to whole pages of 25: 10 and 25 foods take one request, 300 take twelve. Even
        // with no food the first page has to be asked for, hence the lower bound of 1.
        QCOMPARE(asked.size(), std::max(1, (foods + 24) / 25));
        QStringList offsets;
        for (const RecordedRequest& r : asked) {
            QVERIFY(r.query.contains(QStringLiteral("item_type=food")));
            offsets.append(QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")));
        }
        // Sorted first, so the check does not depend on the order in which the pages were asked
        // for. `removeDuplicates` returns how many it took out: 0 means no page was asked for
        // twice.
        offsets.sort();
        QCOMPARE(offsets.removeDuplicates(), 0);
    }

    void aFailedListOffersNothingAndALaterPageKeepsTheFirst() {
        StockBackendDouble::seedItems(*_h->state, 300);
        StockEntryController& c = *_h->entries;
        _h->backend().respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(c.loadProducts())));
        QVERIFY(!c.products());
        QVERIFY(!c.isLoadingProducts());
        // The first page answers; the third fails.
        _h->backend().clearRoutes();
        StockBackendDouble::install(_h->backend())->items = _h->state->items;
        _h->backend().on("GET", listPath, [state = _h->state](const RecordedRequest& r) {
            if (QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")) == QLatin1String("3"))
                return ScriptedResponse::json(500, Json::object());
            Json page = Json::array();
            // Page 2 gives (2 - 1) * 25 + 1 = 26 up to 50, so the last id shows which pages were
            // kept.
            const int offset = QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")).toInt();
            for (int i = 0; i < 25; ++i)
                page.push_back(
                    Json{{"item_id", (offset - 1) * 25 + i + 1},
                         {"item_type", "food"},
                         {"name", "Prato " + std::to_string((offset - 1) * 25 + i + 1)}});
            return ScriptedResponse::json(200, Json{{"total_size", 100}, {"stock_items", page}});
        });
        QVERIFY(awaitTask(ended(c.loadProducts())));
        // The total of 100 promises four pages, but the list ends before the failed third one:
        // pages 1 and 2 stay, and nothing from page 4 follows the gap.
        QCOMPARE(c.products()->size(), 50);
        QCOMPARE(c.products()->last().itemId, 50);
    }

    // A back end that ignores the page asked for sends the first page each time: each food once.
    void aBackEndThatIgnoresTheOffsetGivesEachFoodOnce() {
        // A total of 80 stands for four pages, yet the same 25 ids come each time; the ids already
        // in the list are not added again.
        Json page = Json::array();
        for (int i = 1; i <= 25; ++i)
            page.push_back(Json{{"item_id", i}, {"item_type", "food"}, {"name", "Prato"}});
        _h->backend().respond(
            "GET", listPath,
            ScriptedResponse::json(200, Json{{"total_size", 80}, {"stock_items", page}}));
        QVERIFY(awaitTask(ended(_h->entries->loadProducts())));
        QCOMPARE(_h->entries->products()->size(), 25);
    }

    void theSingleEntryIsSentAndTakenAlsoAsCreated_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("ok") << 200 << QByteArray("{}") << "";
        QTest::newRow("created") << 201 << QByteArray("{}") << "";
        // The back end's own message is shown when the answer has one.
        QTest::newRow("refused") << 422
                                 << QByteArray(R"({"errors":[{"message":"Fornecedor inativo."}]})")
                                 << "Fornecedor inativo.";
        // The body is not JSON and holds no message, so a general text with the status code takes
        // its place.
        QTest::newRow("server error") << 502 << QByteArray("bad gateway")
                                      << "Não foi possível registrar a entrada (HTTP 502).";
    }
    void theSingleEntryIsSentAndTakenAlsoAsCreated() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString path = QStringLiteral("/api/v1/vendor/stock/manual-entry");
        _h->backend().respond("POST", path,
                              ScriptedResponse::text(status, body, "application/json"));
        StockEntryController& c = *_h->entries;
        // The body checked below shows the order of the arguments: product 12, quantity 4,
        // supplier 3, price 0. A price of zero is sent as 0.0 and not left out.
        QCoro::Task<std::optional<QString>> sending = c.manualEntry(12, 4, 3, 0);
        QVERIFY(c.isSubmitting());
        // An empty error, which is success, is read as "" to match the rows for 200 and 201.
        QCOMPARE(awaitTask(std::move(sending)).value_or(QString()), error);
        QVERIFY(!c.isSubmitting());
        QCOMPARE(_h->backend().requestsTo(path).first().body,
                 QByteArray(R"({"product_id":12,"supplier_id":3,"quantity":4,"unit_price":0.0})"));
    }

    void anInvoiceReadBecomesThePreviewAndANewOneDropsItAtOnce() {
        StockEntryController& c = *_h->entries;
        QVERIFY(!awaitTask(c.parseXml(invoice(3))));
        QVERIFY(c.preview());
        QCOMPARE(c.preview()->items.size(), 3);
        QVERIFY(!c.isParsing());
        // The next parse fails, and its answer is held so that the test can look at the controller
        // between the request and the error.
        _h->backend().respond("POST", parsePath,
                              ScriptedResponse::json(
                                  422, Json{{"errors", Json::array({Json{{"message", "Falhou"}}})}})
                                  .held());
        QSignalSpy changed(&c, &Controller::changed);
        StartedTask<std::optional<QString>> second = startTask(c.parseXml(invoice(2)));
        // Dropped before the answer arrives.
        QVERIFY(!c.preview());
        QVERIFY(c.isParsing());
        // The first invoice's request and this one. The check waits because the request may go out
        // only after the call has returned.
        QTRY_COMPARE(_h->backend().requestCount(parsePath), 2);
        _h->backend().releaseHeld();
        QVERIFY(second.wait());
        QCOMPARE(second.result(), std::optional<QString>(QStringLiteral("Falhou")));
        // The failure does not bring the first invoice back, so a later confirmation cannot act on
        // a file the user has replaced.
        QVERIFY(!c.preview());
        QVERIFY(!c.isParsing());
        QTRY_VERIFY(changed.count() >= 1);
    }

    // The platform's "Exception: " before an error's text is said once only.
    void theExceptionWordIsRemovedOnce_data() {
        // Only one leading "Exception: " is taken off; a second one counts as part of the message
        // and stays.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "XML inválido."
                               << "XML inválido.";
        QTest::newRow("once") << "Exception: XML inválido."
                              << "XML inválido.";
        QTest::newRow("twice") << "Exception: Exception: x"
                               << "Exception: x";
    }
    void theExceptionWordIsRemovedOnce() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        _h->backend().respond(
            "POST", parsePath,
            ScriptedResponse::json(
                422, Json{{"errors", Json::array({Json{{"message", json::toStd(message)}}})}}));
        QCOMPARE(awaitTask(_h->entries->parseXml(invoice(1))), std::optional<QString>(shown));
    }

    void theConfirmationDropsOnlyATakenPreview() {
        StockEntryController& c = *_h->entries;
        // With no preview there is no import to confirm, so the call is refused here and sends
        // nothing.
        QCOMPARE(awaitTask(c.confirmImport({FiscalImportConfirmItem{1, 1, 1.0}})),
                 std::optional<QString>(StockEntryController::noPendingImport));
        QCOMPARE(_h->backend().requestCount(), 0);

        StockBackendDouble::seedItems(*_h->state, 6);
        QVERIFY(!awaitTask(c.parseXml(invoice(2))));
        // 501 is the number the double gives to the import it has just parsed, and it forms part
        // of the confirmation's path.
        const QString confirm = QStringLiteral("/api/v1/vendor/stock/fiscal-import/501/confirm");
        _h->backend().respond(
            "POST", confirm,
            ScriptedResponse::json(
                409, Json{{"errors", Json::array({Json{{"message", "Já confirmada."}}})}}));
        QCOMPARE(awaitTask(c.confirmImport({FiscalImportConfirmItem{4, 2, 3.5}})),
                 std::optional<QString>(QStringLiteral("Já confirmada.")));
        // A refusal keeps the preview, so the user can try again without reading the file once
        // more.
        QVERIFY(c.preview());
        QVERIFY(!c.isSubmitting());

        // The refusal goes with the other routes, and both doubles are put back. The new entry
        // double starts without imports, so those of the first are copied over for 501 to be
        // known; its 201 shows that "created" counts as success too.
        _h->backend().clearRoutes();
        StockBackendDouble::install(_h->backend())->items = _h->state->items;
        const auto again = StockEntryBackendDouble::install(_h->backend(), _h->state);
        again->imports = _double->imports;
        again->createdStatus = 201;
        // Position 3 is item 4. Its stock is read before the confirmation, which brings in 2 of it
        // and so must raise it by exactly 2.
        const qint64 before = _h->state->items[3]["available_stock"].get<qint64>();
        QVERIFY(!awaitTask(c.confirmImport(
            {FiscalImportConfirmItem{4, 2, 3.5}, FiscalImportConfirmItem{1, 5, 0}})));
        QVERIFY(!c.preview());
        QCOMPARE(again->confirmations.size(), 1u);
        QCOMPARE(again->confirmations[0]["items"].size(), 2u);
        QCOMPARE(_h->state->items[3]["available_stock"].get<qint64>(), before + 2);
        // Clearing when the confirmation has already dropped the preview changes nothing.
        c.clearPreview();
        QVERIFY(!c.preview());
    }
};

}  // namespace StockEntryControllerTest

// No window is involved, so the application object without a display is enough for the requests
// and the signals.
QTEST_GUILESS_MAIN(StockEntryControllerTest::TestStockEntryController)
#include "tst_stock_entry_controller.moc"
