/*
 * Checks that the cash and expense registrations work together in the real wiring. Both tests
 * build a WiringFixture, run the registration functions and then resolve classes through Get. One
 * finds a single report controller dated by the clock; the other finds that the older repository's
 * operations end in UnimplementedError without a request. The clock is shared by the whole
 * process, so it is put back after each test.
 */
#include <QtTest>

#include "features/caixa/caixa_registration.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/controllers/expense_controller.h"
#include "features/expense/domain/repositories/expense_repository_interface.h"
#include "features/expense/domain/services/expense_service_interface.h"
#include "features/expense/expense_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/clock.h"
#include "util/json.h"

namespace ExpenseRegistrationTest {

// The expense report in the real wiring, with the older expense feature's classes that stay
// registered and serve nothing.
class TestExpenseRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::reset(); }

    void theReportIsMadeOnItsFirstLookupOverTheCashReports() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        // Fixed before anything is created, so the controller cannot pick up today's date and the
        // literal compared below holds.
        Clock::set(QDateTime(QDate(2025, 6, 30), QTime(18, 0)));
        registerCaixa();
        registerExpense();
        Get::createStartObjects();
        QVERIFY(Get::tryFind<ExpenseRepositoryInterface>());
        QVERIFY(Get::tryFind<ExpenseServiceInterface>());
        QVERIFY(Get::tryFind<ExpenseController>());
        DespesaReportController& report = Get::find<DespesaReportController>();
        // Comparing addresses, not values, shows that a second lookup returns the same object.
        QCOMPARE(&Get::find<DespesaReportController>(), &report);
        QCOMPARE(report.dateToStr(), QStringLiteral("2025-06-30"));
        QVERIFY(wiring.settle());
    }

    void theOlderRepositoryServesNoOperation_data() {
        QTest::addColumn<int>("operation");
        QTest::newRow("add") << 0;
        QTest::newRow("delete") << 1;
        QTest::newRow("get") << 2;
        QTest::newRow("getList") << 3;
        QTest::newRow("update") << 4;
    }
    void theOlderRepositoryServesNoOperation() {
        QFETCH(int, operation);
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        registerExpense();
        ExpenseRepositoryInterface& repository = Get::find<ExpenseRepositoryInterface>();
        // Not a coroutine itself: it hands on the chosen operation's task. Both the call and the
        // wait sit inside the macro below, so a throw from either is caught there.
        const auto run = [&repository, operation]() -> QCoro::Task<Json> {
            switch (operation) {
            case 0: return repository.add(Json::object());
            case 1: return repository.deleteItem(1);
            case 2: return repository.get(QStringLiteral("1"));
            case 3: return repository.getList();
            // Row 4, "update", arrives here; as the default it also gives the lambda a return on
            // every path.
            default: return repository.update(Json::object());
            }
        };
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(run()));
        QCOMPARE(wiring.backend().requestCount(), 0);
    }
};

}  // namespace ExpenseRegistrationTest

QTEST_GUILESS_MAIN(ExpenseRegistrationTest::TestExpenseRegistration)
#include "tst_expense_registration.moc"
