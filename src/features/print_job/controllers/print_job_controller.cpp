#include "features/print_job/controllers/print_job_controller.h"

#include <algorithm>
#include <utility>

#include "features/print_job/domain/repositories/print_job_repository.h"
#include "helper/app_lifecycle.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/debounce_timer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

const std::string resumeCallbackName = "_onAppResumed";
const QString printFailedCode = QStringLiteral("print_failed");
const QString printFailedMessage = QStringLiteral("Falha ao imprimir (ver log do dispositivo).");
const QString exceptionCode = QStringLiteral("exception");
// A result is sent at most this many times while the back end refuses it.
constexpr int maxReportAttempts = 20;
// The status of a request that got no answer (the connection failed or dropped).
constexpr int noAnswerStatus = 1;
// Results whose answer was lost, kept in case the queue offers their jobs again.
constexpr qsizetype maxUnansweredKept = 64;

// An error answer (the back end out for a while; the failure reported already, its status gone)
// says the result was not taken. A lost answer may have been taken or not.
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
      _fastPollUntil(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) {
    loadWaitingResults();
}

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
            // Printed here, its result on its way again: the queue offers it only because the
            // result has not been taken yet.
            if (resultWaits(job.id)) continue;
            std::optional<bool> granted = co_await _repository.claim(job.id, device);
            // A claim whose answer was lost may have been granted, and a job claimed and never
            // printed would stay claimed for good: asked once more, the back end says yes again
            // to the device that holds it, and no to any other.
            if (!granted) granted = co_await _repository.claim(job.id, device);
            if (!granted.value_or(false)) continue;
            // Printed here already, its result's answer lost on the way: the result goes again,
            // the job is not printed twice.
            if (std::optional<UnreportedResult> printed = takeUnanswered(job.id))
                co_await sendResult(*printed);
            else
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

bool PrintJobController::resultWaits(qint64 jobId) const {
    return std::any_of(_unreported.begin(), _unreported.end(),
                       [jobId](const UnreportedResult& r) { return r.jobId == jobId; });
}

std::optional<PrintJobController::UnreportedResult> PrintJobController::takeUnanswered(
    qint64 jobId) {
    for (qsizetype i = 0; i < _unanswered.size(); ++i)
        if (_unanswered.at(i).jobId == jobId) return _unanswered.takeAt(i);
    return std::nullopt;
}

QCoro::Task<> PrintJobController::reportAgain() {
    // Each one leaves the list only as it goes, so the stored list never loses one on its way.
    const QList<UnreportedResult> waiting = _unreported;
    for (const UnreportedResult& result : waiting) {
        _unreported.removeIf(
            [&result](const UnreportedResult& r) { return r.jobId == result.jobId; });
        co_await sendResult(result);
    }
}

QCoro::Task<> PrintJobController::sendResult(UnreportedResult result) {
    const std::optional<int> status = co_await _repository.reportResultStatus(
        result.jobId, result.errorCode, result.message, result.success);
    ++result.attempts;
    // Not taken: it goes again at the next polls, or the job would stay claimed there for good,
    // printed or not; a back end that keeps refusing it is not asked for good.
    if (notTaken(status)) {
        if (result.attempts < maxReportAttempts) _unreported.append(result);
    } else if (*status == noAnswerStatus) {
        // It may have been taken: it is not sent again unless the queue offers the job to this
        // device once more. The latest few are kept.
        _unanswered.append(result);
        if (_unanswered.size() > maxUnansweredKept) _unanswered.removeFirst();
    }
    keepWaitingResults();
}

// A program closed with results the back end has not taken would, started again, print their
// jobs a second time when the queue offers them, or leave them claimed for good.
void PrintJobController::keepWaitingResults() {
    if (!_deps.store) return;
    Json kept = Json::array();
    for (const QList<UnreportedResult>* list : {&_unreported, &_unanswered}) {
        for (const UnreportedResult& r : *list)
            kept.push_back(Json{{"job_id", r.jobId},
                                {"success", r.success},
                                {"error_code", json::orNull(r.errorCode)},
                                {"error_message", json::orNull(r.message)},
                                {"attempts", r.attempts},
                                {"refused", list == &_unreported}});
    }
    const QString text = json::toText(kept);
    if (text == _keptResults) return;
    _keptResults = text;
    if (kept.empty())
        _deps.store->remove(waitingResultsKey);
    else
        _deps.store->setString(waitingResultsKey, text);
}

void PrintJobController::loadWaitingResults() {
    if (!_deps.store) return;
    const std::optional<QString> text = _deps.store->getString(waitingResultsKey);
    const std::optional<Json> kept = text ? json::parse(json::toStd(*text)) : std::nullopt;
    if (!kept || !kept->is_array()) return;
    for (const Json& entry : *kept) {
        if (!entry.is_object()) continue;
        const JsonReader r(entry);
        UnreportedResult result;
        result.jobId = r.integer("job_id").value_or(0);
        result.success = r.boolean("success").value_or(false);
        result.errorCode = r.text("error_code");
        result.message = r.text("error_message");
        result.attempts = static_cast<int>(r.integer("attempts").value_or(0));
        if (result.jobId == 0) continue;
        (r.boolean("refused").value_or(false) ? _unreported : _unanswered).append(result);
    }
    _keptResults = json::toText(*kept);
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
    // A granted job is printed once, and its result sent until the back end takes it.
    const UnreportedResult result{job.id, errorCode, message, success, 0};
    co_await sendResult(result);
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
