#include "features/print_job/controllers/print_job_controller.h"

#include <utility>

#include "features/print_job/domain/repositories/print_job_repository.h"
#include "helper/app_lifecycle.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/debounce_timer.h"

namespace {

const std::string resumeCallbackName = "_onAppResumed";
const QString printFailedCode = QStringLiteral("print_failed");
const QString printFailedMessage = QStringLiteral("Falha ao imprimir (ver log do dispositivo).");
const QString exceptionCode = QStringLiteral("exception");
// A result is sent again at this many polls at most: a back end that keeps refusing it is not
// asked for good.
constexpr int maxReportAttempts = 20;

// An error answer (the back end out for a while; the failure reported already, its status gone)
// says the result was not taken. A lost answer may have been: the job is then left as it stands,
// never reported twice.
bool notTaken(const std::optional<int>& status) {
    return !status || *status >= 500;
}

}  // namespace

PrintJobController::PrintJobController(PrintJobRepository& repository, AppLifecycle& lifecycle,
                                       Deps deps, PrintJobPollingOptions options, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _lifecycle(lifecycle),
      _deps(std::move(deps)),
      _options(options),
      _fastPollUntil(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) {}

PrintJobController::~PrintJobController() {
    stopPolling();
}

void PrintJobController::startPolling() {
    stopPolling();
    _active = true;
    if (!_resumeRegistered) {
        _lifecycle.addOnResume(this, resumeCallbackName, [this] { onAppResumed(); });
        _resumeRegistered = true;
    }
    scheduleNextJobPoll(_options.firstPollMs);
    _deps.requestTimer->restart(_options.requestRefreshMs, [this] { onRequestTimer(); });
    runDetached(pollConnectedAccounts(), QStringLiteral("contas conectadas"));
}

void PrintJobController::stopPolling() {
    _active = false;
    _deps.jobTimer->cancel();
    _deps.requestTimer->cancel();
    if (_resumeRegistered) {
        _lifecycle.removeOnResume(this, resumeCallbackName);
        _resumeRegistered = false;
    }
}

void PrintJobController::onClose() {
    stopPolling();
}

QString PrintJobController::deviceUuid() const {
    return _deps.deviceUuid ? _deps.deviceUuid() : QString();
}

void PrintJobController::scheduleNextJobPoll(int delayMs) {
    if (!_active) return;
    _deps.jobTimer->restart(delayMs, [this] { onJobTimer(); });
}

void PrintJobController::onJobTimer() {
    if (!_active) return;
    runDetached(runJobTimer(), QStringLiteral("fila de impressão"));
}

QCoro::Task<> PrintJobController::runJobTimer() {
    if (!_lifecycle.isForeground()) {
        scheduleNextJobPoll(_options.backgroundCheckMs);
        co_return;
    }
    try {
        if (co_await pollAndPrint()) _fastPollUntil = Clock::now().addMSecs(_options.fastWindowMs);
    } catch (const std::exception&) {
        // An unreadable list or a failed request: the next poll asks again.
    }
    scheduleNextJobPoll(Clock::now() < _fastPollUntil ? _options.fastPollMs : _options.slowPollMs);
}

QCoro::Task<bool> PrintJobController::pollAndPrint() {
    if (_busy || !_claimedJobHandler) co_return false;
    _busy = true;
    bool handled = false;
    try {
        co_await reportAgain();
        const QString device = deviceUuid();
        const QList<PrintJobModel> jobs = co_await _repository.fetchPending(device);
        for (const PrintJobModel& job : jobs) {
            std::optional<bool> granted = co_await _repository.claim(job.id, device);
            // A claim whose answer was lost may have been granted, and a job claimed and never
            // printed would stay claimed for good: asked once more, the back end says yes again
            // to the device that holds it, and no to any other.
            if (!granted) granted = co_await _repository.claim(job.id, device);
            if (!granted.value_or(false)) continue;
            co_await handleClaimed(job);
            handled = true;
        }
    } catch (...) {
        _busy = false;
        throw;
    }
    _busy = false;
    co_return handled;
}

QCoro::Task<> PrintJobController::reportAgain() {
    const QList<UnreportedResult> waiting = std::exchange(_unreported, {});
    for (UnreportedResult result : waiting) {
        const std::optional<int> status = co_await _repository.reportResultStatus(
            result.jobId, result.errorCode, result.message, result.success);
        if (notTaken(status) && ++result.attempts < maxReportAttempts) _unreported.append(result);
    }
}

QCoro::Task<> PrintJobController::handleClaimed(PrintJobModel job) {
    bool success = false;
    std::optional<QString> errorCode;
    std::optional<QString> message;
    try {
        success = co_await _claimedJobHandler(job);
        if (!success) {
            errorCode = printFailedCode;
            message = printFailedMessage;
        }
    } catch (const std::exception& e) {
        success = false;
        errorCode = exceptionCode;
        message = QString::fromUtf8(e.what());
    } catch (...) {
        success = false;
        errorCode = exceptionCode;
        message = QStringLiteral("erro desconhecido");
    }
    // A granted job is printed once; a report the back end did not take goes again at the next
    // polls, or the job would stay claimed there for good, printed or not.
    const std::optional<int> status =
        co_await _repository.reportResultStatus(job.id, errorCode, message, success);
    if (notTaken(status)) _unreported.append({job.id, errorCode, message, success, 1});
    const QString id = QString::number(job.id);
    AppLogger::instance().log(
        LogCategory::print,
        QStringLiteral("PrintJob #") + id +
            (success ? QStringLiteral(" impresso (fila em nuvem)")
                     : QStringLiteral(" falhou (fila em nuvem)")),
        job.jobType + QStringLiteral(" - ") + message.value_or(QStringLiteral("ok")),
        success ? LogLevel::info : LogLevel::warning);
}

void PrintJobController::onRequestTimer() {
    _deps.requestTimer->restart(_options.requestRefreshMs, [this] { onRequestTimer(); });
    if (!_lifecycle.isForeground()) return;
    runDetached(pollIncomingTargetRequests(), QStringLiteral("pedidos de vínculo"));
    runDetached(pollConnectedAccounts(), QStringLiteral("contas conectadas"));
}

void PrintJobController::onAppResumed() {
    if (!_active) return;
    scheduleNextJobPoll(_options.resumePollMs);
    runDetached(pollConnectedAccounts(), QStringLiteral("contas conectadas"));
}

QCoro::Task<> PrintJobController::pollIncomingTargetRequests() {
    try {
        _incomingRequests = co_await _repository.fetchPendingForDevice(deviceUuid());
        notify();
    } catch (const std::exception&) {
        // An unreadable answer keeps the list as it was.
    }
}

QCoro::Task<> PrintJobController::pollConnectedAccounts() {
    try {
        _connectedAccounts = co_await _repository.fetchConnectedToDevice(deviceUuid());
        notify();
    } catch (const std::exception&) {
        // An unreadable answer keeps the list as it was.
    }
}

QCoro::Task<std::optional<QString>> PrintJobController::generatePairingCode() {
    co_return co_await _repository.generatePairingCode(deviceUuid());
}

QCoro::Task<bool> PrintJobController::acceptIncoming(qint64 id) {
    if (!co_await _repository.acceptTarget(id, deviceUuid())) co_return false;
    _incomingRequests.removeIf([id](const PrintTargetModel& t) { return t.id == id; });
    notify();
    co_await pollConnectedAccounts();
    co_return true;
}

QCoro::Task<bool> PrintJobController::rejectIncoming(qint64 id) {
    if (!co_await _repository.rejectTarget(id, deviceUuid())) co_return false;
    _incomingRequests.removeIf([id](const PrintTargetModel& t) { return t.id == id; });
    notify();
    co_return true;
}

QCoro::Task<bool> PrintJobController::disconnectAccount(qint64 id) {
    if (!co_await _repository.rejectTarget(id, deviceUuid())) co_return false;
    _connectedAccounts.removeIf([id](const PrintTargetModel& t) { return t.id == id; });
    notify();
    co_return true;
}
