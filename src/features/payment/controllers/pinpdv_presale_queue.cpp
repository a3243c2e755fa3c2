/*
 * Keeps the pre-sale queue screen current without changing the queue itself. open() starts a first
 * visible load, then the timer and the resume callback, both of which lead to silent loads. Each
 * load runs through _carregar, which replaces the list on success and emits changed.
 */
#include "features/payment/controllers/pinpdv_presale_queue.h"

#include <QPointer>

#include "features/payment/domain/repositories/pinpdv_repository.h"
#include "helper/app_lifecycle.h"
#include "helper/runtime/detached_task.h"

namespace {
const std::string queueResumeName = "_onResume";
}

PinpdvPresaleQueue::PinpdvPresaleQueue(PinpdvRepository& repository, PresaleQueueOptions options,
                                       QObject* parent)
    : QObject(parent), _repository(repository), _options(options) {
    _timer.setInterval(_options.refreshMs);
    connect(&_timer, &QTimer::timeout, this, &PinpdvPresaleQueue::tick);
}

PinpdvPresaleQueue::~PinpdvPresaleQueue() {
    _timer.stop();
    // The callback captures this and so must go before the object does; it exists only if open()
    // ran.
    if (_followsResume) AppLifecycle::instance().removeOnResume(this, queueResumeName);
}

void PinpdvPresaleQueue::open() {
    // An active timer means the screen is already open, so a repeated call does nothing.
    if (_timer.isActive()) return;
    runDetached(_carregar(false), QStringLiteral("fila de pré-vendas"));
    _timer.start();
    AppLifecycle::instance().addOnResume(this, queueResumeName, [this] {
        runDetached(_carregar(true), QStringLiteral("fila de pré-vendas"));
    });
    _followsResume = true;
}

void PinpdvPresaleQueue::tick() {
    // In the background the queue is not read at all; the resume callback catches up.
    if (!AppLifecycle::instance().isForeground()) return;
    runDetached(_carregar(true), QStringLiteral("fila de pré-vendas"));
}

QCoro::Task<> PinpdvPresaleQueue::_carregar(bool silencioso) {
    QPointer<PinpdvPresaleQueue> self(this);
    if (!silencioso) {
        _loading = true;
        Q_EMIT changed();
    }
    std::optional<Json> list;
    try {
        list = co_await _repository.presales();
    } catch (...) {
        list.reset();
    }
    // The object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) co_return;
    if (list) {
        _list = std::move(*list);
        _loading = false;
        // A silent load that succeeds also clears the error of an earlier visible one, so the
        // screen recovers at the next tick.
        _error.reset();
        Q_EMIT changed();
    } else if (!silencioso) {
        _loading = false;
        _error = QStringLiteral("Não foi possível carregar a fila.");
        Q_EMIT changed();
    }
}
