/*
 * Drives AutoUpdateController through whole updates against a local HTTP double, with fakes for
 * the signature check and the process start, so no installer runs and the program's end is only
 * recorded. A case typically scripts the back end's answer, builds the controller with make(),
 * waits for the update through run() and then compares status, error text, recorded starts, exit
 * codes and log entries. init() leaves _controller empty, so the controller has to be made before
 * run(), and what the fakes should do has to be set before the update starts.
 */
#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "features/update/controllers/auto_update_controller.h"
#include "support/backend_double.h"
#include "support/fake_code_signature.h"
#include "support/fake_process_launcher.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace AutoUpdateControllerTest {

namespace {

const QString installerPath = QStringLiteral("/downloads/setup.exe");

}  // namespace

// Qt Test calls init() before and cleanup() after each case, and for a data-driven case around
// each row, so folder, back end, fakes and log are not shared between them.
class TestAutoUpdateController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BackendDouble> _backend;
    std::shared_ptr<FakeCodeSignature> _signature;
    std::shared_ptr<FakeProcessLauncher> _launcher;
    // Filled by the platform check case alone. cleanup() leaves it in place, but by then the
    // controller built on it is gone.
    std::unique_ptr<CodeSignature> _platformSignature;
    std::unique_ptr<AppLogger> _logger;
    std::unique_ptr<AutoUpdateController> _controller;
    // The codes handed to exitProgram. The test process goes on, so a case can still look at
    // everything after the program has "ended".
    QList<int> _exitCodes;
    // Handed out through a lambda that reads it when asked, so a case can change it after init().
    QString _appLog;

    QString tempFolder() const { return _dir->path() + "/tmp"; }
    // The path the controller has to work out by itself from folder and version. The separators
    // are native because the cases compare it as text with what the fakes recorded.
    QString target(const QString& version) const {
        return QDir::toNativeSeparators(tempFolder() + "/Quellix-Setup-" + version + ".exe");
    }

    // A stall the double never makes on a busy machine, unless a case asks for a short one.
    AutoUpdateController& make(int stallTimeoutMs = 30'000, int exitDelayMs = 30) {
        AutoUpdateOptions options;
        options.tempFolder = tempFolder();
        options.publisherName = QStringLiteral("Quellix Software");
        options.exitDelayMs = exitDelayMs;
        options.stallTimeoutMs = stallTimeoutMs;
        options.exitProgram = [this](int code) { _exitCodes.append(code); };
        options.appLogFilePath = [this] { return _appLog; };
        // A bare pointer: _logger keeps the ownership and must outlive the controller, which holds
        // because cleanup() drops the controller first.
        options.logger = _logger.get();
        _controller = std::make_unique<AutoUpdateController>(*_signature, *_launcher, options);
        return *_controller;
    }

    // The version is taken by value because the coroutine can outlive the caller's argument: in
    // startTask(update("2.4.0")) the temporary string is gone at the end of that statement, while
    // the download still runs.
    QCoro::Task<bool> update(QString version) {
        co_await _controller->downloadAndInstall(_backend->baseUrl() + installerPath, version);
        co_return true;
    }
    // Returns once the whole update is over, the exit delay included, which is why cases can read
    // _exitCodes right after it. The result is read from the controller.
    void run(const QString& version) { awaitTask(update(version)); }

    QList<LogEntry> errors() const {
        QList<LogEntry> out;
        for (const auto& e : _logger->memoryLogs())
            if (e.level == LogLevel::error) out.append(e);
        return out;
    }

    // For a failure that is the first one of its case: the log must hold exactly one error entry.
    // A failed comparison leaves only this helper, so the case goes on, though it is counted as
    // failed.
    void expectFailure(const QString& text) {
        QCOMPARE(_controller->status(), AutoUpdateStatus::error);
        QCOMPARE(_controller->errorMessage(), std::optional<QString>(text));
        QVERIFY(_exitCodes.isEmpty());
        const auto logged = errors();
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged[0].category, LogCategory::update);
        QCOMPARE(logged[0].message, QStringLiteral("Falha na atualização automática"));
        // Only the start of the detail is fixed; more may follow the text shown to the user.
        QVERIFY(logged[0].detail && logged[0].detail->startsWith(text));
    }

