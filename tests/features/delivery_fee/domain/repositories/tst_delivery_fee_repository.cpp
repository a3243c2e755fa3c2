/*
 * Runs DeliveryFeeRepository through a real API client against the fee table's double. Each test
 * that sends requests builds its own Fixture, awaits the repository's tasks and then compares
 * three things: the result, the requests the backend recorded and the double's table. The reading
 * of refusal texts is tested apart from that, as a plain function on parsed JSON.
 */
#include <QtTest>

#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/domain/repositories/delivery_fee_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryFeeRepositoryTest {

namespace {

// The order of the members matters: the state and the repository are both built from api. The
// destructor's body runs before any member is destroyed, so api settles while the repository and
// the state still exist.
struct Fixture {
    ApiFixture api;
    std::shared_ptr<DeliveryFeeBackendDouble::State> state =
        DeliveryFeeBackendDouble::install(api.backend());
    DeliveryFeeRepository repository{api.client()};
    ~Fixture() { api.settle(); }
};

}  // namespace

// The fee table's REST access: the list with its search, the saves with the refusal text they
// report, and the removal.
class TestDeliveryFeeRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the order of search: the entries of the errors object come first, then the
    // message, and nothing is found if neither gives a text.
    void extractsTheRefusalText_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // "<none>" stands for no text.
        QTest::newRow("first text of the first list")
            << R"({"errors":{"neighborhood":["O bairro já existe.","Outro"],"fee":["x"]},"message":"m"})"
            << "O bairro já existe.";
        // The text may also stand directly under its field, without a list around it.
        QTest::newRow("an empty list is passed over")
            << R"({"errors":{"neighborhood":[],"delivery_fee":"Valor inválido."}})"
            << "Valor inválido.";
        QTest::newRow("a number in the list as its text") << R"({"errors":{"a":[42]}})"
                                                          << "42";
        // A bare 7 under a field gives nothing, unlike the 42 inside a list in the row above.
        QTest::newRow("message when errors give nothing")
            << R"({"errors":{"a":[],"b":7},"message":"Falhou"})"
            << "Falhou";
        // The entry's inner message is not picked up either, since errors has to be an object.
        QTest::newRow("a list of errors is not read")
            << R"({"errors":[{"code":"x","message":"Não"}]})"
            << "<none>";
        QTest::newRow("message that is not text") << R"({"message":5})"
                                                  << "<none>";
        QTest::newRow("not an object") << R"(["a"])"
                                       << "<none>";
    }
    void extractsTheRefusalText() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        const std::optional<QString> found =
            DeliveryFeeRepository::extractErrorMessage(*json::parse(body.toStdString()));
        QCOMPARE(found.value_or(QStringLiteral("<none>")), text);
    }

    // Three lists are asked for: without a search, with one that needs escaping, and with an empty
    // one. The empty text has to behave like no search at all and add nothing to the address.
    void listsWithTheSearchAsAQueryValue() {
        Fixture f;
        f.state->fees =
            Json::array({DeliveryFeeBackendDouble::fee(1, "Vila Mariana", 7),
                         DeliveryFeeBackendDouble::fee(2, "Centro", 5),
                         DeliveryFeeBackendDouble::fee(3, "Vila Nova & Cia", 6, false)});
        const auto all = awaitTask(f.repository.getList(std::nullopt));
        QVERIFY(all);
        QCOMPARE(all->size(), 3);
        QCOMPARE(all->at(2).neighborhood, QStringLiteral("Vila Nova & Cia"));
        QVERIFY(!all->at(2).status);
        // Lower case on purpose: the double ignores case, so this finds "Vila Nova & Cia" alone.
        const auto found = awaitTask(f.repository.getList(QStringLiteral("nova & c")));
        QVERIFY(found);
        QCOMPARE(found->size(), 1);
        const auto empty = awaitTask(f.repository.getList(QString()));
        QVERIFY(empty);
        // Taken before the failing request below, so it holds exactly the three lists above.
        const QList<RecordedRequest> sent =
            f.api.backend().requestsTo(AppConstants::deliveryFeesUri);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].query, QString());
        // The ampersand has to travel as %26; left bare it would end the value, and the server
        // would search for "nova " alone.
        QCOMPARE(sent[1].query, QStringLiteral("search=nova+%26+c"));
        QCOMPARE(sent[2].query, QString());
        // A failed list comes back as no value, which callers can tell from an empty list.
        f.state->failList = 500;
        QVERIFY(!awaitTask(f.repository.getList(std::nullopt)));
    }

    // Takes one fee through its whole life, with each step building on the table the step before
    // left behind.
    void savesAndRemoves() {
        Fixture f;
        DeliveryFeeModel fee;
        fee.neighborhood = QStringLiteral("Lapa");
        fee.deliveryFee = 4.5;
        const DeliveryFeeSaveResult created = awaitTask(f.repository.add(fee));
        QVERIFY(created.success);
        QVERIFY(!created.message);
        // The status was not set above, so this also shows that a new model starts as active.
        QCOMPARE(f.api.backend().requestsTo(AppConstants::deliveryFeesUri).last().body,
                 QByteArray(R"({"neighborhood":"Lapa","delivery_fee":4.5,"status":true})"));
        // The table began empty, so the created fee is its first record.
        const qint64 id = f.state->fees[0]["id"].get<qint64>();
        // No status is sent, so the double keeps the stored one.
        Json change{{"neighborhood", "Lapa de Baixo"}, {"delivery_fee", 5.0}};
        QVERIFY(awaitTask(f.repository.update(id, change)).success);
        QCOMPARE(f.api.backend().requestsTo(AppConstants::deliveryFeeUri(id)).last().method,
                 QByteArray("PUT"));
        QCOMPARE(json::toQString(f.state->fees[0]["neighborhood"]),
                 QStringLiteral("Lapa de Baixo"));
        QVERIFY(awaitTask(f.repository.remove(id)));
        QVERIFY(f.state->fees.empty());
        // The fee is already gone, so the double answers 404 and the repository reports false.
        QVERIFY(!awaitTask(f.repository.remove(id)));
    }

    // Refusals with a text report that text. An empty body falls back to a fixed sentence, which
    // differs between a creation and an update.
    void aRefusedSaveReportsItsText_data() {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("creation, errors object")
            << true << 422 << R"({"errors":{"neighborhood":["O bairro já está cadastrado."]}})"
            << "O bairro já está cadastrado.";
        QTest::newRow("creation, empty body") << true << 500 << ""
                                              << "Erro ao salvar a taxa de entrega.";
        QTest::newRow("update, message") << false << 403 << R"({"message":"Sem permissão"})"
                                         << "Sem permissão";
        QTest::newRow("update, empty body") << false << 500 << ""
                                            << "Erro ao atualizar a taxa de entrega.";
    }
    void aRefusedSaveReportsItsText() {
        QFETCH(bool, creation);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        Fixture f;
        const QString path =
            creation ? AppConstants::deliveryFeesUri : AppConstants::deliveryFeeUri(3);
        ScriptedResponse answer;
        answer.status = status;
        answer.body = body.toUtf8();
        answer.headers = {{"Content-Type", "application/json"}};
        // This answer has to win over the handlers the Fixture installed. They would accept the
        // creation with 201 and answer the update with 404, as their table is empty.
        f.api.backend().respond(creation ? "POST" : "PUT", path, answer);
        DeliveryFeeModel fee;
        fee.neighborhood = QStringLiteral("Centro");
        // Only the chosen branch runs, so one request is sent, to the route scripted above.
        const DeliveryFeeSaveResult result =
            creation ? awaitTask(f.repository.add(fee))
                     : awaitTask(f.repository.update(3, Json{{"status", false}}));
        QVERIFY(!result.success);
        QCOMPARE(result.message.value_or(QString()), message);
    }
};

}  // namespace DeliveryFeeRepositoryTest

QTEST_GUILESS_MAIN(DeliveryFeeRepositoryTest::TestDeliveryFeeRepository)
#include "tst_delivery_fee_repository.moc"
