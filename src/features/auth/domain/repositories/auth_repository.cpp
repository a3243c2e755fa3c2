/*
 * Keeps the account's local state and sends its requests. Plain values go to the preferences, the
 * remembered password to the secret store and the sign-in token to the token store; the getters
 * read them back on each call, with nothing cached in the object. A sign-in request only returns
 * the server's answer, and the caller then stores its pieces through the save methods. The token
 * is held both by the token store and in the client's headers, so saveUserToken() and
 * clearSharedData() deal with both. updateToken() reads the stored token and therefore comes after
 * saveUserToken().
 */
#include "features/auth/domain/repositories/auth_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "platform/secret_store.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// Lower case, outer space removed and inner runs of space collapsed, so "  Ana   LIMA " and "ana
// lima" compare equal.
QString normalisedName(const QString& name) {
    return name.toLower().simplified();
}

}  // namespace

AuthRepository::AuthRepository(ApiClient& apiClient, PreferencesStore& store, SecretStore* secrets,
                               AuthTokenStore& tokens, DeviceIdSource deviceId,
                               PushTokenSource pushToken)
    : _apiClient(apiClient),
      _store(store),
      _secrets(secrets),
      _tokens(tokens),
      _deviceId(std::move(deviceId)),
      _pushToken(std::move(pushToken)) {}

// Calling an empty std::function would throw, so an unset source is tested first and gives an
// empty id.
QString AuthRepository::deviceId() const {
    return _deviceId ? _deviceId() : QString();
}

// An absent entry and an empty one look the same to the callers; use the store directly where the
// difference matters.
QString AuthRepository::text(const QString& key) const {
    return _store.getString(key).value_or(QString());
}

bool AuthRepository::isLoggedIn() const {
    return _tokens.hasToken();
}

AccountType AuthRepository::getUserType() const {
    return AccountTypes::fromUserType(_store.getString(AppConstants::userTypeKey));
}

bool AuthRepository::isEmployee() const {
    return getUserType() == AccountType::employee;
}

// Only an employee is held to the module list; other account types pass whatever the key. The
// match is exact, so "Report" does not open "report".
bool AuthRepository::canAccess(const QString& key) const {
    if (!isEmployee()) return true;
    return employeeModules().contains(key, Qt::CaseSensitive);
}

// Parses the stored JSON text anew on each call. A missing, unreadable or non-array value gives an
// empty list, and with it canAccess() refuses an employee every key.
QStringList AuthRepository::employeeModules() const {
    const QString stored = text(AppConstants::employeeModulesKey);
    if (stored.isEmpty()) return {};
    const std::optional<Json> parsed = json::parse(json::toStd(stored));
    if (!parsed || !parsed->is_array()) return {};
    QStringList modules;
    for (const Json& entry : *parsed) {
        modules.append(json::scalarText(entry));
    }
    return modules;
}

QString AuthRepository::getUserToken() const {
    return _tokens.token().value_or(QString());
}

std::optional<qint64> AuthRepository::getEmployeeRestaurantId() const {
    return _store.getInt(AppConstants::employeeRestaurantIdKey);
}

QString AuthRepository::getEmployeeFirstName() const {
    return text(AppConstants::employeeFirstNameKey);
}

QString AuthRepository::getEmployeeLastName() const {
    return text(AppConstants::employeeLastNameKey);
}

QString AuthRepository::getEmployeeEmail() const {
    return text(AppConstants::employeeEmailKey);
}

QString AuthRepository::getEmployeePhone() const {
    return text(AppConstants::employeePhoneKey);
}

QString AuthRepository::getEmployeeImage() const {
    return text(AppConstants::employeeImageKey);
}

QString AuthRepository::getEmployeeRoleName() const {
    return text(AppConstants::employeeRoleNameKey);
}

// trimmed() drops the joining space when one of the names is missing: "Ana" and "" give "Ana", and
// two empty names give an empty text.
QString AuthRepository::employeeFullName() const {
    return (getEmployeeFirstName() + QLatin1Char(' ') + getEmployeeLastName()).trimmed();
}

bool AuthRepository::matchesEmployee(const std::optional<QString>& name) const {
    if (!name) return false;
    const QString own = normalisedName(employeeFullName());
    // Without this test a blank name would match an employee whose own name is not stored, as both
    // normalise to empty text.
    if (own.isEmpty()) return false;
    return normalisedName(*name) == own;
}

// canAccess() answers true for other account types, so only an employee without the "report"
// module is restricted.
bool AuthRepository::isRestrictedReportViewer() const {
    return isEmployee() && !canAccess(QStringLiteral("report"));
}

std::optional<qint64> AuthRepository::getLinkedVendorId() const {
    return _store.getInt(AppConstants::linkedVendorIdKey);
}

