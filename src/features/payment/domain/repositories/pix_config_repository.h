#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/payment/domain/models/pix_key_type.h"

class ApiClient;
class PreferencesStore;

// The restaurant's PIX receiving data.
struct PixSettings final {
    QString chave;
    PixKeyType tipo = PixKeyType::evp;
    QString nome;
    QString cidade = QStringLiteral("Brasil");

    bool operator==(const PixSettings&) const = default;
};

// The PIX data on the server (the master copy) and its per-restaurant copy in the preferences
// store, kept so a code can be shown at start and while the server is out of reach.
class PixConfigRepository final {
public:
    PixConfigRepository(ApiClient& client, PreferencesStore& store);

    // The stored copy of one restaurant, defaults where a key is absent.
    PixSettings readStored(qint64 restaurantId) const;
    // "pix_last_restaurant_id", then the four keys of the restaurant, in that order.
    void store(qint64 restaurantId, const PixSettings& settings);
    std::optional<qint64> lastRestaurantId() const;

    // The server's data; none when the read failed, had another shape or carried no key (a key
    // kept only on this PC then stays in use).
    QCoro::Task<std::optional<PixSettings>> fetch();
    // None when the server took it, else the message to show.
    QCoro::Task<std::optional<QString>> save(PixSettings settings);

private:
    ApiClient& _client;
    PreferencesStore& _store;
};
