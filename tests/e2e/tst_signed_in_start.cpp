#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include "app/app_wiring.h"
#include "e2e/e2e_helpers.h"
#include "features/dashboard/helpers/refresh_schedule.h"
#include "platform/secret_store.h"
#include "support/child_process.h"
#include "support/double_program.h"
#include "support/test_paths.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace SignedInStartTest {

namespace {

// Well longer than the client keeps a running-orders answer (2 s), so every run asks the double
// itself rather than reading the answer to the board's own load: on two busy cores that load comes
// up to a few seconds after the dashboard opens, and the first run one interval after it. And well
// longer than a run takes: the loop starts a run at each interval, whether the one before has
// ended or not, and on two cores shared with other builds a run of the sanitized program against
// the sanitized double took more than 5 s, so that two runs went on at once and their requests
// mixed.
constexpr int intervalMs = 10'000;
// Enough for the runs the check needs, with room for a slow start; the watch ends once they came.
constexpr int watchedMs = 200'000;

const QString ordersRequest = QStringLiteral("GET /api/v1/vendor/current-orders 200");
const QString orderDetailsRequest = QStringLiteral("GET /api/v1/vendor/order 200");
const QString profileRequest = QStringLiteral("GET /api/v1/vendor/profile 200");
const QString userPrinterRequest = QStringLiteral("GET /api/v1/vendor/user-printer 200");
const QString printPointsRequest = QStringLiteral("GET /api/v1/vendor/print-points 200");
const QString waiterNotesRequest = QStringLiteral("GET /api/v1/vendor/waiter-payment/pending 200");
const QString notificationsRequest = QStringLiteral("GET /api/v1/vendor/notifications 200");
const QString heartbeatRequest =
    QStringLiteral("PATCH /api/v1/vendor/device-sessions/{device}/heartbeat");

// The device's own id in a session path is the program's to choose.
QString withoutDeviceId(QString line) {
    static const QRegularExpression device(
        QStringLiteral("^(PATCH /api/v1/vendor/device-sessions/)[^/ ]+(/heartbeat)"));
    return line.replace(device, QStringLiteral("\\1{device}\\2"));
}

// What the double sees for a step of the owner's run, the first of the program or a later one:
// the heartbeat of a device the double does not know yet is refused with 404 and the session is
// registered instead. The steps whose owners the program does not have send nothing.
QStringList requestsOf(RefreshStep step, bool sessionRegistered) {
    switch (step) {
        case RefreshStep::currentOrders:
            return {ordersRequest};
        case RefreshStep::heartbeat:
            if (sessionRegistered) return {heartbeatRequest + QStringLiteral(" 200")};
            return {heartbeatRequest + QStringLiteral(" 404"),
                    QStringLiteral("POST /api/v1/vendor/device-sessions 201")};
        case RefreshStep::profile:
            return {profileRequest};
        case RefreshStep::printPoints:
            return {printPointsRequest};
        case RefreshStep::waiterPaymentNotes:
            return {waiterNotesRequest};
        case RefreshStep::notifications:
            return {notificationsRequest};
        default:
            return {};
    }
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Whether every line of `part` is in `whole`, as many times as it is in `part`.
bool isPartOf(QStringList part, QStringList whole) {
    for (const QString& line : part)
        if (!whole.removeOne(line)) return false;
    return true;
}

// An owner's bearer token, as the double issues it at a sign-in.
QString signInAsOwner(const QString& baseUrl) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/api/v1/auth/vendor/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.post(
        request, QByteArrayLiteral(R"({"email":"maria@example.com","password":"123456"})"));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(TestWaits::limitMs)) return {};
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const std::optional<Json> answer =
        json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    if (!answer || !answer->is_object() || !answer->contains("token")) return {};
    return QString::fromStdString((*answer)["token"].get<std::string>());
}

QProcessEnvironment signedInEnvironment(const QString& home, const QString& tmp,
                                        const QString& baseUrl) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* k : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                          "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "DISPLAY"})
        env.remove(QString::fromLatin1(k));
    env.insert("HOME", home);
    env.insert("TMPDIR", tmp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUELLIX_BASE_URL", baseUrl);
    return env;
}

}  // namespace

class TestSignedInStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(TestPaths::binDir() + "/quellix"), "the program is not built");
    }

    // An owner who signed in before starts the program: the splash takes the configuration and
    // the profile and opens the dashboard, whose loop then asks the double for exactly what its
    // schedule names, run after run, the first heartbeat's 404 included.
    void reachesTheDashboardAndRefreshesOnSchedule() {
        QTemporaryDir home, tmp, logs;
        const QString requestLog = logs.filePath(QStringLiteral("requests.txt"));
        DoubleProgram backend;
        backend.setRequestLog(requestLog);
        QVERIFY2(backend.start(), qPrintable(backend.error()));
        const QString token = signInAsOwner(backend.baseUrl());
        QVERIFY(!token.isEmpty());
        const qsizetype before = readLines(requestLog).size();

        const QString dataDir = home.path() + QStringLiteral("/.local/share/Quellix");
        QVERIFY(FileSecretStore(dataDir + QStringLiteral("/secrets.json"))
                    .write(AppConstants::tokenKey, token));
        PreferencesStore settings(dataDir + QStringLiteral("/settings.ini"));
        QVERIFY(settings.setString(AppConstants::userTypeKey, QStringLiteral("vendor")));
        QVERIFY(settings.setInt(AppWiring::dashboardRefreshIntervalKey, intervalMs));

        QProcess program;
        program.setProcessEnvironment(
            signedInEnvironment(home.path(), tmp.path(), backend.baseUrl()));
        program.setProcessChannelMode(QProcess::MergedChannels);
        ChildProcess::endsWithTest(program);
        program.start(TestPaths::binDir() + QStringLiteral("/quellix"), {});
        QVERIFY(program.waitForStarted(TestWaits::limitMs));
        // Until the board's opening load and more runs than the profile's period have begun (the
        // check below needs them), at most for the watch's time.
        QTRY_VERIFY_WITH_TIMEOUT(readLines(requestLog).mid(before).count(ordersRequest) >
                                     RefreshSchedule::profileAndPrintPointsEvery + 1,
                                 watchedMs);
        const bool stillRunning = program.state() == QProcess::Running;
        const QStringList seen = readLines(requestLog).mid(before);
        // The web engine runs only when a page opens, the sounds and spreadsheets load when first
        // used: at the dashboard they take no memory.
        const bool mapsRead =
            QFile(QStringLiteral("/proc/%1/maps").arg(program.processId())).exists();
        const QStringList lateMapped =
            mappedLibraries(program.processId(), librariesLoadedOnFirstUse);
        program.terminate();
        if (!program.waitForFinished(TestWaits::limitMs)) program.kill();
        program.waitForFinished(TestWaits::limitMs);
        QVERIFY2(stillRunning, program.readAll().constData());
        QVERIFY(mapsRead);
        QVERIFY2(lateMapped.isEmpty(), qPrintable(lateMapped.join('\n')));

        QStringList lines;
        // The orders' owner looks up a take-away order it has not seen for its address, as many
        // as the board needs, at any time: not part of the schedule.
        for (const QString& line : seen)
            if (line != orderDetailsRequest) lines.append(withoutDeviceId(line));
        // The printer controller, made at the start, loads the user's printer and the print
        // points once before the window shows: not part of the schedule.
        lines.removeOne(userPrinterRequest);
        lines.removeOne(printPointsRequest);
        // The print templates' store syncs once at the start beside the printer, and the fiscal
        // settings load for the restaurant last signed in here: neither is on the schedule.
        lines.removeOne(QStringLiteral("GET /api/v1/vendor/print-templates 200"));
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/fiscal-settings 200"));
        // The table floor loads from the splash and as the dashboard opens without being waited
        // for, and its document may come from the client's 2-second copy; each load also asks for
        // the waiters' outstanding payments: neither reaches the double on a fixed schedule.
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/table-settings 200"));
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/waiter-payment/outstanding 200"));
        // The cash-register session is checked as the dashboard opens and with the tables, and its
        // answer too may come from the client's 2-second copy.
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/caixa/ativo 200"));
        // The shared print-job queue polls from the printer controller's start on its own rhythm,
        // and this device's print-target links load at once and on their own 12-second timer:
        // none of them is on the dashboard's schedule.
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/print-jobs/pending 200"));
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/print-targets/connected-to-device 200"));
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/print-targets/pending-for-device 200"));
        // The PIX settings load once at the start and again in the loop's PIX step, which runs
        // on its own interval: the payment tests follow them.
        lines.removeAll(QStringLiteral("GET /api/v1/vendor/pix-config 200"));
        // The splash: the configuration, then the owner's profile before it routes.
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join('\n')));
        QCOMPARE(lines.mid(0, 2),
                 QStringList({QStringLiteral("GET /api/v1/config 200"), profileRequest}));

        // The order board on the dashboard's home page loads the owner's profile, the running
        // orders and the notification feed once as it opens; its profile request may share the
        // splash's while that is still in flight. Then the loop's runs, each beginning with its
        // orders request; within a run the heartbeat goes on beside the awaited steps, so only the
        // run's set of requests is fixed.
        QStringList beforeOrders;
        QList<QStringList> runs;
        for (const QString& line : lines.mid(2)) {
            if (line == ordersRequest) runs.append(QStringList());
            if (runs.isEmpty())
                beforeOrders.append(line);
            else
                runs.last().append(line);
        }
        QVERIFY2(!runs.isEmpty(), qPrintable(lines.join('\n')));
        const QStringList opening = sorted(beforeOrders + runs.takeFirst());
        QVERIFY2(opening == sorted({profileRequest, ordersRequest, notificationsRequest}) ||
                     opening == sorted({ordersRequest, notificationsRequest}),
                 qPrintable("the board's opening:\n" + opening.join('\n')));
        // The dashboard opens about a second after the start, so the watch covers at least the
        // runs up to the second one with the profile (run 8).
        QVERIFY2(runs.size() > RefreshSchedule::profileAndPrintPointsEvery,
                 qPrintable(lines.join('\n')));
        for (qsizetype run = 0; run < runs.size(); ++run) {
            // The orders' owner looks up a take-away order it has not seen for its address: part
            // of the orders step, as many as the board needs.
            runs[run].removeAll(orderDetailsRequest);
            QStringList expected;
            for (RefreshStep step : RefreshSchedule::stepsOf(run, false, QString()))
                expected += requestsOf(step, run > 0);
            const QString context = QStringLiteral("run %1:\n").arg(run) + runs[run].join('\n');
            // The watch may end in the middle of the last run.
            if (run == runs.size() - 1)
                QVERIFY2(isPartOf(runs[run], expected), qPrintable(context));
            else
                QVERIFY2(sorted(runs[run]) == sorted(expected), qPrintable(context));
        }
    }
};

}  // namespace SignedInStartTest

QTEST_GUILESS_MAIN(SignedInStartTest::TestSignedInStart)
#include "tst_signed_in_start.moc"
