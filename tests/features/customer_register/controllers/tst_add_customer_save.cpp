/*
 * Saves customers through AddCustomerSave::run against a double of the back end, then compares the
 * commands sent, their fields and the result given to the form. init() builds the API fixture, the
 * double's state, repository, service and controller anew for every case, and cleanup() takes them
 * down in reverse. The inputs pass through AddCustomerRules::readInputs first, so a case starts
 * from the text a user would type. Refusals are scripted over the double's own answers before the
 * save starts.
 */
#include <QtTest>

#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/domain/repositories/crediario_repository.h"
#include "features/crediario/domain/services/crediario_service.h"
#include "features/customer_register/controllers/add_customer_save.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace AddCustomerSaveTest {

namespace {

// commands() cuts off exactly this many characters, so the closing slash matters:
// "/api/v1/vendor/crediario/limite" becomes "limite".
const QString base = QStringLiteral("/api/v1/vendor/crediario/");

// Phone and e-mail are the same for every case that uses this helper; a case that needs them empty
// calls readInputs itself.
AddCustomerRules::SaveInputs inputs(QString name, QString limit, QString address,
                                    QStringList points = {}, QString nickname = {}) {
    return AddCustomerRules::readInputs(name, QStringLiteral("+55 (11) 98765-4321"),
                                        QStringLiteral("ana@mail.com"), limit, address, points,
                                        nickname);
}

// Gives the parts as "name=value" in the order they were sent, so a comparison also catches an
// extra field or a changed order.
QStringList fieldsOf(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts)
        out.append(part.name + QLatin1Char('=') + QString::fromUtf8(part.bytes));
    return out;
}

}  // namespace

// The form's save against the double: the customer, its limit, its first address, in that
// order, and what the form is told when a step is refused.
class TestAddCustomerSave : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Shared with the installed double: a case can seed it before the save, or look afterwards at
    // what the double stored.
    std::shared_ptr<CrediarioBackendDouble::State> _state;
    // Repository, service and controller each refer to the one before, which sets the order in
    // init() and the reverse one in cleanup().
    std::unique_ptr<CrediarioRepository> _repo;
    std::unique_ptr<CrediarioService> _service;
    std::unique_ptr<CrediarioController> _c;

    BackendDouble& backend() { return _api->backend(); }
    // Without an id the customer is created; with one, that customer is updated.
    AddCustomerSave::Result run(AddCustomerRules::SaveInputs in,
                                std::optional<qint64> id = std::nullopt) {
        return awaitTask(AddCustomerSave::run(_c.get(), std::move(in), id));
    }
    // The commands sent, in order, without the reloads of the list.
    QStringList commands() const {
        QStringList out;
        for (const RecordedRequest& r : _api->backend().requests())
            if (r.method == "POST") out.append(r.path.mid(base.size()));
        return out;
    }

