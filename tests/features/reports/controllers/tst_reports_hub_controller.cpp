/*
 * Checks two things the reports hub remembers: whether there are fiscal documents, and the order
 * in which a user keeps the reports. The fiscal check goes through the real repository and service
 * to a scripted back end, and the tests count requests to see when the hub asks again. The order
 * goes to the fixture's store under a key made from the profile id or the sign-in token. The hub
 * reads both through callbacks, so a test changes user by assigning the fixture's fields between
 * calls.
 */
#include <QtTest>

#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/domain/repositories/reports_order_repository.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

// Lets QTest carry the optional in a data column and QFETCH it back. It has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace ReportsHubControllerTest {

namespace {

const QString fiscalPath = AppConstants::fiscalReportUri;

// The hub is declared last and built in the constructor's body, once the services it uses exist,
// and it is destroyed before them. The callbacks capture this, so the fixture must not be copied
// or moved.
struct Fixture {
    explicit Fixture(ApiClientOptions options = ApiFixture::fastOptions())
        : api(options),
          fiscalRepository(api.client()),
          fiscal(fiscalRepository),
          orders(api.store()) {
        ReportsHubDeps deps;
        deps.fiscal = [this]() -> FiscalReportServiceInterface* { return &fiscal; };
        // Read at the time of the call, so a new profileId or token counts from the hub's next use
        // of it.
        deps.profileId = [this] { return profileId; };
        deps.userToken = [this] { return token; };
        deps.restrictedViewer = [] { return false; };
        hub = std::make_unique<ReportsHubController>(orders, std::move(deps));
    }

    void check() { awaitTask(ended(hub->checkFiscalDocs())); }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository fiscalRepository;
    FiscalReportService fiscal;
    ReportsOrderRepository orders;
    std::optional<qint64> profileId;
    QString token;
    std::unique_ptr<ReportsHubController> hub;
};

}  // namespace

