/*
 * Drives a real CrediarioRepository through an API client against a scripted back end, then checks
 * both what was sent and what came back. Each test scripts a response, awaits the repository's
 * task, and inspects the newest recorded request through last(). The fixture and the repository
 * are rebuilt for every test row, so scripts and recorded requests do not carry over. Failed calls
 * show up as false or as an empty optional, not as exceptions, except for the generic list
 * operation.
 */
#include <QtTest>

#include "features/crediario/domain/repositories/crediario_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"

namespace CrediarioRepositoryTest {

namespace {

const QString base = QStringLiteral("/api/v1/vendor/crediario");

// Keeps the parts in the order they were sent, so the comparisons below fix the order of the form
// fields too.
QStringList partNames(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts) out << part.name;
    return out;
}

Json customer(qint64 id) {
    return Json{{"id", id}, {"nome", "Cliente"}};
}

}  // namespace

// Every call of the house accounts against the double: paths and queries, the multipart field
// sets, the statuses each one accepts, and answers that do not read.
class TestCrediarioRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<CrediarioRepository> _repo;

    // Returns the newest request, or a blank one when nothing was sent. The result is copied into
    // _last because the list is local and a reference into it would dangle. The next call
    // overwrites that copy, so don't hold the reference across calls.
    const RecordedRequest& last() {
        static RecordedRequest none;
        const QList<RecordedRequest> all = _api->backend().requests();
        _last = all.isEmpty() ? none : all.last();
        return _last;
    }
    RecordedRequest _last;

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and for each row of a
    // table-driven one.
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _repo = std::make_unique<CrediarioRepository>(_api->client());
    }
    void cleanup() {
        // Pending work must settle first; then the repository goes before the fixture, because it
        // was built on the fixture's client.
        QVERIFY(_api->settle());
        _repo.reset();
        _api.reset();
    }

    void customerSearchesAskPageOneAndEncodeTheText_data() {
        // std::optional<QString> is not a metatype that Qt Test knows by itself, so a column of
        // this type needs a metatype to be available.
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("query");
        QTest::newRow("none") << std::optional<QString>() << "limit=20&offset=1&search=";
        // No search and an empty search send the same query: the search key stays in, with nothing
        // after it. The product search below leaves the key out instead.
        QTest::newRow("empty") << std::optional<QString>(QString()) << "limit=20&offset=1&search=";
        // Encoding matters here because a raw & would end the parameter and a raw # would start a
        // fragment. They go out as %26 and %23, and the spaces as %20.
        QTest::newRow("ampersand and hash")
            << std::optional<QString>(QStringLiteral("Zé & Cia #2"))
            << "limit=20&offset=1&search=Z%C3%A9%20%26%20Cia%20%232";
    }
    void customerSearchesAskPageOneAndEncodeTheText() {
        QFETCH(std::optional<QString>, search);
        QFETCH(QString, query);
        _api->backend().respond(
            "GET", base + "/clientes",
            ScriptedResponse::json(200, Json{{"data", Json::array({customer(1)})}}));
        const std::optional<CrediarioPaginado> page = awaitTask(_repo->getClientes(search));
        QVERIFY(page && page->data);
        QCOMPARE(page->data->size(), 1);
        QCOMPARE(last().query, query);
    }

    void productSearchesSendTheTextOnlyWhenThereIsOne() {
        _api->backend().respond("GET", base + "/produtos",
                                ScriptedResponse::json(200, Json::object()));
        // The scripted answer is an empty object, so a product answer without data counts as a
        // success with an empty list, not as a failed call.
        const std::optional<QList<CrediarioProduto>> none =
            awaitTask(_repo->getProdutos(QString()));
        QVERIFY(none && none->isEmpty());
        QCOMPARE(last().query, QStringLiteral("limit=50"));
        awaitTask(_repo->getProdutos(QStringLiteral("pão")));
        QCOMPARE(last().query, QStringLiteral("limit=50&search=p%C3%A3o"));
    }

    void historiesAskPageOneOfTheCustomer() {
        _api->backend().respond("GET", base + "/transacoes",
                                ScriptedResponse::json(200, Json{{"total_size", 25}}));
        const std::optional<CrediarioTransacaoPaginado> page = awaitTask(_repo->getTransacoes(42));
        // With only total_size in the answer, the call succeeds but its page holds no list. Check
        // the page and its data separately.
        QVERIFY(page && !page->data);
        QCOMPARE(last().query, QStringLiteral("cliente_id=42&limit=20&offset=1"));
    }

    // The form fields, by call: which are left out when empty, and how the landmarks go.
    void multipartCallsSendTheirFieldSets() {
        // One handler answers every POST under the base path. Its body has an integer id and a
        // nome, which is enough for both the customer and the address calls to read their result.
        _api->backend().onPrefix("POST", base + "/", [](const RecordedRequest&) {
            return ScriptedResponse::json(201, Json{{"id", 5}, {"nome", "Ana"}});
        });
        // Adding a customer drops whatever is empty: the blank phone, the absent email and the
        // empty landmark list all stay out, which leaves nome and endereco.
        QVERIFY(
            awaitTask(_repo->addCliente("Ana", QString(), std::nullopt, "Rua 1", QStringList())));
        QCOMPARE(last().path, base + "/clientes");
        QCOMPARE(partNames(last()), QStringList({"nome", "endereco"}));
        QVERIFY(awaitTask(
            _repo->addCliente("Ana", "119", "a@b.c", QString(), QStringList{"Praça", "Bar"})));
        QCOMPARE(partNames(last()),
                 QStringList({"nome", "telefone", "email", "pontos_referencia"}));
        // The landmarks travel as one form field holding compact JSON text, with accented letters
        // written as they are and not as escapes.
        QCOMPARE(last().formField("pontos_referencia"), QStringLiteral(R"(["Praça","Bar"])"));

        // Editing treats landmarks differently from adding: an empty list is sent as [], while an
        // absent one, as in the next call, leaves the field out. A blank phone is dropped in both
        // cases.
        QVERIFY(awaitTask(
            _repo->editCliente(5, "Ana", QString(), std::nullopt, std::nullopt, QStringList())));
        QCOMPARE(last().path, base + "/clientes/5");
        QCOMPARE(partNames(last()), QStringList({"nome", "pontos_referencia"}));
        QCOMPARE(last().formField("pontos_referencia"), QStringLiteral("[]"));
        QVERIFY(awaitTask(
            _repo->editCliente(5, "Ana", "11", std::nullopt, std::nullopt, std::nullopt)));
        QCOMPARE(partNames(last()), QStringList({"nome", "telefone"}));

        // Addresses follow the same split: adding with an empty list omits the landmarks, updating
        // sends []. The default mark goes as the text 1 or 0, not as true or false.
        QVERIFY(awaitTask(_repo->addEndereco("Casa", 5, "Rua 2", true, QStringList())));
        QCOMPARE(last().path, base + "/clientes/5/enderecos");
        QCOMPARE(partNames(last()), QStringList({"apelido", "endereco", "is_padrao"}));
        QCOMPARE(last().formField("is_padrao"), QStringLiteral("1"));
        QVERIFY(awaitTask(_repo->updateEndereco("Trabalho", "Av 3", 77, false, QStringList())));
        QCOMPARE(last().path, base + "/enderecos/77");
        QCOMPARE(partNames(last()),
                 QStringList({"apelido", "endereco", "is_padrao", "pontos_referencia"}));
        QCOMPARE(last().formField("is_padrao"), QStringLiteral("0"));
        QCOMPARE(last().formField("pontos_referencia"), QStringLiteral("[]"));
    }

    // Every command takes 200 and 201 alike, the deletions and the default address too.
    void eachCallAcceptsItsStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        // 204 is a success in HTTP, yet these calls count it as a failure, because only 200 and
        // 201 are accepted.
        QTest::newRow("204") << 204 << false;
        QTest::newRow("422") << 422 << false;
    }
    void eachCallAcceptsItsStatuses() {
        QFETCH(int, status);
        QFETCH(bool, ok);
        _api->backend().onPrefix("POST", base + "/", [status](const RecordedRequest&) {
            // The body stays readable at every status, so the status alone decides the outcome of
            // the calls that parse a customer or an address.
            return ScriptedResponse::json(status, Json{{"id", 1}});
        });
        QCOMPARE(awaitTask(_repo->deleteCliente(3)), ok);
        // Deletions are POST requests to a /delete path with an empty JSON object as the body; the
        // handler above matches POST only.
        QCOMPARE(last().path, base + "/clientes/3/delete");
        QCOMPARE(last().json(), Json::object());
        QCOMPARE(awaitTask(_repo->deleteEndereco(4)), ok);
        QCOMPARE(last().path, base + "/enderecos/4/delete");
        QCOMPARE(awaitTask(_repo->setPadraoEndereco(4)), ok);
        QCOMPARE(last().path, base + "/enderecos/4/padrao");
        QCOMPARE(awaitTask(_repo->addVenda(Json{{"cliente_id", 1}})), ok);
        QCOMPARE(awaitTask(_repo->addPagamento(Json{{"cliente_id", 1}})), ok);
        // A limit of 0 is sent as a number and not left out, so the request always states the
        // limit it sets.
        QCOMPARE(awaitTask(_repo->setLimite(1, 0)), ok);
        QCOMPARE(last().path, base + "/limite");
        QCOMPARE(last().json(), Json::parse(R"({"cliente_id": 1, "limite_credito": 0.0})"));
        // These calls return the created record in an optional, so success is judged by whether it
        // holds a value.
        QCOMPARE(awaitTask(
                     _repo->addCliente("A", std::nullopt, std::nullopt, std::nullopt, std::nullopt))
                     .has_value(),
                 ok);
        QCOMPARE(awaitTask(_repo->addEndereco("Casa", 1, "R", false, std::nullopt)).has_value(),
                 ok);
    }

    // An accepted answer that does not read is a failed call, not a partial list.
    void unreadableAnswersFailTheCall() {
        // The first customer is valid and the second has its id as text. The whole call fails, so
        // the valid one is not returned either.
        _api->backend().respond(
            "GET", base + "/clientes",
            ScriptedResponse::json(200, Json{{"data", Json::array({customer(1), {{"id", "2"}}})}}));
        QVERIFY(!awaitTask(_repo->getClientes(std::nullopt)));
        // Addresses under data must be a list: the text x fails the call, while null, scripted
        // next for customer 4, reads as an empty list.
        _api->backend().respond("GET", base + "/clientes/3/enderecos",
                                ScriptedResponse::json(200, Json{{"data", "x"}}));
        QVERIFY(!awaitTask(_repo->getEnderecos(3)));
        _api->backend().respond("GET", base + "/clientes/4/enderecos",
                                ScriptedResponse::json(200, Json{{"data", nullptr}}));
        const std::optional<QList<CrediarioEndereco>> none = awaitTask(_repo->getEnderecos(4));
        QVERIFY(none && none->isEmpty());
        // The status is accepted, but the created customer cannot be read because its id is text,
        // so the caller sees a failure.
        _api->backend().respond("POST", base + "/clientes",
                                ScriptedResponse::json(201, Json{{"id", "5"}}));
        QVERIFY(!awaitTask(
            _repo->addCliente("A", std::nullopt, std::nullopt, std::nullopt, std::nullopt)));
        // The product here has a name but no id, and the id is the one field a product cannot do
        // without.
        _api->backend().respond(
            "GET", base + "/produtos",
            ScriptedResponse::json(200, Json{{"data", Json::array({{{"nome", "X"}}})}}));
        QVERIFY(!awaitTask(_repo->getProdutos(std::nullopt)));
    }

    void theGenericOperationsAreNotServed() {
        // getList throws instead of returning an empty result, and the exception reaches the
        // caller through the awaited task.
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(_repo->getList()));
    }
};

}  // namespace CrediarioRepositoryTest

// The client needs an application object and its event loop but no window system, so the guiless
// main is enough.
QTEST_GUILESS_MAIN(CrediarioRepositoryTest::TestCrediarioRepository)
#include "tst_crediario_repository.moc"
