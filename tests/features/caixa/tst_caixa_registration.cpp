/*
 * Runs the cash register, sign-in and employee features together in the dependency container,
 * against a back end double. A test signs in first, then installs the double, registers the
 * features and calls createStartObjects before it looks up a controller. The first test watches
 * the open-session answer change once the dashboard's step has run, and the second follows a sale
 * from the cart to the order body. The fixture is built afresh for every test, so registrations
 * and request counts start over.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/caixa_registration.h"
#include "features/caixa/caixa_test_support.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/dashboard/controllers/dashboard_refresh_loop.h"
#include "features/employee/employee_registration.h"
#include "helper/get_di.h"
#include "interface/cash_register_gate.h"
#include "interface/cash_session_check.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

namespace CaixaRegistrationTest {

using namespace CaixaTestSupport;

// The cash register in the real wiring: one controller answers every feature that asks whether a
// session is open, the dashboard's loop refreshes it, and a sale names the signed-in employee.
class TestCaixaRegistration : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Shared with the installed double, so a test can change what it serves after installation.
    std::shared_ptr<CaixaBackendDouble::State> _state;

private Q_SLOTS:
    // When the check here fails, QtTest skips the test function.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
    }
    void cleanup() {
        // Outstanding work must finish while the fixture that serves it still exists.
        QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    void oneControllerAnswersTheGateAndTheDashboard() {
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _state = CaixaBackendDouble::install(_wiring->backend());
        registerAuth();
        registerCaixa();
        Get::createStartObjects();
        CaixaController& caixa = Get::find<CaixaController>();
        // The cast converts to the interface before the addresses are compared, since a base part
        // may sit at another address than the whole object.
        QCOMPARE(static_cast<CashRegisterGate*>(&caixa), Get::tryFind<CashRegisterGate>());
        QCOMPARE(static_cast<CashSessionCheck*>(&caixa), Get::tryFind<CashSessionCheck>());
        QVERIFY(Get::tryFind<CaixaReportController>());
        // No session has been pushed to the double yet, so the gate must start closed.
        QVERIFY(!Get::find<CashRegisterGate>().hasOpenSession());

        // The register was opened on another PC: the dashboard's step finds it.
        _state->sessions.push_back(Json{{"id", 4}, {"status", "open"}});
        const RefreshOperation step = DashboardRefreshLoop::fromContainer(RefreshStep::caixa);
        QVERIFY(step);
        QVERIFY(awaitTask(ended(step(false))));
        QVERIFY(Get::find<CashRegisterGate>().hasOpenSession());
        // One request in total: neither the registration nor the gate's two answers asked the back
        // end, only the step did.
        QCOMPARE(_wiring->backend().requestCount("/api/v1/vendor/caixa/ativo"), 1);
    }

    void aSaleByAnEmployeeNamesThemOnTheOrder() {
        _wiring->signIn(QStringLiteral("token-do-joao"), QStringLiteral("vendor_employee"));
        _wiring->store().setString(AppConstants::employeeEmailKey, "joao@loja.com");
        _wiring->store().setInt(AppConstants::employeeRestaurantIdKey, 12);
        // Maria's colleague Ana comes first in the list on purpose: employee 31 is found by the
        // stored e-mail, while taking the first row would give 30.
        _wiring->backend().respond(
            "GET", AppConstants::employeeListUri,
            ScriptedResponse::json(200, Json::array({{{"id", 30}, {"email", "ana@loja.com"}},
                                                     {{"id", 31}, {"email", "joao@loja.com"}}})));
        _state = CaixaBackendDouble::install(_wiring->backend());
        registerAuth();
        registerEmployee();
        registerCaixa();
        auto orders = std::make_shared<RecordingOrderTaking>();
        // Put in the container before the start objects are made, so that the sale's body is
        // recorded and can be read below.
        Get::put<CaixaOrderTaking>(orders);
        Get::createStartObjects();
        CaixaController& caixa = Get::find<CaixaController>();
        QVERIFY(awaitTask(caixa.abrirCaixa(50)));
        QCOMPARE(_wiring->backend().requestsTo("/api/v1/vendor/caixa/abrir").at(0).json(),
                 (Json{{"fundo_inicial", 50.0}, {"restaurant_id", 12}}));
        // The 6 counts as the amount of the whole line: 10 paid less 6 leaves the change of 4
        // checked below, whereas 3 times 6 would be 18, more than was paid.
        caixa.adicionarAoCarrinho("Suco", 3, 6);
        caixa.setValorPagamento("dinheiro", 10);
        QVERIFY(awaitTask(caixa.registrarVenda()));
        QCOMPARE(orders->bodies.size(), 1);
        QCOMPARE(orders->bodies.at(0)["restaurant_id"], Json(12));
        QCOMPARE(orders->bodies.at(0)["employee_id"], Json(31));
        QCOMPARE(orders->bodies.at(0)["troco"].get<double>(), 4.0);
    }
};

}  // namespace CaixaRegistrationTest

// Runs without a GUI application, so no widget can be created in these tests.
QTEST_GUILESS_MAIN(CaixaRegistrationTest::TestCaixaRegistration)
#include "tst_caixa_registration.moc"
