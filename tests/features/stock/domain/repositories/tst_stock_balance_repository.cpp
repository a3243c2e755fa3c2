/*
 * Checks the stock balance repository from both ends of a call: what reaches the back end's double
 * and what comes back to the caller. A new fixture, double and repository are built before each
 * test row, so counts and product stocks start from the same values. A test awaits one call at a
 * time, then compares the recorded request, the returned value, the collected snackbars or the
 * double's state. Where a particular answer is wanted, a scripted response takes the place of the
 * double's own. The reading of a save's answer is also tested directly, with no request.
 */
#include <QtTest>

#include "features/stock/domain/repositories/stock_balance_repository.h"
#include "features/stock/stock_balance_backend_double.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockBalanceRepositoryTest {

namespace {

const QString base = StockBalanceBackendDouble::base;

// Draft lines that fit the products init adds: product 8 has 12 in stock and 3 counted, product 16
// has 2.5 in stock and 0.5 counted. Name and unit are part of the draft but not of the bodies the
// tests expect.
QList<StockBalanceDraftItem> twoItems() {
    return {{QStringLiteral("food"), 8, QStringLiteral("Coxinha"), QStringLiteral("UN"), 3},
            {QStringLiteral("food"), 16, QStringLiteral("Pastel"), QStringLiteral("UN"), 0.5}};
}

// Builds a Response by hand, so that readSaveResult can be given a status and a body without a
// server.
Response answer(int status, const Json& body) {
    Response r;
    r.statusCode = status;
    r.body = body;
    return r;
}

}  // namespace

