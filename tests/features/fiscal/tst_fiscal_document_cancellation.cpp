/*
 * Cancels the fiscal document of order 812 against a scripted back end, alone or together with the
 * sale behind it, and checks which writes follow and in what order. Sale joins the real
 * cancellation, report service and register controller to one recording back end, and its steps()
 * turns the recorded POSTs into a short list the tests compare. The order under test is document,
 * refund withdrawal, order status: a step that fails stops the ones after it, and once the
 * document is cancelled the rest stays pending for retrySale(). The access test leaves Sale aside
 * and runs authorize() on registered features with a scripted supervisor prompt.
 */
#include <QtTest>

#include "api/api_checker.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/helpers/authorization_prompt.h"
#include "features/auth/auth_registration.h"
#include "features/caixa/caixa_test_support.h"
#include "features/caixa/controllers/pedido_sale_cancellation.h"
#include "features/fiscal/controllers/fiscal_document_cancellation.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/fiscal_registration.h"
#include "helper/get_di.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalDocumentCancellationTest {

using namespace CaixaTestSupport;
using Outcome = FiscalDocumentCancellation::Outcome;

namespace {

// The 812 here has to match the order id given to FiscalDocumentCancellation, or the request would
// miss the scripted answer and steps() would not list it.
const QString cancelarPath = QStringLiteral("/api/v1/vendor/fiscal-report/812/cancelar");
const QString orderStatusPath = QStringLiteral("/api/v1/vendor/update-order-status");
const QString transacaoPath = QStringLiteral("/api/v1/vendor/caixa/transacao");

// Takes the place of the supervisor dialog: it notes each action key it is asked about and answers
// at once. An empty answer, the default, counts as the supervisor refusing.
class ScriptedPrompt final : public AuthorizationPrompt {
public:
    QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) override {
        asked.append(actionKey);
        std::optional<VerifiedAccount> result = answer;
        co_return result;
    }
    std::optional<VerifiedAccount> answer;
    QStringList asked;
};

// A sale of order 812 worth 65 in an open session, its document at the double, and the order's
// status change as the order feature sends it.
struct Sale {
    // The lambdas below capture this, so a Sale has to stay where it was built. The body runs
    // after the default member initialisers, so valor already holds 65 when the cancellation is
    // made.
    Sale() : repository(h.api.client()), service(repository) {
        PedidoSaleCancellation::Deps deps;
        // True only for a 200 or 201. Any other status becomes false, which the cancellation
        // reports as saleFailed, leaving the order's part to be retried.
        deps.cancelarPedido = [this](qint64 orderId, QString motivo) -> QCoro::Task<bool> {
            const Json body{
                {"order_id", orderId}, {"status", "canceled"}, {"reason", json::toStd(motivo)}};
            const Response r =
                co_await h.api.client().postData(orderStatusPath, body, std::nullopt, false);
            co_return r.isOkOrCreated();
        };
        sales = std::make_unique<PedidoSaleCancellation>(*h.controller, std::move(deps));
        FiscalDocumentCancellationDeps cancellationDeps;
        cancellationDeps.service = [this]() -> FiscalReportServiceInterface* { return &service; };
        cancellationDeps.sales = [this]() -> CaixaSaleCancellation* { return sales.get(); };
        cancellation =
            std::make_unique<FiscalDocumentCancellation>(812, valor, std::move(cancellationDeps));
        // Both writes succeed unless a test says otherwise. A later respond() for the same method
        // and path takes over from these.
        h.backend().respond("POST", cancelarPath, ScriptedResponse::json(200, Json::object()));
        h.backend().respond("POST", orderStatusPath, ScriptedResponse::json(200, Json::object()));
    }

    // Opens the register session with 100 and then drops the recorded requests, so that steps()
    // starts at the cancellation and not at the opening. Call it before cancel().
    bool open() {
        if (!awaitTask(h.controller->abrirCaixa(100))) return false;
        h.backend().clearRequests();
        return true;
    }
    // The writes the cancellation made, in order.
    QStringList steps() {
        // Lists attempts, not successes: a refused POST is recorded like an accepted one. Reads
        // and POSTs to other paths are left out, and each POST to transacaoPath is written as a
        // "sangria" with its description and amount, such as "sangria Devolução de Pedido #812
        // 65.0".
        QStringList out;
        for (const RecordedRequest& r : h.backend().requests()) {
            if (r.method != "POST") continue;
            if (r.path == cancelarPath) out << "nota";
            if (r.path == transacaoPath)
                out << "sangria " + json::toQString(r.json()["descricao"]) + " " +
                           json::scalarText(r.json()["valor"]);
            if (r.path == orderStatusPath) out << "pedido " + json::toQString(r.json()["status"]);
        }
        return out;
    }

