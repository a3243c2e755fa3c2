/*
 * Keeps the PIX receiving data in two places: on the server, through fetch and save, and in the
 * preferences store, through readStored and store. The two sides do not touch each other: neither
 * fetch nor save writes the local copy, so a caller who wants them in step must call store itself.
 * Local keys carry the restaurant's id, which lets several restaurants keep their data side by
 * side. The key type travels to the server as a name but is kept locally as an index.
 */
#include "features/payment/domain/repositories/pix_config_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

QString pixPrefKey(qint64 restaurantId, const char* name) {
    // Restaurant 7 with "pix_chave" gives "restaurant_7_pix_chave". Copies already stored are
    // found by this form, so changing it would make them read as absent.
    return QStringLiteral("restaurant_%1_%2").arg(restaurantId).arg(QLatin1String(name));
}

// A text field, empty when absent, null or of another type.
QString pixText(const JsonReader& reader, std::string_view key, const QString& fallback) {
    const Json* v = reader.value(key);
    // A value of another type gives the caller's fallback and does not throw. A text that is
    // present but empty is returned as it is, so an empty city does not become "Brasil".
    if (!v || !v->is_string()) return fallback;
    return QString::fromStdString(v->get<std::string>());
}

}  // namespace

PixConfigRepository::PixConfigRepository(ApiClient& client, PreferencesStore& store)
    : _client(client), _store(store) {}

PixSettings PixConfigRepository::readStored(qint64 restaurantId) const {
    PixSettings s;
    s.chave = _store.getString(pixPrefKey(restaurantId, "pix_chave")).value_or(QString());
    // The default goes through indexOf first, so fromIndex gets a number whether or not the key is
    // stored.
    s.tipo = PixKeyTypes::fromIndex(_store.getInt(pixPrefKey(restaurantId, "pix_tipo"))
                                        .value_or(PixKeyTypes::indexOf(PixKeyType::evp)));
    s.nome = _store.getString(pixPrefKey(restaurantId, "pix_nome")).value_or(QString());
    s.cidade =
        _store.getString(pixPrefKey(restaurantId, "pix_cidade")).value_or(QStringLiteral("Brasil"));
    return s;
}

void PixConfigRepository::store(qint64 restaurantId, const PixSettings& settings) {
    // Written on each store, so lastRestaurantId gives the restaurant stored last, not the one
    // read last.
    _store.setInt(AppConstants::pixLastRestaurantIdKey, restaurantId);
    _store.setString(pixPrefKey(restaurantId, "pix_chave"), settings.chave);
    // Only the index is kept, so indexOf and fromIndex must hold to their numbering, or an older
    // copy would be read as another key type.
    _store.setInt(pixPrefKey(restaurantId, "pix_tipo"), PixKeyTypes::indexOf(settings.tipo));
    _store.setString(pixPrefKey(restaurantId, "pix_nome"), settings.nome);
    _store.setString(pixPrefKey(restaurantId, "pix_cidade"), settings.cidade);
}

std::optional<qint64> PixConfigRepository::lastRestaurantId() const {
    return _store.getInt(AppConstants::pixLastRestaurantIdKey);
}

QCoro::Task<std::optional<PixSettings>> PixConfigRepository::fetch() {
    const Response response = co_await _client.getData(AppConstants::pixConfigUri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const JsonReader reader(response.body);
    PixSettings s;
    s.chave = pixText(reader, "pix_chave", QString());
    // A key that is absent, null, not a text or empty arrives here as an empty text, so one test
    // covers all four, and the other fields are not read without a key.
    if (s.chave.isEmpty()) co_return std::nullopt;
    s.nome = pixText(reader, "pix_nome", QString());
    s.cidade = pixText(reader, "pix_cidade", QStringLiteral("Brasil"));
    s.tipo = PixKeyTypes::fromName(pixText(reader, "pix_tipo", QString()));
    co_return s;
}

QCoro::Task<std::optional<QString>> PixConfigRepository::save(PixSettings settings) {
    const Json body{{"pix_chave", settings.chave.toStdString()},
                    {"pix_tipo", PixKeyTypes::nameOf(settings.tipo).toStdString()},
                    {"pix_nome", settings.nome.toStdString()},
                    {"pix_cidade", settings.cidade.toStdString()}};
    Response response;
    // An exception from the request becomes a message, so the caller meets a lost connection in
    // the same form as a refusal.
    try {
        response = co_await _client.postData(AppConstants::pixConfigUri, body, std::nullopt, false);
    } catch (const std::exception&) {
        co_return QStringLiteral("Falha de conexão ao salvar a chave PIX. Tente novamente.");
    }
    if (response.isSuccessStatus()) co_return std::nullopt;
    // The response's own status text comes first. Without one the message carries the code: "(HTTP
    // 500)" for a 500, "(HTTP 0)" when there was no status at all.
    const QString text = response.statusText.value_or(QString());
    if (!text.isEmpty()) co_return text;
    co_return QStringLiteral("Não foi possível salvar a chave PIX no servidor (HTTP %1).")
        .arg(response.statusCode.value_or(0));
}
