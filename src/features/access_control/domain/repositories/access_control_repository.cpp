/*
 * Sends the access-control requests through the ApiClient and turns the answers into models. The
 * calls share one shape: build the address or body, await the request, test the status, then
 * parse. Reads and the password check accept only a 200, while updates and log entries report
 * whether the answer was OK or created. An account's own settings and an employee's go through the
 * same two private methods and differ only in the address.
 */
#include "features/access_control/domain/repositories/access_control_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Texts put into a path or a query stay one segment or one value whatever they hold.
QString encoded(const QString& text) {
    // Percent encoding turns "a/b" into "a%2Fb"; its result is plain ASCII, so fromLatin1 loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The bodies are written in the back end's key order.
Json verifyBody(qint64 id, const QString& password, const QString& type) {
    // The password and the type are both QString and stand side by side in the parameters, so a
    // swapped call would still compile.
    Json body = Json::object();
    body["type"] = json::toStd(type);
    body["id"] = id;
    body["password"] = json::toStd(password);
    return body;
}

Json logBody(const QString& actionKey, qint64 authorizerId, const QString& authorizerType) {
    Json body = Json::object();
    body["action_key"] = json::toStd(actionKey);
    body["authorizer_type"] = json::toStd(authorizerType);
    body["authorizer_id"] = authorizerId;
    return body;
}

// A 200 without a settings object is the empty settings, not a failure; but an answer that is no
// object at all (a page, an empty body, a list) is no answer of this kind: a failed load, never
// seven flags off that a save would then write over the real ones.
std::optional<AccessControlSettingsModel> settingsOf(const Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const Json* settings = JsonReader(answer).value("settings");
    // An answer of {} or {"settings": []} gives a present value with every flag off, whereas []
    // has already left above as none.
    if (!settings || !settings->is_object()) return AccessControlSettingsModel();
    return AccessControlSettingsModel::fromJson(*settings);
}

QList<AuthorizedAccountOption> accountsOf(const Json& answer) {
    QList<AuthorizedAccountOption> accounts;
    const Json* list = JsonReader(answer).value("accounts");
    // A missing list reads the same as an empty one.
    if (!list || !list->is_array()) return accounts;
    for (const Json& entry : *list) {
        // An entry that is no account record offers nobody to choose.
        if (entry.is_object()) accounts.append(AuthorizedAccountOption::fromJson(entry));
    }
    return accounts;
}

QList<AccessAuthorizationModel> authorizationsOf(const Json& answer) {
    QList<AccessAuthorizationModel> entries;
    const Json* list = JsonReader(answer).value("authorizations");
    if (!list || !list->is_array()) return entries;
    // The order is kept and skipped entries leave no gap: an object, a number and an object give
    // two entries.
    for (const Json& entry : *list) {
        // An entry that is no record is no authorisation: never a line of defaults.
        if (entry.is_object()) entries.append(AccessAuthorizationModel::fromJson(entry));
    }
    return entries;
}

}  // namespace

// Only the reference is kept, so the client must outlive this repository's use of it.
AccessControlRepository::AccessControlRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

// The address is taken by value because a coroutine copies such parameters into its frame; a
// reference could dangle once the request suspends. The status is tested before the body, so an
// error answer that happens to be a JSON object is not read as settings with every flag off.
QCoro::Task<std::optional<AccessControlSettingsModel>> AccessControlRepository::getSettings(
    QString uri) {
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return settingsOf(response.body);
}

QCoro::Task<bool> AccessControlRepository::updateSettings(QString uri,
                                                          AccessControlSettingsModel settings) {
    // The whole set of flags is sent, not the difference from what was loaded, so the caller must
    // start from the full current settings and change those. The body is a named local, which
    // keeps it alive in the coroutine's frame until the request ends.
    const Json body = settings.toJson();
    const Response response = co_await _apiClient.postData(uri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<AccessControlSettingsModel>> AccessControlRepository::getMySettings() {
    co_return co_await getSettings(AppConstants::accessControlUri);
}

QCoro::Task<bool> AccessControlRepository::updateMySettings(AccessControlSettingsModel settings) {
    co_return co_await updateSettings(AppConstants::accessControlUri, settings);
}

QCoro::Task<std::optional<AccessControlSettingsModel>> AccessControlRepository::getEmployeeSettings(
    qint64 employeeId) {
    const QString uri = AppConstants::employeeAccessControlUri(employeeId);
    co_return co_await getSettings(uri);
}

QCoro::Task<bool> AccessControlRepository::updateEmployeeSettings(
    qint64 employeeId, AccessControlSettingsModel settings) {
    const QString uri = AppConstants::employeeAccessControlUri(employeeId);
    co_return co_await updateSettings(uri, settings);
}

QCoro::Task<QList<AuthorizedAccountOption>> AccessControlRepository::listAuthorizedFor(
    QString actionKey) {
    const QString uri =
        AppConstants::accessControlAuthorizedForUri + QLatin1Char('/') + encoded(actionKey);
    const Response response = co_await _apiClient.getData(uri);
    QList<AuthorizedAccountOption> accounts;
    // Any other status leaves the list empty, so the caller cannot tell a failed request from an
    // action that nobody may authorise.
    if (response.hasStatus(200)) accounts = accountsOf(response.body);
    co_return accounts;
}

QCoro::Task<std::optional<VerifiedAccount>> AccessControlRepository::verifyAccount(qint64 id,
                                                                                   QString password,
                                                                                   QString type) {
    const Json body = verifyBody(id, password, type);
    const Response response =
        co_await _apiClient.postData(AppConstants::accessControlVerifyAccountUri, body);
    std::optional<VerifiedAccount> account;
    // Both conditions are needed: a 200 whose body is empty, a page or a list counts as not
    // verified, not as an account made of default values.
    if (response.hasStatus(200) && response.body.is_object())
        account = VerifiedAccount::fromJson(response.body);
    co_return account;
}

QCoro::Task<bool> AccessControlRepository::logAuthorization(QString actionKey, qint64 authorizerId,
                                                            QString authorizerType) {
    // The entry names the action and the authoriser only; who asked is not part of the body.
    const Json body = logBody(actionKey, authorizerId, authorizerType);
    const Response response =
        co_await _apiClient.postData(AppConstants::accessAuthorizationsUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<QList<AccessAuthorizationModel>> AccessControlRepository::listAuthorizations(
    QString dateFrom, QString dateTo) {
    // For May 2024 the query reads "?date_from=2024-05-01&date_to=2024-05-31", as encoding leaves
    // digits and hyphens alone. The dates are neither checked nor put in order here.
    const QString uri = AppConstants::accessAuthorizationsUri + QStringLiteral("?date_from=") +
                        encoded(dateFrom) + QStringLiteral("&date_to=") + encoded(dateTo);
    const Response response = co_await _apiClient.getData(uri);
    QList<AccessAuthorizationModel> entries;
    if (response.hasStatus(200)) entries = authorizationsOf(response.body);
    co_return entries;
}