QString AuthRepository::getLinkedVendorName() const {
    return text(AppConstants::linkedVendorNameKey);
}

// The id and the name are written under one batch because the name belongs to that id; a change to
// one without the other would label the wrong restaurant.
void AuthRepository::saveLinkedVendor(qint64 id, const QString& name) {
    PreferencesStore::Batch batch(_store);
    _store.setInt(AppConstants::linkedVendorIdKey, id);
    _store.setString(AppConstants::linkedVendorNameKey, name);
}

void AuthRepository::clearLinkedVendor() {
    PreferencesStore::Batch batch(_store);
    _store.remove(AppConstants::linkedVendorIdKey);
    _store.remove(AppConstants::linkedVendorNameKey);
}

QString AuthRepository::getUserNumber() const {
    return text(AppConstants::userNumberKey);
}

// With no secret store the answer is the same as with no remembered password: an empty text.
QString AuthRepository::getUserPassword() const {
    if (!_secrets) return QString();
    return _secrets->read(AppConstants::userPasswordKey).value_or(QString());
}

// The password goes to the secret store and never to the preferences. Without a secret store only
// the number is remembered.
void AuthRepository::saveUserCredentials(const QString& number, const QString& password) {
    if (_secrets) _secrets->write(AppConstants::userPasswordKey, password);
    _store.setString(AppConstants::userNumberKey, number);
}

// The two halves of the credentials live in different stores, so each is removed on its own.
QCoro::Task<bool> AuthRepository::clearUserCredentials() {
    if (_secrets) _secrets->remove(AppConstants::userPasswordKey);
    _store.remove(AppConstants::userNumberKey);
    co_return true;
}

// Ends the session but leaves the linked restaurant and the remembered credentials in place;
// clearLinkedVendor() and clearUserCredentials() remove those. A token that cannot be removed is
// logged as an error and the remaining steps still run, so the answer is true in that case too.
QCoro::Task<bool> AuthRepository::clearSharedData() {
    const std::optional<QString> number = _store.getString(AppConstants::userNumberKey);
    AppLogger::instance().log(LogCategory::auth, QStringLiteral("Logout realizado"),
                              number ? *number : QStringLiteral("desconhecido"), LogLevel::info);
    if (!_tokens.removeToken()) {
        AppLogger::instance().log(LogCategory::auth,
                                  QStringLiteral("Token não pôde ser removido do armazenamento"),
                                  std::nullopt, LogLevel::error);
    }
    PreferencesStore::Batch batch(_store);
    for (const QString& key :
         {AppConstants::userAddressKey, AppConstants::userTypeKey, AppConstants::employeeModulesKey,
          AppConstants::employeeImageKey, AppConstants::employeeRoleNameKey,
          AppConstants::employeeFirstNameKey, AppConstants::employeeLastNameKey,
          AppConstants::employeeEmailKey, AppConstants::employeePhoneKey})
        _store.remove(key);
    // The removals are committed before the headers are rebuilt below. The language code is not
    // among the removed keys, so the new headers still get it.
    batch.commit();
    // No later request may carry the former user's token.
    _apiClient.updateHeader(std::nullopt, _store.getString(AppConstants::languageCodeKey));
    co_return true;
}

QCoro::Task<Response> AuthRepository::toggleRestaurantClosedStatus() {
    co_return co_await _apiClient.postData(AppConstants::updateActiveStatusUri, Json::object());
}

QCoro::Task<Response> AuthRepository::toggleCatalogOnlineStatus() {
    co_return co_await _apiClient.postData(AppConstants::toggleCatalogOnlineStatusUri,
                                           Json::object());
}

// Shared last step of the three sign-in requests. The parameters are taken by value so that they
// live in the coroutine's own frame while the request is under way.
QCoro::Task<Response> AuthRepository::postSignIn(QString path, Json body) {
    co_return co_await _apiClient.postData(path, body, std::nullopt, false);
}

QCoro::Task<Response> AuthRepository::login(QString email, QString password) {
    Json body = Json::object();
    body["email"] = json::toStd(email);
    body["password"] = json::toStd(password);
    body["device_uuid"] = json::toStd(deviceId());
    co_return co_await postSignIn(AppConstants::loginUri, std::move(body));
}

QCoro::Task<Response> AuthRepository::loginAsEmployee(QString email, QString password) {
    Json body = Json::object();
    body["email"] = json::toStd(email);
    body["password"] = json::toStd(password);
    body["device_uuid"] = json::toStd(deviceId());
    co_return co_await postSignIn(AppConstants::employeeLoginUri, std::move(body));
}

