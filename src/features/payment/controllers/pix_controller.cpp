/*
 * Holds the PIX receiving data in memory and keeps it in step with the stored copy and the server.
 * A load applies the stored values first, then a server read replaces them in memory and in the
 * store if it brings any. A save shows the new values at once, but stores them only when the
 * repository reports no error. Each change goes through apply, which notifies the listeners.
 */
#include "features/payment/controllers/pix_controller.h"

#include "helper/runtime/detached_task.h"

PixController::PixController(PixConfigRepository& repository,
                             ProfileRestaurantId profileRestaurantId, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _profileRestaurantId(std::move(profileRestaurantId)) {}

// An unset callback, a none or a throw falls back to the repository's last restaurant id, and to 0
// when there is none either.
qint64 PixController::_restaurantId() const {
    try {
        if (_profileRestaurantId)
            if (const std::optional<qint64> id = _profileRestaurantId()) return *id;
    } catch (...) {
        // No usable profile: the restaurant of the last save or read serves.
    }
    return _repository.lastRestaurantId().value_or(0);
}

void PixController::apply(const PixSettings& settings) {
    _settings = settings;
    notify();
}

void PixController::_loadFromPrefs() {
    apply(_repository.readStored(_restaurantId()));
}

void PixController::loadForCurrentRestaurant() {
    _loadFromPrefs();
    runDetached(_syncFromApi(), QStringLiteral("leitura da configuração PIX"));
}

QCoro::Task<> PixController::_syncFromApi() {
    try {
        const std::optional<PixSettings> fetched = co_await _repository.fetch();
        if (!fetched) co_return;
        _repository.store(_restaurantId(), *fetched);
        apply(*fetched);
    } catch (...) {
        // The values in memory stay; the client reported a refused read itself.
    }
}

QCoro::Task<std::optional<QString>> PixController::salvar(QString chave, QString cidade,
                                                          QString nome, PixKeyType tipo) {
    // Copied before apply replaces the values, since this copy is what a failed save puts back.
    const PixSettings before = _settings;
    PixSettings next;
    next.chave = chave.trimmed();
    next.tipo = tipo;
    next.nome = nome.trimmed();
    // A city of blanks alone becomes "Brasil", while " Recife " becomes "Recife".
    next.cidade = cidade.trimmed().isEmpty() ? QStringLiteral("Brasil") : cidade.trimmed();
    apply(next);

    std::optional<QString> error;
    try {
        error = co_await _repository.save(next);
    } catch (...) {
        // Turning the throw into a message sends it down the same path as a refusal, including the
        // return to the former values.
        error = QStringLiteral("Falha de conexão ao salvar a chave PIX. Tente novamente.");
    }
    if (!error) {
        _repository.store(_restaurantId(), next);
        co_return std::nullopt;
    }
    apply(before);
    co_return error;
}
