#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/print_job/domain/models/print_job_model.h"
#include "features/print_job/domain/models/print_target_model.h"

class AppLifecycle;
class DebounceTimer;
class PreferencesStore;
class PrintJobRepository;

// The waits of the queue's rhythm, named so a test can change them.
struct PrintJobPollingOptions final {
    int firstPollMs = 100;
    int slowPollMs = 5'000;
    int fastPollMs = 1'000;
    // After a poll that handled a job, polls come fastPollMs apart for this long.
    int fastWindowMs = 20'000;
    int backgroundCheckMs = 60'000;
    int resumePollMs = 100;
    int requestRefreshMs = 12'000;
};

// This device's side of the shared print-job queue: it asks for the jobs meant for it, claims
// each one, has it printed and reports how that went; beside it, the print-target links of this
// device (requests waiting for an answer and accounts connected) on their own refresh.
class PrintJobController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintJobController)

public:
    // Prints one claimed job; answers whether it printed, or throws.
    using ClaimedJobHandler = std::function<QCoro::Task<bool>(PrintJobModel)>;

    struct Deps {
        std::function<QString()> deviceUuid;
        std::unique_ptr<DebounceTimer> jobTimer;
        std::unique_ptr<DebounceTimer> requestTimer;
        // Where the results not yet taken by the back end outlast the program; none: in memory.
        PreferencesStore* store = nullptr;
    };

    // The stored results of printed jobs the back end has not taken, or whose answer was lost.
    static inline const QString waitingResultsKey = QStringLiteral("print_queue/results_waiting");

    PrintJobController(PrintJobRepository& repository, AppLifecycle& lifecycle, Deps deps,
                       PrintJobPollingOptions options = {}, QObject* parent = nullptr);
    ~PrintJobController() override;

    void startPolling();
    void stopPolling();
    void onClose();

    void setClaimedJobHandler(ClaimedJobHandler handler) {
        _claimedJobHandler = std::move(handler);
    }
    bool hasClaimedJobHandler() const { return static_cast<bool>(_claimedJobHandler); }

    bool isActive() const { return _active; }
    bool isBusy() const { return _busy; }
    const QDateTime& fastPollUntil() const { return _fastPollUntil; }

    const QList<PrintTargetModel>& incomingRequests() const { return _incomingRequests; }
    const QList<PrintTargetModel>& connectedAccounts() const { return _connectedAccounts; }

    QCoro::Task<std::optional<QString>> generatePairingCode();
    QCoro::Task<bool> acceptIncoming(qint64 id);
    QCoro::Task<bool> rejectIncoming(qint64 id);
    QCoro::Task<bool> disconnectAccount(qint64 id);

    // One poll of the queue: whether at least one claimed job was handled.
    QCoro::Task<bool> pollAndPrint();
    // Results of printed jobs the back end answered with an error, sent again at each poll.
    qsizetype unreportedResults() const { return _unreported.size(); }

private:
    struct UnreportedResult {
        qint64 jobId = 0;
        std::optional<QString> errorCode;
        std::optional<QString> message;
        bool success = false;
        int attempts = 0;
    };
    void loadWaitingResults();
    void keepWaitingResults();

    QCoro::Task<> reportAgain();
    QCoro::Task<> sendResult(UnreportedResult result);
    bool resultWaits(qint64 jobId) const;
    std::optional<UnreportedResult> takeUnanswered(qint64 jobId);
    void scheduleNextJobPoll(int delayMs);
    void onJobTimer();
    QCoro::Task<> runJobTimer();
    void onRequestTimer();
    void onAppResumed();
    QCoro::Task<> handleClaimed(PrintJobModel job);
    QString deviceUuid() const;
    QCoro::Task<> pollIncomingTargetRequests();
    QCoro::Task<> pollConnectedAccounts();

    PrintJobRepository& _repository;
    AppLifecycle& _lifecycle;
    Deps _deps;
    PrintJobPollingOptions _options;
    ClaimedJobHandler _claimedJobHandler;

    bool _active = false;
    bool _busy = false;
    bool _resumeRegistered = false;
    QDateTime _fastPollUntil;
    QList<PrintTargetModel> _incomingRequests;
    QList<PrintTargetModel> _connectedAccounts;
    QList<UnreportedResult> _unreported;
    // Results sent whose answer was lost: taken or not, the back end alone knows.
    QList<UnreportedResult> _unanswered;
    QString _keptResults;
};
