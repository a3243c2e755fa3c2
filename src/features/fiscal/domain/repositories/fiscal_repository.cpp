/*
 * Moves the fiscal settings between the back end, the plain preferences and the secret store. The
 * back end calls are coroutines that turn an answer into an object, an outcome or a message, and
 * the local ones return at once. The local copy is split in two on writing and joined again on
 * reading, under keys that carry the restaurant's id. The two sides are not linked here: the
 * caller decides when to store a copy and when to set or clear its pending mark.
 */
#include "features/fiscal/domain/repositories/fiscal_repository.h"

#include "api/api_client.h"
#include "platform/secret_store.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

FiscalRepository::FiscalRepository(ApiClient& apiClient, PreferencesStore& store,
                                   SecretStore& secrets, FiscalRepositoryOptions options)
    : _apiClient(apiClient), _store(store), _secrets(secrets), _options(options) {}

// Changing one of these three key formats would leave what is already stored under the old key
// unread.
QString FiscalRepository::settingsKey(const QString& restaurant) {
    return AppConstants::fiscalSettingsKey + QLatin1Char('_') + restaurant;
}

QString FiscalRepository::cscSecretKey(const QString& restaurant) {
    return QStringLiteral("fiscal_csc_") + restaurant;
}

QString FiscalRepository::pendingKey(const QString& restaurant) {
    return QStringLiteral("fiscal_settings_pending_") + restaurant;
}

QCoro::Task<std::optional<Json>> FiscalRepository::getSettings() {
    const Response response = co_await _apiClient.getData(AppConstants::fiscalSettingsUri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_object()) co_return std::nullopt;
    co_return *data;
}

QCoro::Task<FiscalSaveOutcome> FiscalRepository::saveSettings(Json settings) {
    const Json body{{"settings", std::move(settings)}};
    const Response response = co_await _apiClient.postData(AppConstants::fiscalSettingsUri, body);
    if (response.isOkOrCreated()) co_return FiscalSaveOutcome::accepted;
    // Status 1 is the client's own: nothing reached the back end, or nothing of it came back.
    if (response.hasStatus(1)) co_return FiscalSaveOutcome::unreachable;
    co_return FiscalSaveOutcome::refused;
}

QCoro::Task<FiscalConnectionTestResult> FiscalRepository::testarConexao() {
    const Response response = co_await _apiClient.postData(
        AppConstants::fiscalSettingsTestConnectionUri, Json::object(), std::nullopt, false);
    FiscalConnectionTestResult result;
    result.ok = response.isOkOrCreated();
    // A missing status is shown as 1, the number that stands for the client's own failures in
    // saveSettings.
    const int status = response.statusCode.value_or(1);
    if (response.body.is_object()) {
        const auto message = response.body.find("message");
        if (message != response.body.end() && !message->is_null()) {
            // Plain values are shown as text, objects and arrays as their JSON.
            result.message = message->is_string() || message->is_number() || message->is_boolean()
                                 ? json::scalarText(*message)
                                 : json::toText(*message);
            // The back end's message wins over the fixed texts below, for a success as for a
            // failure.
            co_return result;
        }
    }
    result.message =
        result.ok ? QStringLiteral("Conexão com a SEFAZ funcionando.")
                  : QStringLiteral("Não foi possível conectar com a SEFAZ (HTTP %1).").arg(status);
    co_return result;
}

std::optional<Json> FiscalRepository::storedSettings(const QString& restaurant) const {
    const std::optional<QString> text = _store.getString(settingsKey(restaurant));
    if (!text) return std::nullopt;
    std::optional<Json> parsed = json::parse(text->toStdString());
    if (!parsed) return std::nullopt;
    // The stored copy has an empty "csc"; the secret is put in its place, or an empty text when
    // there is none.
    if (parsed->is_object()) {
        const std::optional<QString> csc = _secrets.read(cscSecretKey(restaurant));
        (*parsed)["csc"] = json::toStd(csc.value_or(QString()));
    }
    return parsed;
}

bool FiscalRepository::storeSettings(const QString& restaurant, const Json& settings) {
    // The CSC is blanked in a copy, so the caller's settings keep theirs.
    Json copy = settings;
    QString csc;
    // A "csc" that is missing or no text is treated like an empty one, which removes the stored
    // secret below.
    if (const auto it = copy.find("csc"); it != copy.end() && it->is_string())
        csc = json::toQString(*it);
    copy["csc"] = "";
    const bool secretKept = csc.isEmpty() ? _secrets.remove(cscSecretKey(restaurant))
                                          : _secrets.write(cscSecretKey(restaurant), csc);
    // Without its CSC the copy would read back as a record with none: better no new copy.
    if (!secretKept) return false;
    // Reached once the secret is settled; the result now depends on the plain copy alone.
    return _store.setString(settingsKey(restaurant), json::toText(copy));
}

bool FiscalRepository::isPending(const QString& restaurant) const {
    // No mark reads as not pending, which is why setPending removes the key instead of storing
    // false.
    return _store.getBool(pendingKey(restaurant)).value_or(false);
}

void FiscalRepository::setPending(const QString& restaurant, bool pending) {
    if (pending)
        _store.setBool(pendingKey(restaurant), true);
    else
        _store.remove(pendingKey(restaurant));
}

std::optional<QString> FiscalRepository::lastRestaurant() const {
    return _store.getString(lastRestaurantKey);
}

// None forgets the restaurant, so lastRestaurant then finds no value.
void FiscalRepository::setLastRestaurant(const std::optional<QString>& restaurant) {
    if (restaurant)
        _store.setString(lastRestaurantKey, *restaurant);
    else
        _store.remove(lastRestaurantKey);
}