private Q_SLOTS:
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(tempFolder()));
        QVERIFY(QDir().mkpath(_dir->path() + "/logs"));
        // Only the folder is created, not this file. The path matters for its folder, where the
        // installer's own log is expected.
        _appLog = _dir->path() + "/logs/app_2030-01-02.log";
        _backend = std::make_unique<BackendDouble>();
        QVERIFY(_backend->listen());
        _signature = std::make_shared<FakeCodeSignature>();
        _launcher = std::make_shared<FakeProcessLauncher>();
        _logger = std::make_unique<AppLogger>();
        _exitCodes.clear();
        // Fixes the time stamp in the installer log's name: 13:04:05 on 2 January 2030 gives
        // installer_20300102_130405.log.
        Clock::set(QDateTime(QDate(2030, 1, 2), QTime(13, 4, 5)));
    }
    void cleanup() {
        // First, because it works with the back end, the folder, the fakes and the logger. The
        // clock is set back last so that the fixed time does not reach another case.
        _controller.reset();
        _backend.reset();
        _dir.reset();
        Clock::reset();
    }

    void aVerifiedInstallerIsStartedSilentlyAndTheProgramEnds() {
        // 64 * 1024 is the 65536 bytes that the log line on the finished download must name.
        const QByteArray installer(64 * 1024, 'x');
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, installer, "application/octet-stream"));
        make();
        QCOMPARE(_controller->status(), AutoUpdateStatus::idle);
        run("2.4.0");

        QCOMPARE(_signature->checkedFiles, QStringList{target("2.4.0")});
        QCOMPARE(_signature->publishers, QStringList{"Quellix Software"});
        QCOMPARE(_controller->status(), AutoUpdateStatus::installing);
        QCOMPARE(_controller->errorMessage(), std::nullopt);
        QCOMPARE(_controller->progress(), 1.0);
        QFile file(target("2.4.0"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installer);

        const QString installerLog =
            QDir::toNativeSeparators(_dir->path() + "/logs/installer_20300102_130405.log");
        QCOMPARE(_launcher->starts.size(), 1);
        QCOMPARE(_launcher->starts[0].program, target("2.4.0"));
        QCOMPARE(
            _launcher->starts[0].arguments,
            (QStringList{"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS",
                         "/RESTARTAPPLICATIONS", "/LOG=" + installerLog}));
        QCOMPARE(_exitCodes, QList<int>{0});

        // The download went out without the REST client's headers.
        const RecordedRequest request = _backend->requestsTo(installerPath).first();
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("X-localization"));

        // Compares the complete log in order, so an additional or missing entry fails the case
        // too. An entry without detail shows as "-".
        QStringList lines;
        for (const auto& e : _logger->memoryLogs()) {
            QCOMPARE(e.category, LogCategory::update);
            lines << e.message + " | " + e.detail.value_or("-");
        }
        const QString url = _backend->baseUrl() + installerPath;
        QCOMPARE(
            lines,
            (QStringList{"Iniciando atualização automática | versão: 2.4.0 | url: " + url,
                         "Download concluído | " + target("2.4.0") + " (65536 bytes)",
                         "Executando instalador silencioso | " + target("2.4.0") +
                             " /VERYSILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS "
                             "/RESTARTAPPLICATIONS /LOG=" +
                             installerLog,
                         "Instalador iniciado — encerrando o app para liberar os arquivos | -"}));
    }

    void theProgramEndsOnlyAfterTheDelay() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ-body", "application/octet-stream"));
        make(30'000, /*exitDelayMs=*/400);
        // Started with the installer, before the delay: it falls due first, and then the
        // program still runs (the delay's timer may fire a twentieth early, at 380 ms).
        std::optional<WhenDue> withinTheDelay;
        _launcher->onStart = [&] {
            // 360 ms stays 20 ms below the earliest moment the 400 ms timer may fire.
            withinTheDelay.emplace(360, [this] { return _exitCodes.isEmpty(); });
        };
        auto started = startTask(update("2.4.0"));
        QVERIFY(started.wait());
        QCOMPARE(_exitCodes, QList<int>{0});
        // Empty if the launcher was never called; stopping here keeps the next lines from reading
        // an empty optional.
        QVERIFY(withinTheDelay);
        QVERIFY(withinTheDelay->wait());
        QVERIFY2(withinTheDelay->held(), "the program ended before the delay");
    }

    void anHttpErrorStatusFailsAndStartsNothing() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::json(404, {{"message", "not found"}}));
        make();
        run("2.4.0");
        expectFailure("Download falhou com status HTTP 404");
        QVERIFY(_launcher->starts.isEmpty());
        // The status is judged before the file is: no signature check takes place, and no file is
        // left under the target name.
        QVERIFY(_signature->checkedFiles.isEmpty());
        QVERIFY(!QFile::exists(target("2.4.0")));
    }

    void anInstallerBehindARedirectIsDownloaded() {
        _backend->respond(
            "GET", "/latest/setup.exe",
            ScriptedResponse::empty(302).withHeader("Location", installerPath.toUtf8()));
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ-behind", "application/octet-stream"));
        make();
        // Bypasses update(), which has the direct address built in. The Location header carries
        // only a path, so it has to be resolved against the first address, and the file is still
        // named after the version.
        awaitTask(
            _controller->downloadAndInstall(_backend->baseUrl() + "/latest/setup.exe", "2.4.0"));
        QCOMPARE(_controller->status(), AutoUpdateStatus::installing);
        QCOMPARE(_launcher->starts.size(), 1);
        QFile file(target("2.4.0"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("MZ-behind"));
    }

    void anEmptyFileFailsAndStartsNothing() {
        _backend->respond("GET", installerPath, ScriptedResponse::empty(200));
        make();
        run("2.4.0");
        // A 200 status alone is not enough: the size is checked before the signature, so the
        // verifier is never asked about an empty file.
        expectFailure("Arquivo baixado está vazio");
        QVERIFY(_launcher->starts.isEmpty());
        QVERIFY(_signature->checkedFiles.isEmpty());
    }

    void anUnverifiedFileIsNeverStarted() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ unsigned", "application/octet-stream"));
        // The download itself succeeds; the refusal comes from the verifier alone.
        _signature->trusted = false;
        make();
        run("2.4.0");
        expectFailure(AutoUpdateController::invalidSignatureText);
        QVERIFY(_launcher->starts.isEmpty());
        QCOMPARE(_signature->checkedFiles.size(), 1);
        // The file stays where it was downloaded.
        QVERIFY(QFile::exists(target("2.4.0")));
    }

    void thePlatformCheckRefusesAnUnsignedDownload() {
        // The platform's own verifier: whatever it finds (or lacks), an unsigned file never runs.
        _signature = std::shared_ptr<FakeCodeSignature>();
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ unsigned", "application/octet-stream"));
        // Built by hand because make() dereferences _signature, which is null in this case.
        // Publisher, exit delay and stall time keep their defaults.
        AutoUpdateOptions options;
        options.tempFolder = tempFolder();
        options.exitProgram = [this](int code) { _exitCodes.append(code); };
        options.appLogFilePath = [this] { return _appLog; };
        options.logger = _logger.get();
        _platformSignature = CodeSignature::createDefault();
        _controller =
            std::make_unique<AutoUpdateController>(*_platformSignature, *_launcher, options);
        run("2.4.0");
        expectFailure(AutoUpdateController::invalidSignatureText);
        QVERIFY(_launcher->starts.isEmpty());
    }

    void withoutALengthTheProgressStaysAtZero() {
        // Large enough to arrive in many pieces.
        ScriptedResponse answer =
            ScriptedResponse::text(200, QByteArray(4'000'000, 'y'), "application/octet-stream");
        // The body ends when the connection closes and no length is announced, so there is no
        // total to measure the progress against.
        answer.closeDelimited = true;
        _backend->respond("GET", installerPath, answer);
        make();
        QList<double> seen;
        connect(_controller.get(), &Controller::changed, this,
                [&] { seen.append(_controller->progress()); });
        run("2.4.0");
        QCOMPARE(_controller->status(), AutoUpdateStatus::installing);
        // Without this the loop below would pass on an empty list.
        QVERIFY(!seen.isEmpty());
        for (double p : seen) QCOMPARE(p, 0.0);
        // The full size shows that the whole file arrived even though the progress never moved.
        QCOMPARE(QFileInfo(target("2.4.0")).size(), 4'000'000);
    }

    void withALengthTheProgressRisesToOne() {
        ScriptedResponse answer =
            ScriptedResponse::text(200, QByteArray(4'000'000, 'z'), "application/octet-stream");
        // In pieces with pauses, as a slow link delivers it: the client then sees part of it
        // before the rest, however the machine schedules the network.
        answer.chunkBytes = 1'000'000;
        // Four pieces of 1,000,000 bytes with 60 ms between them leave time for changes at a part
        // of the total, such as a quarter.
        answer.chunkPauseMs = 60;
        _backend->respond("GET", installerPath, answer);
        make();
        QList<double> seen;
        connect(_controller.get(), &Controller::changed, this,
                [&] { seen.append(_controller->progress()); });
        run("2.4.0");
        // Equal neighbours are allowed, since a change may be signalled without new progress; only
        // a step back fails.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; }));
        QCOMPARE(_controller->progress(), 1.0);
    }

    // Supplies the rows for the case of the same name without "_data". Each row is a version that
    // would leave the temp folder, name a drive, or give a blank or empty part in the file name.
    void aVersionThatIsNoSafeFileNameFailsBeforeAnyDownload_data() {
        QTest::addColumn<QString>("version");
        QTest::newRow("parent folder") << "../../evil";
        QTest::newRow("backslash") << "..\\evil";
        QTest::newRow("drive") << "C:evil";
        QTest::newRow("blank") << "2.4 0";
        QTest::newRow("empty") << "";
    }
    void aVersionThatIsNoSafeFileNameFailsBeforeAnyDownload() {
        QFETCH(QString, version);
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ", "application/octet-stream"));
        make();
        run(version);
        QCOMPARE(_controller->status(), AutoUpdateStatus::error);
        QVERIFY(_controller->errorMessage());
        // Counts requests to any path: the version is refused before the network is touched.
        QCOMPARE(_backend->requestCount(), 0);
        QVERIFY(_launcher->starts.isEmpty());
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files), QStringList());
    }

    void anApplicationLogWithoutFileFailsBeforeStarting() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ", "application/octet-stream"));
        // Holds no folder in which the installer's log could be placed, and the /LOG= argument is
        // derived from this path.
        _appLog = QStringLiteral("N/A");
        make();
        run("2.4.0");
        QCOMPARE(_controller->status(), AutoUpdateStatus::error);
        QVERIFY(_launcher->starts.isEmpty());
        QVERIFY(_exitCodes.isEmpty());
    }

    void anInstallerThatCannotBeStartedFails() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ", "application/octet-stream"));
        _launcher->canStart = false;
        make();
        run("2.4.0");
        expectFailure(QStringLiteral("Não foi possível iniciar o instalador"));
        // The attempt is recorded although it was refused. expectFailure() has already checked
        // that the program was not ended, so the user keeps a running program.
        QCOMPARE(_launcher->starts.size(), 1);
    }

    void aStalledDownloadFails() {
        // The server takes the request and sends nothing.
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ", "application/octet-stream").held());
        // Short, so that the case does not have to sit out the usual 30 seconds.
        make(/*stallTimeoutMs=*/200);
        // Held until the case ends: only the stall can end the download.
        run("2.4.0");
        QCOMPARE(_controller->status(), AutoUpdateStatus::error);
        QVERIFY(_launcher->starts.isEmpty());
    }

    void aNetworkFailureFails() {
        _backend->respond("GET", installerPath, ScriptedResponse::dropped());
        make();
        run("2.4.0");
        QCOMPARE(_controller->status(), AutoUpdateStatus::error);
        // The wording comes from the network failure, so only its presence is checked.
        QVERIFY(_controller->errorMessage());
        QVERIFY(_launcher->starts.isEmpty());
    }

    void afterAFailureItCanBeStartedAgain() {
        _backend->respondSequence(
            "GET", installerPath,
            {ScriptedResponse::json(500, {{"message", "x"}}),
             ScriptedResponse::text(200, "MZ-ok", "application/octet-stream")});
        make();
        run("2.4.0");
        // Has to stand before the second run, which replaces the status and clears the error
        // message.
        expectFailure("Download falhou com status HTTP 500");

        run("2.4.0");
        QCOMPARE(_controller->errorMessage(), std::nullopt);
        QCOMPARE(_controller->status(), AutoUpdateStatus::installing);
        QCOMPARE(_launcher->starts.size(), 1);
    }

    void aSecondCallWhileDownloadingDoesNothing() {
        _backend->respond("GET", installerPath,
                          ScriptedResponse::text(200, "MZ", "application/octet-stream").held());
        make();
        auto first = startTask(update("2.4.0"));
        // Makes sure the first download is under way at the server; otherwise the second call
        // might come too early to meet it.
        QVERIFY(_backend->waitForHeld(1));
        QCOMPARE(_controller->status(), AutoUpdateStatus::downloading);
        // Returns while the first answer is still held, so the second call neither waits for the
        // running download nor sends a request of its own.
        run("2.4.0");
        QCOMPARE(_backend->requestCount(installerPath), 1);
        // Lets the first update finish; the single start below then belongs to it alone.
        _backend->releaseHeld();
        QVERIFY(first.wait());
        QCOMPARE(_launcher->starts.size(), 1);
    }
};

}  // namespace AutoUpdateControllerTest

// Runs on a QCoreApplication: the network and the timers need its event loop, but no display is
// needed.
QTEST_GUILESS_MAIN(AutoUpdateControllerTest::TestAutoUpdateController)
#include "tst_auto_update_controller.moc"
