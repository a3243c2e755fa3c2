/*
 * Drives a CrediarioController, with its service and repository, against an ApiFixture whose back
 * end answers from scripted routes and records the requests it gets. init() builds that chain anew
 * for each test function and each data row, and cleanup() takes it down, so no list, flag or
 * request count carries over. A test runs a controller task, then checks two sides: what the
 * controller now exposes, and which requests arrived with what query or body. The default customer
 * route answers from _customers, so a test that edits that member changes what the next reload
 * brings.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/controllers/crediario_credit_accounts.h"
#include "features/crediario/domain/repositories/crediario_repository.h"
#include "features/crediario/domain/services/crediario_service.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CrediarioControllerTest {

namespace {

// Has no closing slash: every use appends a path that begins with one.
const QString base = QStringLiteral("/api/v1/vendor/crediario");

// The back end's customers: 35 of them, the first with a credit in its favour, every third over
// its limit.
Json customers() {
    Json list = Json::array();
    for (int i = 1; i <= 35; ++i) {
        Json c{{"id", i}, {"nome", "Cliente " + std::to_string(i)}, {"telefone", "1190000"}};
        // Customer 2 owes 20 and customer 3 owes 30, while 4, 8, 12 and so on owe nothing. The
        // totals test works these debts out again with the same formula, so the two must change
        // together.
        c["total_divida"] = i == 1 ? -10.0 : (i % 4 == 0 ? 0.0 : 10.0 * i);
        // Customer 3 gets a limit of 15 against a debt of 30; the limit test reads that record at
        // index 2. A limit of 0 means that none is set.
        c["limite_credito"] = i % 3 == 0 ? 5.0 * i : 0.0;
        list.push_back(c);
    }
    return list;
}

}  // namespace

// The one holder of the house accounts against the double: page 1 only, the kept search text,
// overlapping loads, the sale and payment bodies and what each command reloads.
class TestCrediarioController : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<CrediarioRepository> _repo;
    std::unique_ptr<CrediarioService> _service;
    std::unique_ptr<CrediarioController> _c;
    // What the customer route serves. init() refills it, and the limit test changes a record here
    // so that the reload after the command shows the change.
    Json _customers;

    // Counts requests, not calls to the controller, so a load that is content with the list
    // already held leaves the number as it was.
    int customerLoads() { return _api->backend().requestCount(base + "/clientes"); }
    QString lastSearch() {
        const QList<RecordedRequest> loads = _api->backend().requestsTo(base + "/clientes");
        // The marker keeps "no request was made" apart from a request with an empty search text,
        // which the first test expects in the end.
        return loads.isEmpty() ? QStringLiteral("<none>")
                               : QUrlQuery(loads.last().query).queryItemValue("search");
    }
    Json lastBody(const QString& path) {
        const QList<RecordedRequest> r = _api->backend().requestsTo(path);
        // Without a request this gives a null Json. It differs from every expected object, so the
        // comparison fails and last() is not called on an empty list.
        return r.isEmpty() ? Json() : r.last().json();
    }

private Q_SLOTS:
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _customers = customers();
        _api->backend().on("GET", base + "/clientes", [this](const RecordedRequest& r) {
            const QString search = QUrlQuery(r.query).queryItemValue("search");
            Json page = Json::array();
            for (const Json& c : _customers) {
                // The check stands before the push, so a page stops at 20 records. An empty search
                // text is contained in every name and gives customers 1 to 20.
                if (page.size() == 20) break;
                if (QString::fromStdString(c["nome"].get<std::string>()).contains(search))
                    page.push_back(c);
            }
            // The total counts the whole list and not the matches: it stays 35 even when the
            // search finds 7.
            return ScriptedResponse::json(200, Json{{"total_size", _customers.size()},
                                                    {"limit", 20},
                                                    {"offset", 1},
                                                    {"data", page}});
        });
        _repo = std::make_unique<CrediarioRepository>(_api->client());
        _service = std::make_unique<CrediarioService>(*_repo);
        _c = std::make_unique<CrediarioController>(*_service);
    }
    // Settles the fixture while the controller and its chain still exist, then destroys them in
    // the reverse of the order in init(), because each object was built from the one before it.
    void cleanup() {
        QVERIFY(_api->settle());
        _c.reset();
        _service.reset();
        _repo.reset();
        _api.reset();
    }

    void onlyAResetLoadAsksForPageOneAgain() {
        // Before the first load the list is unset, which is not the same as loaded and empty.
        QVERIFY(!_c->clientes());
        QVERIFY(awaitTask(ended(_c->loadClientes())));
        QCOMPARE(customerLoads(), 1);
        QCOMPARE(_c->clientes()->size(), 20);
        // The list is there by now, so neither a plain load nor one with a new text sends a
        // request. The text is stored all the same, while the 20 unfiltered customers stay in
        // place.
        QVERIFY(awaitTask(ended(_c->loadClientes())));
        QVERIFY(awaitTask(ended(_c->loadClientes(QStringLiteral("Cliente 3")))));
        QCOMPARE(customerLoads(), 1);
        QCOMPARE(_c->busca(), QStringLiteral("Cliente 3"));
        QCOMPARE(_c->clientes()->size(), 20);
        // The kept search text holds for the next reset load that passes none.
        QVERIFY(awaitTask(ended(_c->loadClientes(std::nullopt, true))));
        QCOMPARE(customerLoads(), 2);
        QCOMPARE(lastSearch(), QStringLiteral("Cliente 3"));
        // Seven names contain the text: "Cliente 3" and "Cliente 30" to "Cliente 35".
        QCOMPARE(_c->clientes()->size(), 7);
        QCOMPARE(_c->paginasCarregadas(), QSet<int>{1});
        // An empty text is not the same as nullopt: nullopt keeps the stored search, an empty
        // string replaces it.
        QVERIFY(awaitTask(ended(_c->loadClientes(QString(), true))));
        QCOMPARE(lastSearch(), QString());
    }

    void totalsCoverTheFirstPageOnly() {
        // Both totals read 0 while no list is loaded.
        QCOMPARE(_c->totalEmDivida(), 0.0);
        QCOMPARE(_c->totalDevedores(), 0);
        QVERIFY(awaitTask(ended(_c->loadClientes(std::nullopt, true))));
        double total = 0;
        int devedores = 0;
        // The sum comes to 1480: debts of 1490 less the 10 that customer 1 has in credit. The
        // debtors are 14 of the 20, since customer 1 and the five multiples of 4 are not above 0.
        for (int i = 1; i <= 20; ++i) {
            const double divida = i == 1 ? -10.0 : (i % 4 == 0 ? 0.0 : 10.0 * i);
            total += divida;
            devedores += divida > 0 ? 1 : 0;
        }
        QCOMPARE(_c->totalEmDivida(), total);
        QCOMPARE(_c->totalDevedores(), devedores);
    }

    // A search typed key by key starts a load per key; the list shows what the last one asked.
    void theLastOfOverlappingLoadsWins() {
        _api->backend().on("GET", base + "/clientes", [](const RecordedRequest& r) {
            const QString search = QUrlQuery(r.query).queryItemValue("search");
            // The one record bears the search text as its name, so the list itself tells which
            // request it came from.
            Json page = Json::array({Json{{"id", search.size()}, {"nome", search.toStdString()}}});
            ScriptedResponse answer = ScriptedResponse::json(200, Json{{"data", page}});
            if (search == QLatin1String("A")) answer.held();
            return answer;
        });
        StartedTask<void> first = startTask(_c->loadClientes(QStringLiteral("A"), true));
        // Waits until "A" has reached the back end, so that the second load truly overlaps it.
        QVERIFY(_api->backend().waitForHeld(1));
        QVERIFY(_c->isLoading());
        QVERIFY(awaitTask(ended(_c->loadClientes(QStringLiteral("An"), true))));
        // Now the older answer arrives after the newer one has filled the list. Its record must be
        // dropped, yet its task still has to end and the loading flag has to fall.
        _api->backend().releaseHeld();
        QVERIFY(first.wait());
        QVERIFY(!_c->isLoading());
        QCOMPARE(_c->clientes()->size(), 1);
        QCOMPARE(_c->clientes()->first().nome, std::optional<QString>(QStringLiteral("An")));
    }

    void aFailedOrUnreadableLoadLeavesAnEmptyList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"errors": []})");
        // The body is valid JSON, but the id is text where a number is expected, so the failure
        // comes from reading the record and not from parsing.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"data": [{"id": "1"}]})");
        QTest::newRow("null data") << 200 << QByteArray(R"({"data": null})");
    }
    void aFailedOrUnreadableLoadLeavesAnEmptyList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const Json json = Json::parse(body.toStdString());
        for (const char* path : {"/clientes", "/transacoes", "/clientes/1/enderecos", "/produtos"})
            _api->backend().respond("GET", base + path, ScriptedResponse::json(status, json));
        QVERIFY(awaitTask(ended(_c->loadClientes(std::nullopt, true))));
        // The first half asks that the list is set, the second that it is empty: a failed load
        // counts as loaded, unlike the unset state before a first load.
        QVERIFY(_c->clientes() && _c->clientes()->isEmpty());
        QVERIFY(!_c->isLoading());
        QVERIFY(awaitTask(ended(_c->loadTransacoes(1))));
        QVERIFY(_c->transacoes() && _c->transacoes()->isEmpty());
        QVERIFY(awaitTask(ended(_c->loadEnderecos(1))));
        QVERIFY(_c->enderecos() && _c->enderecos()->isEmpty());
        QVERIFY(!_c->isLoadingEnderecos());
        QVERIFY(awaitTask(ended(_c->loadProdutos())));
        QVERIFY(_c->produtos() && _c->produtos()->isEmpty());
        QVERIFY(!_c->isLoadingProdutos());
    }

    void aSaleSendsItsItemsOrItsValue_data() {
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<double>("juros");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QByteArray>("expected");
        // The test passes 80.5 as the value in this row too, but with items the body must not
        // carry "valor". The item's own id and its subtotal stay out as well.
        QTest::newRow("items, interest, due date")
            << true << 2.5 << "2027-03-05"
            << QByteArray(R"({"cliente_id": 4, "descricao": "Almoço", "itens": [{"product_id": 9,
                "nome_item": "Pastel", "preco_unit": 6.0, "quantidade": 2}],
                "juros_percentual": 2.5, "data_vencimento": "2027-03-05"})");
        // Interest of 0 and a blank due date are left out of the body instead of going out as 0
        // and "".
        QTest::newRow("value alone")
            << false << 0.0 << ""
            << QByteArray(R"({"cliente_id": 4, "descricao": "Almoço", "valor": 80.5})");
    }
    void aSaleSendsItsItemsOrItsValue() {
        QFETCH(bool, withItems);
        QFETCH(double, juros);
        QFETCH(QString, vencimento);
        QFETCH(QByteArray, expected);
        _api->backend().respond("POST", base + "/venda",
                                ScriptedResponse::json(201, Json::object()));
        QList<CrediarioVendaItem> itens;
        if (withItems) {
            CrediarioVendaItem item;
            item.id = 1;
            item.productId = 9;
            item.nomeItem = QStringLiteral("Pastel");
            item.precoUnit = 6;
            item.quantidade = 2;
            item.subtotal = 12;
            itens << item;
        }
        QVERIFY(
            awaitTask(_c->addVenda(4, QStringLiteral("Almoço"), 80.5, vencimento, itens, juros)));
        const Json body = lastBody(base + "/venda");
        QCOMPARE(body, Json::parse(expected.toStdString()));
        // Comparing the text is stricter than comparing the values: 6 and 6.0 are equal as numbers
        // but differ once serialized.
        QCOMPARE(json::serialize(body), json::serialize(Json::parse(expected.toStdString())));
        // A stored sale reloads the customers before it answers.
        QCOMPARE(customerLoads(), 1);
        QVERIFY(_c->clientes());
    }

    void aPaymentWithoutANoteSendsAnEmptyDescription() {
        _api->backend().respond("POST", base + "/pagamento",
                                ScriptedResponse::json(200, Json::object()));
        _api->backend().respond(
            "GET", base + "/transacoes",
            ScriptedResponse::json(200, Json{{"data", Json::array({{{"id", 1}}})}}));
        // Loads a history first, so that the checks at the end can tell whether the payment
        // cleared it or asked for it again.
        QVERIFY(awaitTask(ended(_c->loadTransacoes(4))));
        // A null QString has to go out as "", not as null or as a missing key, and the 50 as 50.0.
        QVERIFY(awaitTask(_c->addPagamento(4, QString(), 50)));
        QCOMPARE(json::serialize(lastBody(base + "/pagamento")),
                 std::string(R"({"cliente_id":4,"valor":50.0,"descricao":""})"));
        // The history stays as the detail screen loaded it.
        QCOMPARE(_c->transacoes()->size(), 1);
        QCOMPARE(_api->backend().requestCount(base + "/transacoes"), 1);
    }

    void everyCommandHoldsTheOneSavingFlag() {
        // The answer is held back so that the flag can be read while the request is under way; an
        // immediate answer could end the command first.
        _api->backend().respond("POST", base + "/limite",
                                ScriptedResponse::json(200, Json::object()).held());
        StartedTask<bool> limite = startTask(_c->updateLimite(3, 0));
        QVERIFY(_api->backend().waitForHeld(1));
        QVERIFY(_c->isSaving());
        _api->backend().releaseHeld();
        QVERIFY(limite.wait());
        QVERIFY(limite.result());
        QVERIFY(!_c->isSaving());
        QCOMPARE(lastBody(base + "/limite"),
                 Json::parse(R"({"cliente_id": 3, "limite_credito": 0.0})"));
    }

    void aLimitOfZeroTakesTheOverLimitMarkAway() {
        QVERIFY(awaitTask(ended(_c->loadClientes(QString(), true))));
        QVERIFY(_c->clientes()->at(2).acimaDoLimite());
        // The route writes the new limit into _customers because the controller takes the mark
        // from the reloaded record. A bare success answer would bring the limit of 15 back.
        _api->backend().on("POST", base + "/limite", [this](const RecordedRequest& r) {
            for (Json& c : _customers)
                if (c["id"] == r.json()["cliente_id"])
                    c["limite_credito"] = r.json()["limite_credito"];
            return ScriptedResponse::json(201, Json::object());
        });
        QVERIFY(awaitTask(_c->updateLimite(3, 0)));
        QVERIFY(!_c->clientes()->at(2).acimaDoLimite());
        // One load came from the test and one from the command.
        QCOMPARE(customerLoads(), 2);
    }

    void aDeletedCustomerLeavesTheListWithoutAReload() {
        QVERIFY(awaitTask(ended(_c->loadClientes(QString(), true))));
        // The refusal comes first, to show that the list is shortened only after the back end has
        // agreed.
        _api->backend().respond("POST", base + "/clientes/2/delete",
                                ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(_c->deleteCliente(2)));
        QCOMPARE(_c->clientes()->size(), 20);
        _api->backend().respond("POST", base + "/clientes/2/delete",
                                ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(_c->deleteCliente(2)));
        // The page shrinks to 19: customer 21 does not move up, since nothing fetches it.
        QCOMPARE(_c->clientes()->size(), 19);
        QCOMPARE(customerLoads(), 1);
    }

    // An address change reloads that customer's addresses, then the customers, before it answers:
    // the caller reads the new address from the list as the sheet closes.
    void anAddressChangeReloadsAddressesThenCustomers() {
        Json enderecos = Json::array({Json{{"id", 1}, {"apelido", "Casa"}, {"is_padrao", true}}});
        // Both routes share the local list by reference. The address stored by the POST is
        // therefore in the answer to the reload, and the list has to outlive every request of this
        // test.
        _api->backend().on("GET", base + "/clientes/4/enderecos",
                           [&enderecos](const RecordedRequest&) {
                               return ScriptedResponse::json(200, Json{{"data", enderecos}});
                           });
        _api->backend().on("POST", base + "/clientes/4/enderecos",
                           [&enderecos](const RecordedRequest& r) {
                               // An address arrives as form fields, while sales, payments and
                               // limits arrive as JSON bodies.
                               Json e{{"id", 2}, {"apelido", r.formField("apelido").toStdString()}};
                               enderecos.push_back(e);
                               return ScriptedResponse::json(201, e);
                           });
        const std::optional<CrediarioEndereco> stored = awaitTask(
            _c->saveEndereco(QStringLiteral("Trabalho"), 4, QStringLiteral("Av 1"), false));
        QVERIFY(stored);
        QCOMPARE(_c->enderecos()->size(), 2);
        QCOMPARE(_c->enderecos()->last().id, std::optional<qint64>(2));
        QCOMPARE(customerLoads(), 1);
        _api->backend().respond("POST", base + "/enderecos/2/padrao",
                                ScriptedResponse::json(201, Json::object()));
        QVERIFY(awaitTask(_c->definirEnderecoPadrao(4, 2)));
        // Each of the two commands reloaded the customers once.
        QCOMPARE(customerLoads(), 2);
    }

    // The payment screens of the tables and the counter see the same customers and book through
    // the same sale.
    void theCreditSeamIsTheController() {
        CrediarioCreditAccounts accounts(*_c);
        QVERIFY(!accounts.customers());
        int changes = 0;
        QObject context;
        accounts.watch(&context, [&changes] { ++changes; });
        QVERIFY(awaitTask(ended(accounts.loadCustomers(true))));
        QCOMPARE(accounts.customers()->size(), 20);
        QCOMPARE(accounts.customers()->at(1).totalDivida, std::optional<double>(20));
        // Only asks for more than 0, which leaves open how many notices one load gives.
        QVERIFY(changes > 0);
        _api->backend().respond("POST", base + "/venda",
                                ScriptedResponse::json(200, Json::object()));
        // Neither the sale's 30 nor the 28 at the end of the line reaches the body; the line's
        // price and quantity do.
        QVERIFY(awaitTask(accounts.addSale(
            5, QStringLiteral("Venda PDV 1"), 30,
            QList<CreditSaleLine>{CreditSaleLine{11, QStringLiteral("Suco"), 7.5, 4, 28}})));
        QCOMPARE(lastBody(base + "/venda"),
                 Json::parse(R"({"cliente_id": 5, "descricao": "Venda PDV 1", "itens": [
                     {"product_id": 11, "nome_item": "Suco", "preco_unit": 7.5, "quantidade": 4}]})"));
        // With nullopt in place of the lines, the sale goes out by its value.
        QVERIFY(awaitTask(accounts.addSale(5, QStringLiteral("Mesa 3"), 30, std::nullopt)));
        QCOMPARE(lastBody(base + "/venda"),
                 Json::parse(R"({"cliente_id": 5, "descricao": "Mesa 3", "valor": 30.0})"));
    }
};

}  // namespace CrediarioControllerTest

// Runs the tests with an event loop but no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(CrediarioControllerTest::TestCrediarioController)
#include "tst_crediario_controller.moc"
