#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "api/api_client.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "helper/app_lifecycle.h"
#include "support/api_fixture.h"
#include "support/double_control.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/manual_debounce_timer.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace PrintQueueDoubleTest {

namespace {

// A minute for each poll: the double is a program of its own, and on a loaded machine its first
// answers come slowly.
constexpr int pollMs = 60'000;

// One PC of the restaurant on the shared queue, its printing recorded.
struct Pc {
    Pc(const QString& baseUrl, const QString& device) {
        store = std::make_unique<PreferencesStore>(dir.path() + QStringLiteral("/settings.ini"));
        secrets.values.insert(AppConstants::tokenKey, QStringLiteral("token-da-maria"));
        client = std::make_unique<ApiClient>(baseUrl, *store, &secrets, ApiFixture::fastOptions());
        repository = std::make_unique<PrintJobRepository>(*client);
        PrintJobController::Deps deps;
        deps.deviceUuid = [device] { return device; };
        deps.jobTimer = std::make_unique<ManualDebounceTimer>();
        deps.requestTimer = std::make_unique<ManualDebounceTimer>();
        jobs = std::make_unique<PrintJobController>(*repository, lifecycle, std::move(deps));
        jobs->setClaimedJobHandler([this](PrintJobModel job) -> QCoro::Task<bool> {
            printed.append(job.id);
            co_return true;
        });
    }
    void poll() { awaitTask(jobs->pollAndPrint(), pollMs); }

    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> store;
    FakeSecretStore secrets;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<PrintJobRepository> repository;
    AppLifecycle lifecycle;
    std::unique_ptr<PrintJobController> jobs;
    QList<qint64> printed;
};

// The job of that id as the double holds it; null when there is none.
Json jobIn(DoubleControl& platform, qint64 id) {
    for (const Json& job : platform.state(QStringLiteral("print_queue/jobs")))
        if (job.value("id", qint64(0)) == id) return job;
    return Json();
}

}  // namespace

// The double's shared queue with two PCs: a job claimed by a PC that never printed it is
// offered again to that PC alone, and printed once.
class TestPrintQueueDouble : public QObject {
    Q_OBJECT

    DoubleProgram _double;
    std::unique_ptr<DoubleControl> _platform;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _platform = std::make_unique<DoubleControl>(_double.baseUrl());
    }
    void cleanupTestCase() {
        _platform.reset();
        _double.stop();
    }

    void aJobItsHolderNeverPrintedIsPrintedByItAlone_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("answersLost");
        // Both answers to the counter's claim lost: the double granted it, the counter never knew.
        QTest::newRow("claim's answers lost") << qint64(7001) << true;
        // The counter was closed once its claim was granted, before it printed.
        QTest::newRow("closed after its claim") << qint64(7002) << false;
    }
    void aJobItsHolderNeverPrintedIsPrintedByItAlone() {
        QFETCH(qint64, id);
        QFETCH(bool, answersLost);
        Pc counter(_double.baseUrl(), QStringLiteral("pc-caixa"));
        Pc bar(_double.baseUrl(), QStringLiteral("pc-bar"));
        QVERIFY(_platform->addToState(QStringLiteral("print_queue/jobs"),
                                      Json::array({Json{{"id", id},
                                                        {"job_type", "order"},
                                                        {"status", "pending"},
                                                        {"order_id", 100},
                                                        {"creator_name", "Plataforma"}}})));
        if (answersLost) {
            QVERIFY(_platform->setFaults(Json{{"lose_every_nth_write", 1}}));
            counter.poll();
            QVERIFY(_platform->setFaults(Json{{"lose_every_nth_write", 0}}));
        } else {
            const Json granted =
                _platform->post(QStringLiteral("/api/v1/vendor/print-jobs/%1/claim").arg(id),
                                Json{{"device_uuid", "pc-caixa"}});
            QCOMPARE(granted.value("claimed", false), true);
        }
        QVERIFY(counter.printed.isEmpty());
        QCOMPARE(jobIn(*_platform, id).value("status", std::string()), "claimed");
        // The other PC is never offered it, nor granted it.
        bar.poll();
        QVERIFY(!bar.printed.contains(id));
        counter.poll();
        QCOMPARE(counter.printed, QList<qint64>{id});
        const Json done = jobIn(*_platform, id);
        QCOMPARE(done.value("status", std::string()), "done");
        QCOMPARE(done.value("claimed_by", std::string()), "pc-caixa");
        // Done, it is offered to neither again.
        counter.poll();
        bar.poll();
        QCOMPARE(counter.printed, QList<qint64>{id});
        QVERIFY(!bar.printed.contains(id));
    }
};

}  // namespace PrintQueueDoubleTest

QTEST_GUILESS_MAIN(PrintQueueDoubleTest::TestPrintQueueDouble)
#include "tst_print_queue_double.moc"