class TestReportsHubController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::reset(); }

    // Only an answered check is kept for the process; without an answer the next opening of the
    // hub asks again.
    void theFiscalCheckIsKeptOnlyWhenAnswered_data() {
        // Three outcomes: true, false, and no value for a check that got no usable answer. A count
        // of 0 with a row in data still gives true, so the rows count as well as the summary.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<std::optional<bool>>("hasDocs");
        QTest::newRow("outgoing documents counted")
            << 200 << QByteArray(R"({"data":[{"id":1}],"resumo":{"qtd_saida":2}})") << false
            << std::optional<bool>(true);
        QTest::newRow("a count of 0 beside rows")
            << 200 << QByteArray(R"({"data":[{"id":1}],"resumo":{"qtd_saida":0}})") << false
            << std::optional<bool>(true);
        QTest::newRow("no documents")
            << 200 << QByteArray(R"({"data":[],"resumo":{"qtd_saida":0}})") << false
            << std::optional<bool>(false);
        QTest::newRow("refused") << 403 << QByteArray(R"({"errors":[{"message":"Proibido"}]})")
                                 << false << std::optional<bool>();
        QTest::newRow("an answer without rows")
            << 200 << QByteArray(R"({"data":"x"})") << false << std::optional<bool>();
        // The status and the empty body are not used here: dropped picks the other branch, and
        // Json::parse() is not run on the empty text.
        QTest::newRow("unreachable") << 0 << QByteArray() << true << std::optional<bool>();
    }
    void theFiscalCheckIsKeptOnlyWhenAnswered() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dropped);
        QFETCH(std::optional<bool>, hasDocs);
        // Fixes the date_to of the query at 2026-03-15. It has to come before the check, which
        // builds the query.
        Clock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", fiscalPath,
                                dropped ? ScriptedResponse::dropped()
                                        : ScriptedResponse::json(status, Json::parse(body)));
        QSignalSpy changed(f.hub.get(), &Controller::changed);
        f.check();
        QCOMPARE(f.hub->hasFiscalDocs(), hasDocs);
        // The hub announces a check once, whether it was answered or not. The signal may come
        // through the event loop, so the comparison is retried.
        QTRY_COMPARE(changed.size(), 1);
        const QList<RecordedRequest> asked = f.api.backend().requestsTo(fiscalPath);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(
            asked.first().query,
            QStringLiteral("date_from=2025-01-01&date_to=2026-03-15&tipo=saida&arquivada=all"));

        // The next opening.
        const int before = f.api.backend().requestCount(fiscalPath);
        f.check();
        // More requests are expected exactly when there is no value: after the 403 the count has
        // to grow, after true or false it has to stay.
        QCOMPARE(f.api.backend().requestCount(fiscalPath) > before, !hasDocs.has_value());
        QVERIFY(f.api.settle());
    }

    // A second opening while the first check runs sends nothing more.
    void aCheckUnderWayIsNotAskedTwice() {
        Fixture f(ApiFixture::heldAnswerOptions());
        QVERIFY(f.api.ready());
        ScriptedResponse held = ScriptedResponse::json(200, Json::parse(R"({"data":[]})"));
        held.hold = true;
        f.api.backend().respond("GET", fiscalPath, held);
        StartedTask<void> first(f.hub->checkFiscalDocs());
        QVERIFY(f.api.backend().waitForHeld(1, 60'000));
        // Returns while the first answer is still held, so it neither waits for that answer nor
        // sends a request of its own.
        f.check();
        QCOMPARE(f.api.backend().requestCount(fiscalPath), 1);
        f.api.backend().releaseHeld();
        QVERIFY(first.wait(60'000));
        // An empty data list without a summary is an answer too, so the result is false and not
        // missing.
        QCOMPARE(f.hub->hasFiscalDocs(), std::optional<bool>(false));
        QVERIFY(f.api.settle());
    }

    // The owner keeps his order under his profile's id across sign-ins; an employee, who has no
    // profile, under his sign-in token.
    void eachUserKeepsHisOwnOrder() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.profileId = 7;
        f.token = QStringLiteral("owner-token-1");
        // With both an id and a token present, the id decides the key.
        QCOMPARE(f.hub->orderKey(), QStringLiteral("reports_order_v1_u7"));
        f.hub->saveOrder({"food", "transactions"});
        QCOMPARE(f.api.store().getStringList(QStringLiteral("reports_order_v1_u7")),
                 std::optional<QStringList>(QStringList{"food", "transactions"}));

        f.profileId.reset();
        f.token = QStringLiteral("abc");
        // Without an id the key carries a number derived from the token. The number has to stay
        // the same for a given token, or an order saved earlier would no longer be found.
        QCOMPARE(f.hub->orderKey(), QStringLiteral("reports_order_v1_t756227931"));
        // Nothing is saved under this key yet, so the default order applies, which starts with
        // "transactions"; the owner's starts with "food".
        QCOMPARE(f.hub->storedOrder().first(), QStringLiteral("transactions"));
        f.hub->saveOrder({"print_jobs"});

        f.profileId = 7;
        f.token = QStringLiteral("owner-token-2");
        // The token has changed and an employee has saved in between, yet the owner's order is
        // back. The two saved reports come first and the others follow from "fiscal" on, up to 9,
        // so a short saved list hides no report.
        const QStringList owner = f.hub->storedOrder();
        QCOMPARE(owner.mid(0, 3), (QStringList{"food", "transactions", "fiscal"}));
        QCOMPARE(owner.size(), 9);

        f.profileId.reset();
        f.token = QStringLiteral("new-employee-token");
        QCOMPARE(f.hub->storedOrder().first(), QStringLiteral("transactions"));
        // With neither an id nor a token there is one common key.
        f.token.clear();
        QCOMPARE(f.hub->orderKey(), QStringLiteral("reports_order_v1_default"));
    }
};

}  // namespace ReportsHubControllerTest

QTEST_GUILESS_MAIN(ReportsHubControllerTest::TestReportsHubController)
#include "tst_reports_hub_controller.moc"