private Q_SLOTS:
    void init() {
        _api = std::make_unique<ApiFixture>();
        // A check that fails in init() keeps the case itself from running, so no case starts on a
        // fixture that is not ready.
        QVERIFY(_api->ready());
        _state = CrediarioBackendDouble::install(backend());
        _repo = std::make_unique<CrediarioRepository>(_api->client());
        _service = std::make_unique<CrediarioService>(*_repo);
        _c = std::make_unique<CrediarioController>(*_service);
    }
    void cleanup() {
        // Comes first, while the controller and the layers under it still exist for whatever is
        // pending.
        QVERIFY(_api->settle());
        _c.reset();
        _service.reset();
        _repo.reset();
        _api.reset();
    }

    void aNewCustomerWithLimitAndAddress() {
        // The limit is typed the Brazilian way, with a dot for thousands and a comma for decimals:
        // "1.500,00" has to arrive as 1500.0. The blanks around name and address must be gone by
        // then.
        const AddCustomerSave::Result r =
            run(inputs(QStringLiteral(" Ana Souza "), QStringLiteral("1.500,00"),
                       QStringLiteral(" Rua das Flores, 12 "),
                       {QStringLiteral("Perto da padaria"), QStringLiteral("Portão azul")}));
        QVERIFY(r.stored);
        QVERIFY(!r.error);
        // The 1 in the last path is the new customer's id, so the address can only be sent once
        // the first answer has been read.
        QCOMPARE(commands(), (QStringList{"clientes", "limite", "clientes/1/enderecos"}));
        const RecordedRequest created = backend().requestsTo(base + "clientes").at(0);
        QCOMPARE(created.method, QByteArray("POST"));
        // The reference points travel as a single field that holds a JSON list as text, not as one
        // part for each point.
        QCOMPARE(fieldsOf(created),
                 (QStringList{"nome=Ana Souza", "telefone=+55 (11) 98765-4321",
                              "email=ana@mail.com", "endereco=Rua das Flores, 12",
                              R"(pontos_referencia=["Perto da padaria","Portão azul"])"}));
        // The limit goes as a JSON body, while the customer and the address go as form fields.
        const Json limit = backend().requestsTo(base + "limite").at(0).json();
        QCOMPARE(limit["cliente_id"], Json(1));
        QCOMPARE(limit["limite_credito"].get<double>(), 1500.0);
        const RecordedRequest address = backend().requestsTo(base + "clientes/1/enderecos").at(0);
        // No nickname was typed, so the first address gets this one.
        QCOMPARE(address.formField("apelido"), QStringLiteral("Principal"));
        QCOMPARE(address.formField("endereco"), QStringLiteral("Rua das Flores, 12"));
        QCOMPARE(address.formField("is_padrao"), QStringLiteral("1"));
        QCOMPARE(address.formField("pontos_referencia"),
                 QStringLiteral(R"(["Perto da padaria","Portão azul"])"));
        QCOMPARE(_state->clientes[0]["enderecos"][0]["is_padrao"], Json(true));
    }

    // The nickname is trimmed and takes the place of "Principal". The empty limit leaves out its
    // step, so the address follows the customer directly.
    void aNicknameNamesTheFirstAddress() {
        QVERIFY(run(inputs(QStringLiteral("Ana"), QString(), QStringLiteral("Rua A"), {},
                           QStringLiteral(" Trabalho ")))
                    .stored);
        QCOMPARE(commands(), (QStringList{"clientes", "clientes/1/enderecos"}));
        QCOMPARE(backend().requestsTo(base + "clientes/1/enderecos").at(0).formField("apelido"),
                 QStringLiteral("Trabalho"));
    }

    // Without a limit nor an address only the customer goes; no phone leaves the field out.
    void onlyWhatWasTypedIsSent() {
        // "+55" is only the country prefix and counts as no phone, and "0,00" counts as no limit,
        // so neither leads to a field or a command.
        const AddCustomerRules::SaveInputs in =
            AddCustomerRules::readInputs(QStringLiteral("Bruno"), QStringLiteral("+55"), QString(),
                                         QStringLiteral("0,00"), QString(), {}, QString());
        QVERIFY(run(in).stored);
        QCOMPARE(commands(), QStringList{"clientes"});
        QCOMPARE(fieldsOf(backend().requestsTo(base + "clientes").at(0)),
                 QStringList{"nome=Bruno"});
    }

    void anEditUpdatesAndStoresNoAddress() {
        // The state is seeded before the save because an edit needs a customer that already
        // exists, here the one with id 2.
        CrediarioBackendDouble::seed(*_state, 3);
        const AddCustomerSave::Result r =
            run(inputs(QStringLiteral("Ana Lima"), QStringLiteral("300,00"),
                       QStringLiteral("Rua Nova, 5")),
                2);
        QVERIFY(r.stored);
        QVERIFY(!r.error);
        // The typed address goes along in the customer's own "endereco" field; what an edit leaves
        // out is the separate address command.
        QCOMPARE(commands(), (QStringList{"clientes/2", "limite"}));
        QCOMPARE(backend().requestsTo(base + "clientes/2").at(0).formField("endereco"),
                 QStringLiteral("Rua Nova, 5"));
        // With no creation to give an id, the limit must go to the id that was passed in.
        QCOMPARE(backend().requestsTo(base + "limite").at(0).json()["cliente_id"], Json(2));
    }

    void aMissingNameSendsNothing() {
        const AddCustomerSave::Result r =
            run(inputs(QStringLiteral("   "), QStringLiteral("10,00"), QStringLiteral("Rua A")));
        QVERIFY(!r.stored);
        QCOMPARE(r.error.value_or(QString()),
                 QStringLiteral("Por favor, informe o nome do cliente."));
        // Counts every request and not just the commands, so not even a reload of the list may
        // have gone out.
        QCOMPARE(backend().requestCount(), 0);
    }

    void aRefusedCustomerGoesNoFurther() {
        // Takes the place of the installed double's answer for this one command. Its message,
        // "Falhou", is not what the form shows: the error is a fixed text.
        backend().respond("POST", base + "clientes",
                          ScriptedResponse::json(500, Json{{"message", "Falhou"}}));
        const AddCustomerSave::Result r =
            run(inputs(QStringLiteral("Ana"), QStringLiteral("10,00"), QStringLiteral("Rua A")));
        QVERIFY(!r.stored);
        QCOMPARE(r.error.value_or(QString()),
                 QStringLiteral("Erro ao salvar cliente. Verifique a conexão."));
        // A limit and an address were both typed, yet neither is sent, as there is no customer to
        // attach them to.
        QCOMPARE(commands(), QStringList{"clientes"});
    }

    void refusedStepsAfterAStoredCustomer_data() {
        QTest::addColumn<bool>("refuseLimit");
        QTest::addColumn<bool>("refuseAddress");
        QTest::addColumn<QString>("error");
        QTest::newRow("limit") << true << false
                               << "Cliente salvo, mas o limite de crédito não foi gravado.";
        QTest::newRow("address") << false << true
                                 << "Cliente salvo, mas o endereço de entrega não foi gravado.";
        // With both refused the two sentences are joined by a blank, the limit's first, in the
        // order of the steps.
        QTest::newRow("both") << true << true
                              << "Cliente salvo, mas o limite de crédito não foi gravado. "
                                 "Cliente salvo, mas o endereço de entrega não foi gravado.";
    }
    void refusedStepsAfterAStoredCustomer() {
        QFETCH(bool, refuseLimit);
        QFETCH(bool, refuseAddress);
        QFETCH(QString, error);
        // Scripted over the double that init() installed, so a step that the row does not refuse
        // is still answered as usual.
        if (refuseLimit)
            backend().respond("POST", base + "limite",
                              ScriptedResponse::json(422, Json{{"message", "Limite inválido"}}));
        if (refuseAddress)
            backend().respond("POST", base + "clientes/1/enderecos",
                              ScriptedResponse::json(500, Json{{"message", "Falhou"}}));
        const AddCustomerSave::Result r =
            run(inputs(QStringLiteral("Ana"), QStringLiteral("10,00"), QStringLiteral("Rua A")));
        // The customer exists by now, so the save counts as stored even with an error. The form
        // has to look at both fields, since neither tells the whole outcome.
        QVERIFY(r.stored);
        QCOMPARE(r.error.value_or(QString()), error);
        // Both steps still ran, in their order.
        QCOMPARE(commands(), (QStringList{"clientes", "limite", "clientes/1/enderecos"}));
    }
};

}  // namespace AddCustomerSaveTest

QTEST_GUILESS_MAIN(AddCustomerSaveTest::TestAddCustomerSave)
#include "tst_add_customer_save.moc"