    // The declaration order matters: the client inside h must exist before the repository, and the
    // repository before the service. Destruction runs the other way, so the cancellation goes
    // before the objects its lambdas point to.
    CaixaHarness h;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository repository;
    FiscalReportService service;
    std::unique_ptr<PedidoSaleCancellation> sales;
    std::unique_ptr<FiscalDocumentCancellation> cancellation;
    double valor = 65;
};

const QString justificativa = QStringLiteral("Cliente desistiu da compra");

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests that touch the register each build their own Sale, so no
// session or request carries over.
class TestFiscalDocumentCancellation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The false leaves the sale out, so nothing is pending afterwards although the order itself
    // was not cancelled.
    void theDocumentAloneTouchesNeitherRegisterNorOrder() {
        Sale s;
        QVERIFY(s.h.api.ready() && s.open());
        const auto result = awaitTask(s.cancellation->cancel(justificativa, false));
        QCOMPARE(result.outcome, Outcome::done);
        QCOMPARE(s.steps(), QStringList{"nota"});
        QVERIFY(s.cancellation->documentCancelled() && !s.cancellation->salePending());
    }

    void theDocumentWithItsSaleRefundsThenCancelsTheOrder() {
        Sale s;
        QVERIFY(s.h.api.ready() && s.open());
        const auto result = awaitTask(s.cancellation->cancel(justificativa, true));
        QCOMPARE(result.outcome, Outcome::done);
        // The money goes back before the order changes status, so a refused refund leaves the
        // order as it was.
        QCOMPARE(s.steps(),
                 (QStringList{"nota", "sangria Devolução de Pedido #812 65.0", "pedido canceled"}));
        QVERIFY(s.cancellation->saleCancelled());
    }

    void aSaleWorthNothingIsCancelledWithoutAWithdrawal() {
        Sale s;
        s.valor = 0;
        // The constructor of Sale has already built a cancellation worth 65, so changing valor
        // alone would not reach it. This one is built with 0 and looks up the same service and
        // sale.
        s.cancellation = std::make_unique<FiscalDocumentCancellation>(
            812, 0,
            FiscalDocumentCancellationDeps{
                [&s]() -> FiscalReportServiceInterface* { return &s.service; },
                [&s]() -> CaixaSaleCancellation* { return s.sales.get(); },
                {}});
        QVERIFY(s.h.api.ready() && s.open());
        QCOMPARE(awaitTask(s.cancellation->cancel(justificativa, true)).outcome, Outcome::done);
        QCOMPARE(s.steps(), (QStringList{"nota", "pedido canceled"}));
    }

    void aRefusedDocumentGoesNoFurther() {
        Sale s;
        QVERIFY(s.h.api.ready() && s.open());
        // Replaces the 200 set up by Sale. The back end's own message is expected back in
        // result.error.
        s.h.backend().respond("POST", cancelarPath,
                              ScriptedResponse::json(422, {{"message", "Fora do prazo"}}));
        const auto result = awaitTask(s.cancellation->cancel(justificativa, true));
        QCOMPARE(result.outcome, Outcome::documentRefused);
        QCOMPARE(result.error, std::optional<QString>("Fora do prazo"));
        // The refused request still shows as "nota", because it was sent. What matters is that no
        // withdrawal or status change comes after it.
        QCOMPARE(s.steps(), QStringList{"nota"});
        QVERIFY(!s.cancellation->documentCancelled());
    }

    // Each later step failing: the document stays cancelled, the sale's part can be tried again
    // without asking the tax authority a second time, and the money leaves the register once.
    void aLaterStepFailingIsRetriedWithoutTheDocument_data() {
        // When the refund is refused, the first run ends at the withdrawal and the retry sends it
        // again before the status. When only the status fails, the withdrawal of 65 has already
        // gone through, so the retry sends the status alone.
        QTest::addColumn<bool>("refundFails");
        QTest::addColumn<QStringList>("firstSteps");
        QTest::addColumn<QStringList>("retrySteps");
        const QString refund = QStringLiteral("sangria Devolução de Pedido #812 65.0");
        QTest::newRow("the refund withdrawal")
            << true << QStringList{"nota", refund} << QStringList{refund, "pedido canceled"};
        QTest::newRow("the order's status")
            << false << QStringList{"nota", refund, "pedido canceled"}
            << QStringList{"pedido canceled"};
    }
    void aLaterStepFailingIsRetriedWithoutTheDocument() {
        QFETCH(bool, refundFails);
        QFETCH(QStringList, firstSteps);
        QFETCH(QStringList, retrySteps);
        Sale s;
        QVERIFY(s.h.api.ready() && s.open());
        // Each row breaks one step only: either the register refuses cash, or the order's status
        // change answers 500. The document request succeeds in both.
        if (refundFails)
            s.h.state->refusedMethods.insert(QStringLiteral("dinheiro"));
        else
            s.h.backend().respond("POST", orderStatusPath,
                                  ScriptedResponse::json(500, {{"message", "x"}}));
        QCOMPARE(awaitTask(s.cancellation->cancel(justificativa, true)).outcome,
                 Outcome::saleFailed);
        QCOMPARE(s.steps(), firstSteps);
        QVERIFY(s.cancellation->documentCancelled() && s.cancellation->salePending());

        // Both faults are lifted whichever row is running, and the recorded requests are cleared
        // so that steps() shows the retry alone.
        s.h.state->refusedMethods.clear();
        s.h.backend().respond("POST", orderStatusPath, ScriptedResponse::json(200, Json::object()));
        s.h.backend().clearRequests();
        QCOMPARE(awaitTask(s.cancellation->retrySale()).outcome, Outcome::done);
        QCOMPARE(s.steps(), retrySteps);
        QVERIFY(!s.cancellation->salePending());
    }

    // The access rule: the signed-in account's own "cancel_items", else a supervisor.
    void cancellingNeedsTheRuleOrASupervisor_data() {
        // An empty "asked" means the prompt must not open at all. The owner passes with an empty
        // module list, while an employee passes without a prompt only if the list holds
        // "cancel_items"; having "fiscal" is not enough.
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("supervisorAnswers");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("asked");
        const QStringList prompt{QStringLiteral("cancel_items")};
        QTest::newRow("owner") << "vendor"
                               << "[]" << false << true << QStringList{};
        QTest::newRow("employee with the rule")
            << "vendor_employee"
            << R"(["cancel_items"])" << false << true << QStringList{};
        QTest::newRow("employee without, supervisor refuses")
            << "vendor_employee"
            << R"(["fiscal"])" << false << false << prompt;
        QTest::newRow("employee without, supervisor authorises")
            << "vendor_employee"
            << R"(["fiscal"])" << true << true << prompt;
    }
    void cancellingNeedsTheRuleOrASupervisor() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(bool, supervisorAnswers);
        QFETCH(bool, allowed);
        QFETCH(QStringList, asked);
        ApiChecker::resetUnauthorizedCount();
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token"), QString());
        registerAuth();
        registerAccessControl();
        ScriptedPrompt prompt;
        // The lease is declared after the prompt, so it ends first and the registry is not left
        // pointing at a destroyed prompt.
        const Get::Lease lease = Get::lend<AuthorizationPrompt>(prompt);
        // The account type and module list are read from the store, so they have to be written
        // before authorize() runs.
        wiring.store().setString(AppConstants::userTypeKey, userType);
        wiring.store().setString(AppConstants::employeeModulesKey, modules);
        wiring.backend().respond("POST", QStringLiteral("/api/v1/vendor/access-authorizations"),
                                 ScriptedResponse::json(200, Json::object()));
        // Without this the answer stays empty, which is the refusing supervisor of the third row.
        if (supervisorAnswers) {
            VerifiedAccount supervisor;
            supervisor.type = QStringLiteral("vendor");
            supervisor.id = 1;
            prompt.answer = supervisor;
        }
        // Uses the dependencies the registration provides instead of hand-made ones, so the access
        // check runs as the program wires it.
        FiscalDocumentCancellation cancellation(812, 65, fiscalDocumentCancellationDeps());
        QCOMPARE(awaitTask(cancellation.authorize()), allowed);
        QCOMPARE(prompt.asked, asked);
        QVERIFY(wiring.settle());
    }
};

}  // namespace FiscalDocumentCancellationTest

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would not be linked.
QTEST_MAIN(FiscalDocumentCancellationTest::TestFiscalDocumentCancellation)
#include "tst_fiscal_document_cancellation.moc"
