#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/ifood/domain/models/ifood_catalog_job.h"
#include "features/ifood/domain/models/ifood_status.h"

class IfoodRepositoryInterface;

struct IfoodControllerOptions final {
    // A catalogue job is polled at most this many times, each poll after the wait.
    int jobPolls = 90;
    qint64 jobPollWaitMs = 2'000;
};

// What a command has to tell the user, in the iFood screen's own words: green, or red.
struct IfoodNotice final {
    QString text;
    bool isError = false;

    bool operator==(const IfoodNotice&) const = default;
};

// The iFood link as the link screen shows it: the back end's status, the flags of the requests
// under way, and the link, unlink, automatic-acceptance and catalogue commands. The commands
// answer what to tell the user; the screen says it only while it is open.
class IfoodController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IfoodController)

public:
    explicit IfoodController(IfoodRepositoryInterface& repository,
                             IfoodControllerOptions options = {}, QObject* parent = nullptr);
    ~IfoodController() override;

    static inline const QString loadFailedText =
        QStringLiteral("Não foi possível carregar o status da conexão.");
    static inline const QString stillRunningText =
        QStringLiteral("Ainda processando — confira de novo em alguns minutos.");

    const IfoodStatus& status() const { return _status; }
    bool isLoading() const { return _loading; }
    bool isSaving() const { return _saving; }
    bool isCatalogBusy() const { return _catalogBusy; }
    // The saving or the catalogue flag: the menu card's controls wait.
    bool isBusy() const { return _saving || _catalogBusy; }
    const std::optional<QString>& loadError() const { return _loadError; }

    // A screen opening: nothing loaded yet, nothing under way.
    void reset();
    // The status; a silent load shows no spinner. A failed one keeps what was shown.
    QCoro::Task<> load(bool silent = false);
    QCoro::Task<IfoodNotice> link(QString merchantId);
    QCoro::Task<IfoodNotice> unlink();
    // Moves the switch only once the back end took the value; a notice only on a failure.
    QCoro::Task<std::optional<IfoodNotice>> saveAutoAccept(bool value);

    // A catalogue job's start: its number, or the notice of a start that was not taken.
    struct JobStart {
        std::optional<qint64> jobId;
        std::optional<IfoodNotice> refusal;
    };
    QCoro::Task<JobStart> startCatalogJob(IfoodCatalogAction action);
    // Polls the job until it ends or the polls run out; none when keepGoing says the screen has
    // gone (the job goes on at the back end). Then, unless it was given up, the status is read
    // again before the notice is answered, so the card shows the back end's state after the job.
    QCoro::Task<std::optional<IfoodNotice>> followCatalogJob(IfoodCatalogAction action,
                                                             qint64 jobId,
                                                             std::function<bool()> keepGoing);

private:
    void setSaving(bool value);

    IfoodRepositoryInterface& _repository;
    IfoodControllerOptions _options;
    IfoodStatus _status;
    bool _loading = true;
    bool _saving = false;
    bool _catalogBusy = false;
    std::optional<QString> _loadError;
};