// The stock counts' requests against the double: the list's query with its dates and statuses,
// a count and the preview, the commands' bodies in their key order, and how each command's answer
// is read, with the back end's message or the status when it failed.
class TestStockBalanceRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Collects the messages shown during a test: a read the back end refuses leaves one here, a
    // failed command leaves none.
    std::unique_ptr<RecordingSnackbarSink> _snackbars;
    // The double's data, shared with the test: seeded before a call and looked at afterwards to
    // see what a command changed.
    std::shared_ptr<StockBalanceBackendDouble::State> _state;
    // Works through the client that _api owns, so it is made after _api and reset before it.
    std::unique_ptr<StockBalanceRepository> _repository;

    BackendDouble& backend() { return _api->backend(); }
    // With no request recorded it gives an empty one, so a comparison fails normally where last()
    // on an empty list would be invalid. Await the call under test first, or its request may not
    // be recorded yet.
    RecordedRequest last() const {
        const QList<RecordedRequest> all = _api->backend().requests();
        return all.isEmpty() ? RecordedRequest() : all.last();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so the double's ids
    // start at 1 again and a stock changed by one test does not reach the next.
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _snackbars = std::make_unique<RecordingSnackbarSink>();
        _state = StockBalanceBackendDouble::install(backend());
        // Coxinha gets the category name that the preview has to return; Pastel is added without
        // one, and its stock of 2.5 brings fractions into the differences.
        StockBalanceBackendDouble::addProduct(*_state, 8, "Coxinha", 12, "Salgados");
        StockBalanceBackendDouble::addProduct(*_state, 16, "Pastel", 2.5);
        _repository = std::make_unique<StockBalanceRepository>(_api->client());
    }
    void cleanup() {
        // The fixture is settled while the client and the double still exist; destroying them
        // comes after.
        QVERIFY(_api->settle());
        _repository.reset();
        _snackbars.reset();
        _api.reset();
    }

    // Dates go as the local moment with milliseconds and no zone, written as they are; statuses
    // joined with ","; each only when given.
    void theListAsksItsFilters_data() {
        QTest::addColumn<std::optional<QDateTime>>("from");
        QTest::addColumn<std::optional<QDateTime>>("to");
        QTest::addColumn<int>("page");
        QTest::addColumn<std::optional<QStringList>>("statuses");
        // Compared as one whole string, so the order of the parameters counts as well: limit,
        // offset, date_from, date_to, status.
        QTest::addColumn<QString>("query");
        using D = std::optional<QDateTime>;
        using S = std::optional<QStringList>;
        const D from(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
        const D to(QDateTime(QDate(2026, 5, 31), QTime(23, 59)));
        // The offset is the page number itself and not a number of rows: page 2 goes as offset=2,
        // not 25. The typed D() and S() are needed because Qt Test checks each streamed value
        // against its column's type.
        QTest::newRow("nothing") << D() << D() << 1 << S() << "limit=25&offset=1";
        QTest::newRow("dates") << from << to << 2 << S()
                               << "limit=25&offset=2&date_from=2026-03-03T00:00:00.000"
                                  "&date_to=2026-05-31T23:59:00.000";
        // Milliseconds that are given survive: 14:37:12 and 345 ms end in 12.345, where the whole
        // minutes of the row above end in 00.000.
        QTest::newRow("a start with its milliseconds")
            << D(QDateTime(QDate(2026, 5, 24), QTime(14, 37, 12, 345))) << D() << 1 << S()
            << "limit=25&offset=1&date_from=2026-05-24T14:37:12.345";
        QTest::newRow("one status") << D() << D() << 1 << S(QStringList{"finalized"})
                                    << "limit=25&offset=1&status=finalized";
        QTest::newRow("two statuses")
            << D() << to << 3 << S(QStringList{"finalized", "pending"})
            << "limit=25&offset=3&date_to=2026-05-31T23:59:00.000&status=finalized,pending";
    }
    void theListAsksItsFilters() {
        QFETCH(std::optional<QDateTime>, from);
        QFETCH(std::optional<QDateTime>, to);
        QFETCH(int, page);
        QFETCH(std::optional<QStringList>, statuses);
        QFETCH(QString, query);
        QVERIFY(awaitTask(_repository->getBalances(from, to, page, statuses)));
        QCOMPARE(last().method, QByteArray("GET"));
        QCOMPARE(last().path, base);
        QCOMPARE(last().query, query);
    }

    // The reads keep the client's error display: it shows the back end's message, and the
    // repository gives nothing.
    void theReadsGiveNothingOnFailure() {
        // The three counts get the ids 1 to 3, so the list and the detail of 2 can succeed first,
        // and 99 is an id the double does not know.
        StockBalanceBackendDouble::seed(*_state, 3, QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        const std::optional<StockBalanceListModel> page =
            awaitTask(_repository->getBalances(std::nullopt, std::nullopt, 1, std::nullopt));
        QVERIFY(page);
        QCOMPARE(page->totalSize, qint64(3));
        QCOMPARE(page->balances.first().id, qint64(1));
        const std::optional<StockBalanceDetail> detail =
            awaitTask(_repository->getBalanceDetail(2));
        QVERIFY(detail);
        QCOMPARE(last().path, base + QStringLiteral("/2"));
        QCOMPARE(detail->items.size(), 3);
        QVERIFY(!awaitTask(_repository->getBalanceDetail(99)));
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Balanço não encontrado."));
        // Valid JSON with status 200, but a list where the page is expected: the repository has to
        // give nothing, not an empty page.
        backend().respond("GET", base, ScriptedResponse::text(200, "[]", "application/json"));
        QVERIFY(!awaitTask(_repository->getBalances(std::nullopt, std::nullopt, 1, std::nullopt)));
    }

    void thePreviewSendsTheDraft() {
        const std::optional<StockBalanceDetail> preview =
            awaitTask(_repository->previewBalance({3, 5}, twoItems()));
        QCOMPARE(last().method, QByteArray("POST"));
        QCOMPARE(last().path, base + QStringLiteral("/preview"));
        // The text is compared exactly, so key order and number format matter: the count of 3 goes
        // as 3, not 3.0. A preview sends no status, unlike a save.
        QCOMPARE(QString::fromUtf8(last().body),
                 QStringLiteral(R"({"category_ids":[3,5],"items":[)"
                                R"({"item_type":"food","item_id":8,"counted_quantity":3},)"
                                R"({"item_type":"food","item_id":16,"counted_quantity":0.5}]})"));
        QVERIFY(preview);
        // A preview is not a stored count, so it has no id.
        QVERIFY(!preview->id);
        QCOMPARE(preview->items.at(0).stockBefore, 12.0);
        // The difference is the counted quantity minus the stock before: 3 - 12 = -9 here, and 0.5
        // - 2.5 = -2 for the second item.
        QCOMPARE(preview->items.at(0).difference, -9.0);
        QCOMPARE(preview->items.at(0).categoryName, std::optional<QString>("Salgados"));
        QCOMPARE(preview->items.at(1).difference, -2.0);
    }

    // A save and an update send the same body; both answer the id of the stored count.
    void theCommandsSendTheirBodies() {
        // Without categories the key still goes, as an empty list. This is the first count stored
        // in the test, so it gets the id 1 that the update below uses.
        const StockBalanceSaveResult saved =
            awaitTask(_repository->saveBalance({}, twoItems(), QStringLiteral("pending")));
        QCOMPARE(last().path, base);
        QCOMPARE(QString::fromUtf8(last().body),
                 QStringLiteral(R"({"category_ids":[],"items":[)"
                                R"({"item_type":"food","item_id":8,"counted_quantity":3},)"
                                R"({"item_type":"food","item_id":16,"counted_quantity":0.5}],)"
                                R"("status":"pending"})"));
        QVERIFY(saved.succeeded());
        QCOMPARE(saved.id, std::optional<qint64>(1));
        // mid(1) drops the first item, so the body must hold product 16 alone. The count's id goes
        // in the path and not in the body.
        const StockBalanceSaveResult updated = awaitTask(
            _repository->updateBalance({2}, 1, twoItems().mid(1), QStringLiteral("finalized")));
        QCOMPARE(last().method, QByteArray("PUT"));
        QCOMPARE(last().path, base + QStringLiteral("/1"));
        QCOMPARE(QString::fromUtf8(last().body),
                 QStringLiteral(R"({"category_ids":[2],"items":[)"
                                R"({"item_type":"food","item_id":16,"counted_quantity":0.5}],)"
                                R"("status":"finalized"})"));
        QVERIFY(updated.succeeded());
        // An update that finalizes also sets the stock in the double: product 16 goes from 2.5 to
        // the counted 0.5.
        QCOMPARE(_state->products["16"]["stock"], Json(0.5));
        QVERIFY(_snackbars->custom.isEmpty());
    }

    void finalizeAndDeleteSendTheirRequests() {
        // Two pending counts get the ids 1 and 2: one to finalize, one to delete.
        QVERIFY(awaitTask(_repository->saveBalance({}, twoItems(), QStringLiteral("pending")))
                    .succeeded());
        QVERIFY(awaitTask(_repository->saveBalance({}, twoItems(), QStringLiteral("pending")))
                    .succeeded());
        // These two commands return the error's text, so an empty optional means success.
        QCOMPARE(awaitTask(_repository->finalizeBalance(1)), std::optional<QString>());
        QCOMPARE(last().method, QByteArray("PATCH"));
        QCOMPARE(last().path, base + QStringLiteral("/1/finalize"));
        // Finalize sends an empty object, while the delete below has no body at all.
        QCOMPARE(QString::fromUtf8(last().body), QStringLiteral("{}"));
        QCOMPARE(_state->products["8"]["stock"], Json(3));
        QCOMPARE(awaitTask(_repository->deleteBalance(2)), std::optional<QString>());
        QCOMPARE(last().method, QByteArray("DELETE"));
        QCOMPARE(last().path, base + QStringLiteral("/2"));
        QVERIFY(last().body.isEmpty());
        // The back end's refusal comes back in its own words, shown by nobody here.
        QCOMPARE(awaitTask(_repository->finalizeBalance(1)),
                 std::optional<QString>("Este balanço já foi finalizado."));
        QVERIFY(_snackbars->custom.isEmpty());
    }

    // Finalize and delete count 200 (and 201) as success; anything else fails with the back
    // end's first message or the status.
    void finalizeAndDeleteReadTheirAnswers_data() {
        QTest::addColumn<bool>("finalize");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<std::optional<QString>>("error");
        using E = std::optional<QString>;
        QTest::newRow("finalize 200") << true << 200 << "{}" << E();
        QTest::newRow("finalize 201") << true << 201 << "{}" << E();
        QTest::newRow("delete 200 without a body") << false << 200 << "" << E();
        // 204 is a success in HTTP but is read as a failure here. The verb in the text follows the
        // command: descartar for a delete, finalizar for a finalize.
        QTest::newRow("delete 204")
            << false << 204 << "" << E("Não foi possível descartar o balanço (HTTP 204).");
        // A message at the top of the body is not used; without an errors list the text falls back
        // to the status.
        QTest::newRow("finalize 500") << true << 500 << R"({"message": "Erro"})"
                                      << E("Não foi possível finalizar o balanço (HTTP 500).");
        QTest::newRow("the first error's message")
            << false << 422 << R"({"errors": [{"message": "Balanço em uso."}, {"message": "x"}]})"
            << E("Balanço em uso.");
        QTest::newRow("a first error without a message")
            << true << 422 << R"({"errors": [{"code": "x"}]})"
            << E("Não foi possível finalizar o balanço (HTTP 422).");
    }
    void finalizeAndDeleteReadTheirAnswers() {
        QFETCH(bool, finalize);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(std::optional<QString>, error);
        // An empty body in the row means an answer without a body, not JSON text of length zero.
        const ScriptedResponse scripted =
            body.isEmpty() ? ScriptedResponse::empty(status)
                           : ScriptedResponse::text(status, body.toUtf8(), "application/json");
        if (finalize) {
            // No count 4 was stored; the scripted answer is given for this path, so the row alone
            // decides what the command reads.
            backend().respond("PATCH", base + QStringLiteral("/4/finalize"), scripted);
            QCOMPARE(awaitTask(_repository->finalizeBalance(4)), error);
        } else {
            backend().respond("DELETE", base + QStringLiteral("/4"), scripted);
            QCOMPARE(awaitTask(_repository->deleteBalance(4)), error);
        }
        // Holds for the failing rows too: a message here would mean that the client showed an
        // error the caller already gets as text.
        QVERIFY(_snackbars->custom.isEmpty());
    }

    // A server that cannot be reached answers status 1 to a command: the text carries it.
    void anUnreachableServerFailsWithStatusOne() {
        // The double records the request and then drops the connection, which is why one request
        // is counted below although no answer came.
        backend().respond("POST", base, ScriptedResponse::dropped());
        const StockBalanceSaveResult result =
            awaitTask(_repository->saveBalance({}, twoItems(), QStringLiteral("pending")));
        QCOMPARE(result.error,
                 std::optional<QString>("Não foi possível salvar o balanço (HTTP 1)."));
        // A write the server may have received is never sent again.
        QCOMPARE(backend().requestCount(base), 1);
    }

    void aSaveAnswerIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        // The id and the error are separate columns because a save can succeed without giving an
        // id.
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addColumn<std::optional<QString>>("error");
        using I = std::optional<qint64>;
        using E = std::optional<QString>;
        QTest::newRow("201 with the balance's id")
            << 201 << R"({"balance": {"id": 12}})" << I(12) << E();
        QTest::newRow("200 with the body's id")
            << 200 << R"({"id": 7, "message": "ok"})" << I(7) << E();
        // The text "12" is not turned into a number; the save still counts as done, with no id.
        QTest::newRow("an id that is not whole")
            << 200 << R"({"balance": {"id": "12"}})" << I() << E();
        // A balance that is there but is not an object ends the search, so the 3 beside it is not
        // taken. With a null balance, or none, the body's own id is read.
        QTest::newRow("a balance that is not an object")
            << 200 << R"({"balance": 5, "id": 3})" << I() << E();
        QTest::newRow("a null balance reads the body")
            << 201 << R"({"balance": null, "id": 3})" << I(3) << E();
        // A good status is not enough: the body must be an object, or the save fails with a text
        // that names 200.
        QTest::newRow("200 with a list")
            << 200 << "[1]" << I() << E("Não foi possível salvar o balanço (HTTP 200).");
        QTest::newRow("200 with a text")
            << 200 << R"("ok")" << I() << E("Não foi possível salvar o balanço (HTTP 200).");
        // 202 is not accepted, even though its body has an id that could be read.
        QTest::newRow("202") << 202 << R"({"id": 3})" << I()
                             << E("Não foi possível salvar o balanço (HTTP 202).");
        QTest::newRow("the first error's message")
            << 422 << R"({"errors": [{"code": "items", "message": "Itens inválidos."}]})" << I()
            << E("Itens inválidos.");
        // The first entry alone is looked at: the second one's message is passed over and the
        // status is named instead.
        QTest::newRow("a first error without a message")
            << 422 << R"({"errors": [{"code": "items"}, {"message": "Outro."}]})" << I()
            << E("Não foi possível salvar o balanço (HTTP 422).");
        QTest::newRow("a null message") << 400 << R"({"errors": [{"message": null}]})" << I()
                                        << E("Não foi possível salvar o balanço (HTTP 400).");
        QTest::newRow("an empty errors list") << 400 << R"({"errors": []})" << I()
                                              << E("Não foi possível salvar o balanço (HTTP 400).");
    }
    void aSaveAnswerIsRead() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(std::optional<qint64>, id);
        QFETCH(std::optional<QString>, error);
        // Called on the class, with no request made. The parsed body is dereferenced directly, so
        // a new row needs valid JSON; a bare text has to bring its own quotes.
        const StockBalanceSaveResult result = StockBalanceRepository::readSaveResult(
            answer(status, *json::parse(body.toStdString())));
        QCOMPARE(result.id, id);
        QCOMPARE(result.error, error);
        // Success follows from the error's absence and not from the id, as the rows without an id
        // and without an error show.
        QCOMPARE(result.succeeded(), !error.has_value());
    }
};

}  // namespace StockBalanceRepositoryTest

// Runs on a QCoreApplication, so no display is needed. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(StockBalanceRepositoryTest::TestStockBalanceRepository)
#include "tst_stock_balance_repository.moc"
