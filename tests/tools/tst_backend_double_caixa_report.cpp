/*
 * Reads the standalone double's cash register history through the program's own
 * CaixaReportRepository and checks that it is full and consistent. The double starts once, a
 * client signed with a test token is pointed at its address, and both cases share that client. One
 * case compares the movement count of the period with the counts of the separate kinds; the other
 * follows a delivery from the report to its order through OrderRepository. Neither case changes
 * data, so neither needs the other to have run first.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/order/domain/repositories/order_repository.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleCaixaReportTest {

namespace {

// A minute for each answer: the double is a program of its own, and on a loaded machine its
// first answers come slowly.
constexpr int answerMs = 60'000;

// Counts back from the machine's current date, so 14 gives the day two weeks ago and 0 gives
// today. The C locale keeps the digits plain whatever language the machine is set to.
QString daysBack(int days) {
    return QLocale::c().toString(QDate::currentDate().addDays(-days), QStringLiteral("yyyy-MM-dd"));
}

// The widest question these cases ask. Its six kinds must stay the same as those in the loop of
// the first case, because the sum there is compared with the total this filter gives.
CaixaReportFilters lastTwoWeeks() {
    CaixaReportFilters filters;
    filters.from = daysBack(14);
    filters.to = daysBack(0);
    filters.tipos = {"mesa", "delivery", "pdv", "retirada", "suprimento", "sangria"};
    filters.login = {"guest", "logged", "app"};
    filters.retiradaTipo = {"comer", "levar"};
    filters.paymentMethods = {"dinheiro", "pix", "credito", "debito", "crediario"};
    return filters;
}

}  // namespace

// The standalone double's cash register history as the period report reads it: two weeks of
// closed shifts with the orders their deliveries and take-aways belong to.
class TestBackendDoubleCaixaReport : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgram _double;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    // Built from the store and the secrets above it, so it is declared after them and destroyed
    // before them.
    std::unique_ptr<ApiClient> _client;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _store = std::make_unique<PreferencesStore>(_dir.path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        _secrets->values.insert(AppConstants::tokenKey, "token-do-teste");
        _client = std::make_unique<ApiClient>(_double.baseUrl(), *_store, _secrets.get(),
                                              ApiFixture::fastOptions());
    }
    void cleanupTestCase() {
        // The client goes first, while the program it speaks to is still running.
        _client.reset();
        _double.stop();
    }

    // Thousands of movements over the shifts, paged by twenty, each kind narrowing the count.
    void thePeriodHoldsTheShiftsMovements() {
        CaixaReportRepository report(*_client);
        const std::optional<CaixaReportResponse> all =
            awaitTask(report.getTransacoesPeriodo(lastTwoWeeks(), 1), answerMs);
        // Both levels are checked before anything is dereferenced: a failed QVERIFY leaves the
        // case at once, so the lines below can rely on a value being there.
        QVERIFY(all && all->totalSize);
        QVERIFY(*all->totalSize >= 2000);
        QVERIFY(all->transacoes);
        // With at least 2000 movements in the period, the first page has to be a full one.
        QCOMPARE(all->transacoes->size(), CaixaReportRepository::pageSize);
        QVERIFY(all->totalVendas.value_or(0) > 0);
        QVERIFY(all->totalEntradas.value_or(0) > 0);
        QVERIFY(all->totalSaidas.value_or(0) > 0);

        // Adds up the six separate counts. The sum equals the total only if each movement falls
        // under exactly one kind: one counted under two kinds would push it above, one under none
        // would leave it below.
        qint64 byKind = 0;
        for (const char* kind : {"mesa", "delivery", "pdv", "retirada", "suprimento", "sangria"}) {
            CaixaReportFilters one = lastTwoWeeks();
            // Only the kind is narrowed; period, logins and payment methods stay as in the full
            // question, or the counts could not be compared.
            one.tipos = {kind};
            const std::optional<CaixaReportResponse> page =
                awaitTask(report.getTransacoesPeriodo(one, 1), answerMs);
            QVERIFY2(page && page->totalSize.value_or(0) > 0, kind);
            byKind += *page->totalSize;
        }
        QCOMPARE(byKind, *all->totalSize);

        // The shifts are asked for without the filters, so this count does not depend on the
        // period above.
        const QList<CaixaSessionModel> sessions = awaitTask(report.getSessoes(), answerMs);
        QVERIFY(sessions.size() >= 12);
    }

    // A delivery of the history names its customer through the order it carries.
    void aDeliveryOfTheHistoryHasItsOrder() {
        CaixaReportRepository report(*_client);
        CaixaReportFilters deliveries = lastTwoWeeks();
        deliveries.tipos = {"delivery"};
        const std::optional<CaixaReportResponse> page =
            awaitTask(report.getTransacoesPeriodo(deliveries, 1), answerMs);
        QVERIFY(page && page->transacoes && !page->transacoes->isEmpty());
        const CaixaTransacaoModel& sale = page->transacoes->first();
        // The order number is dereferenced further down, so a sale without one must end the case
        // here.
        QVERIFY(sale.orderId);
        QVERIFY(sale.descricao && sale.descricao->startsWith(QStringLiteral("Delivery #")));
        OrderRepository orders(*_client, AuthTokenStore(_secrets.get()));
        const std::optional<OrderModel> order =
            awaitTask(orders.getOrderWithId(*sale.orderId), answerMs);
        QVERIFY(order && order->deliveryAddress);
        // A blank inside the name stands for a first and a last name. A missing name becomes an
        // empty text and fails the check.
        QVERIFY(order->deliveryAddress->contactPersonName.value_or(QString()).contains(' '));
        QVERIFY(order->deliveryAddress->address.value_or(QString()).startsWith("Rua Augusta"));
    }
};

}  // namespace BackendDoubleCaixaReportTest

QTEST_GUILESS_MAIN(BackendDoubleCaixaReportTest::TestBackendDoubleCaixaReport)
#include "tst_backend_double_caixa_report.moc"
