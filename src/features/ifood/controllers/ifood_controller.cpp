/*
 * Runs the iFood link's requests and turns their answers into state for the screen and notices for
 * the user. Each command raises a flag and notifies, waits for the repository and lowers the flag;
 * those that change the link or the catalogue then reload the status silently. A catalogue job
 * takes two calls in order, a start that leaves the busy flag up and a follow that lowers it.
 */
#include "features/ifood/controllers/ifood_controller.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "api/first_error_message.h"
#include "features/ifood/domain/repositories/ifood_repository_interface.h"

namespace {

IfoodNotice green(QString text) {
    return {std::move(text), false};
}

IfoodNotice red(QString text) {
    return {std::move(text), true};
}

}  // namespace

IfoodController::IfoodController(IfoodRepositoryInterface& repository,
                                 IfoodControllerOptions options, QObject* parent)
    : Controller(parent), _repository(repository), _options(options) {}

IfoodController::~IfoodController() = default;

void IfoodController::reset() {
    _status = IfoodStatus();
    _loading = true;
    _saving = false;
    _catalogBusy = false;
    _loadError.reset();
    notify();
}

QCoro::Task<> IfoodController::load(bool silent) {
    if (!silent) {
        _loading = true;
        notify();
    }
    const Response response = co_await _repository.getStatus();
    if (response.hasStatus(200) && response.body.is_object()) {
        _status = IfoodStatus::fromJson(response.body);
        _loadError.reset();
        // Only a readable answer gets here, so a failed load does not overwrite the remembered
        // connection.
        _repository.rememberConnected(_status.connected);
    } else {
        // What was shown stays under the error card; the menu keeps the last known state.
        _loadError = loadFailedText;
    }
    _loading = false;
    notify();
}

void IfoodController::setSaving(bool value) {
    _saving = value;
    notify();
}

QCoro::Task<IfoodNotice> IfoodController::link(QString merchantId) {
    setSaving(true);
    const Response response = co_await _repository.link(merchantId, std::nullopt);
    setSaving(false);
    if (!response.isOkOrCreated())
        co_return red(firstErrorMessage(response.body)
                          .value_or(QStringLiteral("Não foi possível conectar.")));
    // The notice waits for the fresh status. If this load fails, the answer is still green, since
    // the link itself was made, and the failure shows in loadError.
    co_await load(true);
    co_return green(QStringLiteral("Loja conectada ao iFood."));
}

QCoro::Task<IfoodNotice> IfoodController::unlink() {
    setSaving(true);
    const Response response = co_await _repository.unlink();
    setSaving(false);
    if (!response.isOkOrCreated()) co_return red(QStringLiteral("Não foi possível desconectar."));
    co_await load(true);
    co_return green(QStringLiteral("Loja desconectada."));
}

QCoro::Task<std::optional<IfoodNotice>> IfoodController::saveAutoAccept(bool value) {
    setSaving(true);
    const Response response = co_await _repository.saveAutoAccept(value);
    setSaving(false);
    if (!response.isOkOrCreated()) co_return red(QStringLiteral("Não foi possível salvar."));
    // The held status is patched instead of loaded again. Only this key changes, and a status
    // without a link object starts from an empty one.
    Json link = _status.link.value_or(Json::object());
    link["auto_accept"] = value;
    _status.link = std::move(link);
    notify();
    co_return std::nullopt;
}

QCoro::Task<IfoodController::JobStart> IfoodController::startCatalogJob(IfoodCatalogAction action) {
    _catalogBusy = true;
    notify();
    const Response response = co_await _repository.startCatalogJob(action);
    JobStart start;
    start.jobId = IfoodCatalog::jobIdOf(response.statusCode.value_or(0), response.body);
    // With a job number the busy flag stays up until followCatalogJob ends; without one nobody
    // will follow, so it is lowered here.
    if (!start.jobId) {
        _catalogBusy = false;
        notify();
        start.refusal = red(
            firstErrorMessage(response.body).value_or(QStringLiteral("Não foi possível iniciar.")));
    }
    co_return start;
}

QCoro::Task<std::optional<IfoodNotice>> IfoodController::followCatalogJob(
    IfoodCatalogAction action, qint64 jobId, std::function<bool()> keepGoing) {
    std::optional<IfoodJobState> ended;
    // With the default options this waits at most 90 times 2,000 ms, three minutes, plus the time
    // of the requests.
    for (int poll = 0; poll < _options.jobPolls && !ended; ++poll) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(_options.jobPollWaitMs));
        // Asked after the wait and before the request, so a closed screen causes no further poll.
        // An empty function means the polling goes on.
        if (keepGoing && !keepGoing()) {
            _catalogBusy = false;
            notify();
            co_return std::nullopt;
        }
        const Response response = co_await _repository.getCatalogJob(jobId);
        IfoodJobState state =
            IfoodJobState::fromAnswer(response.statusCode.value_or(0), response.body);
        if (state.kind != IfoodJobState::Kind::running) ended = std::move(state);
    }
    _catalogBusy = false;
    notify();
    co_await load(true);
    // Running out of polls is no failure: the job has only not been seen to end, so the notice is
    // green.
    if (!ended) co_return green(stillRunningText);
    if (ended->kind == IfoodJobState::Kind::failed) co_return red(ended->erro);
    co_return green(IfoodCatalog::finishedMessage(action, ended->resumo));
}