// Here the account is named by restaurant, type and id instead of an email address; the password
// and the device id go along as in the other sign-ins.
QCoro::Task<Response> AuthRepository::loginByAccount(qint64 vendorId, QString accountType,
                                                     qint64 accountId, QString password) {
    Json body = Json::object();
    body["device_uuid"] = json::toStd(deviceId());
    body["vendor_id"] = vendorId;
    body["type"] = json::toStd(accountType);
    body["id"] = accountId;
    body["password"] = json::toStd(password);
    co_return co_await postSignIn(AppConstants::loginByAccountUri, std::move(body));
}

// Percent-encoding turns a device id such as "a&b" into "a%26b", so the "&" cannot begin another
// parameter. The restaurant id is a number and needs no encoding.
QCoro::Task<Response> AuthRepository::fetchRestaurantAccounts(qint64 vendorId) {
    // The id is ours, but it is read from the settings file: it stays one query value.
    const QString query = QStringLiteral("?device_uuid=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(deviceId())) +
                          QStringLiteral("&vendor_id=") + QString::number(vendorId);
    co_return co_await _apiClient.getData(AppConstants::restaurantAccountsUri + query);
}

// The headers and the zone topic are set first, and the token store then decides the result. The
// language is read once because updateHeader() takes both values: the second call, which withdraws
// the token, must pass the language again.
bool AuthRepository::saveUserToken(const QString& token, const QString& zoneTopic) {
    const std::optional<QString> language = _store.getString(AppConstants::languageCodeKey);
    _apiClient.updateHeader(token, language);
    _store.setString(AppConstants::zoneTopicKey, zoneTopic);
    if (_tokens.saveToken(token)) return true;
    // A token that is not kept must not stay in use either.
    _apiClient.updateHeader(std::nullopt, language);
    return false;
}

void AuthRepository::saveUserType(AccountType type) {
    _store.setString(AppConstants::userTypeKey, AccountTypes::userTypeText(type));
}

// With the entry gone, getUserType() answers the owner again.
void AuthRepository::removeUserType() {
    _store.remove(AppConstants::userTypeKey);
}

// Writes a JSON array of strings, the form employeeModules() reads back. An empty list replaces
// the former one and so withdraws its modules.
void AuthRepository::saveEmployeeModules(const QStringList& modules) {
    Json list = Json::array();
    for (const QString& module : modules) list.push_back(json::toStd(module));
    _store.setString(AppConstants::employeeModulesKey, json::toText(list));
}

void AuthRepository::saveEmployeeImage(const QString& image) {
    _store.setString(AppConstants::employeeImageKey, image);
}

void AuthRepository::saveEmployeeRoleName(const QString& roleName) {
    _store.setString(AppConstants::employeeRoleNameKey, roleName);
}

// Each call overwrites the four entries, empty texts included. The two names feed
// employeeFullName() and, through it, matchesEmployee().
void AuthRepository::saveEmployeePersonalData(const QString& firstName, const QString& lastName,
                                              const QString& email, const QString& phone) {
    PreferencesStore::Batch batch(_store);
    _store.setString(AppConstants::employeeFirstNameKey, firstName);
    _store.setString(AppConstants::employeeLastNameKey, lastName);
    _store.setString(AppConstants::employeeEmailKey, email);
    _store.setString(AppConstants::employeePhoneKey, phone);
}

void AuthRepository::saveEmployeeRestaurantId(qint64 restaurantId) {
    _store.setInt(AppConstants::employeeRestaurantIdKey, restaurantId);
}

// Links the device's push token to the signed-in account. The sign-in token is read from the store
// for the body, so a call before saveUserToken() would send an empty or former one.
QCoro::Task<Response> AuthRepository::updateToken() {
    const QString pushToken = _pushToken ? _pushToken() : QString();
    if (pushToken.isEmpty()) {
        // This answer is made up locally, so a caller that tests for 200 sees success without a
        // request.
        Response ok;
        ok.statusCode = 200;
        co_return ok;
    }
    Json body = Json::object();
    // The request itself is a POST; "_method" is the common override field that asks the server to
    // handle it as a PUT.
    body["_method"] = "put";
    body["token"] = json::toStd(getUserToken());
    body["fcm_token"] = json::toStd(pushToken);
    co_return co_await _apiClient.postData(AppConstants::tokenUri, body, std::nullopt, false);
}

QCoro::Task<Response> AuthRepository::registerRestaurant(FormFields body,
                                                         std::optional<QString> logo,
                                                         std::optional<QString> cover,
                                                         QList<MultipartDocument> documents) {
    // Both picture entries are added even when no picture was chosen; the optional inside is then
    // empty. The logo stands before the cover in the list.
    QList<MultipartBody> images;
    images.append(MultipartBody{QStringLiteral("logo"), std::move(logo)});
    images.append(MultipartBody{QStringLiteral("cover_photo"), std::move(cover)});
    co_return co_await _apiClient.postMultipartData(AppConstants::registerUri, body, images,
                                                    documents);
}
