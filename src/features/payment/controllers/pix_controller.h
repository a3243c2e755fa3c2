#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/payment/domain/models/pix_key_type.h"
#include "features/payment/domain/repositories/pix_config_repository.h"
#include "interface/pix_settings_reload.h"

// The restaurant's PIX receiving data, for the QR sheet and the PIX key sheet. Its values always
// belong to the restaurant `_restaurantId` gave at the last load.
class PixController final : public Controller, public PixSettingsReload {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PixController)

public:
    // The first restaurant of the signed-in profile; none (or a throw) when there is no such one.
    using ProfileRestaurantId = std::function<std::optional<qint64>()>;

    PixController(PixConfigRepository& repository, ProfileRestaurantId profileRestaurantId,
                  QObject* parent = nullptr);

    const QString& chavePix() const { return _settings.chave; }
    PixKeyType tipoChave() const { return _settings.tipo; }
    const QString& nomeRecebedor() const { return _settings.nome; }
    const QString& cidadeRecebedor() const { return _settings.cidade; }
    bool configurado() const { return !_settings.chave.trimmed().isEmpty(); }

    // The stored values of the current restaurant at once, then the server's read, not awaited.
    void loadForCurrentRestaurant() override;
    // None on success, else the message to show; a refused save puts the former values back.
    QCoro::Task<std::optional<QString>> salvar(QString chave, QString cidade, QString nome,
                                               PixKeyType tipo);

    // The server read that loadForCurrentRestaurant starts, for a caller that waits for it.
    QCoro::Task<> _syncFromApi();

private:
    qint64 _restaurantId() const;
    void _loadFromPrefs();
    void apply(const PixSettings& settings);

    PixConfigRepository& _repository;
    ProfileRestaurantId _profileRestaurantId;
    PixSettings _settings;
};
