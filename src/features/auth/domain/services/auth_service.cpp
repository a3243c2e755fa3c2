/*
 * Turns the server's sign-in answers into stored account state and a plain success or failure for
 * the caller. The three sign-ins send their request through the repository and hand the answer to
 * one of two readers, one for employees and one for the rest. A reader checks the status, takes
 * the token, stores it and then runs the push-token step; nothing is written before the status and
 * the token have passed. Most other methods forward to the repository, and the object holds no
 * state but its reference to it.
 */
#include "features/auth/domain/services/auth_service.h"

#include "features/auth/domain/repositories/auth_repository_interface.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace {

const QString successMessage = QStringLiteral("successful");

// Passes on the answer's status text as the message; a missing one becomes an empty text.
ResponseModel failureOf(const Response& response) {
    return ResponseModel(false, response.statusText.value_or(QString()));
}

ResponseModel tokenNotFound() {
    return ResponseModel(false, Messages::text(QStringLiteral("token_not_found")));
}

ResponseModel tokenNotKept() {
    return ResponseModel(false, Messages::text(QStringLiteral("sign_in_not_saved")));
}

// The sign-in token of a 200 answer: a JSON string; anything else is no token.
std::optional<QString> tokenOf(const JsonReader& answer) {
    const Json* token = answer.value("token");
    if (!token || !token->is_string()) return std::nullopt;
    return json::toQString(*token);
}

// The module keys of the answer's list; entries that are not texts grant nothing.
QStringList modulesOf(const JsonReader& answer) {
    QStringList modules;
    const Json* list = answer.value("modules");
    if (!list || !list->is_array()) return modules;
    for (const Json& entry : *list)
        if (entry.is_string()) modules.append(json::toQString(entry));
    return modules;
}

QString textOf(const JsonReader& answer, std::string_view key) {
    return answer.asText(key).value_or(QString());
}

}  // namespace

AuthService::AuthService(AuthRepositoryInterface& repository) : _repository(repository) {}

// From here to toggleCatalogOnlineStatus() the methods hand their arguments to the repository and
// return its answer unchanged. A rule such as who may access what is therefore changed in the
// repository, not here.
bool AuthService::isLoggedIn() const {
    return _repository.isLoggedIn();
}

AccountType AuthService::getUserType() const {
    return _repository.getUserType();
}

bool AuthService::canAccess(const QString& key) const {
    return _repository.canAccess(key);
}

QStringList AuthService::employeeModules() const {
    return _repository.employeeModules();
}

QString AuthService::getUserToken() const {
    return _repository.getUserToken();
}

std::optional<qint64> AuthService::getEmployeeRestaurantId() const {
    return _repository.getEmployeeRestaurantId();
}

QString AuthService::getEmployeeFirstName() const {
    return _repository.getEmployeeFirstName();
}

QString AuthService::getEmployeeLastName() const {
    return _repository.getEmployeeLastName();
}

QString AuthService::getEmployeeEmail() const {
    return _repository.getEmployeeEmail();
}

QString AuthService::getEmployeePhone() const {
    return _repository.getEmployeePhone();
}

QString AuthService::getEmployeeImage() const {
    return _repository.getEmployeeImage();
}

QString AuthService::getEmployeeRoleName() const {
    return _repository.getEmployeeRoleName();
}

QString AuthService::employeeFullName() const {
    return _repository.employeeFullName();
}

bool AuthService::matchesEmployee(const std::optional<QString>& name) const {
    return _repository.matchesEmployee(name);
}

bool AuthService::isRestrictedReportViewer() const {
    return _repository.isRestrictedReportViewer();
}

std::optional<qint64> AuthService::getLinkedVendorId() const {
    return _repository.getLinkedVendorId();
}

QString AuthService::getLinkedVendorName() const {
    return _repository.getLinkedVendorName();
}

void AuthService::saveLinkedVendor(qint64 id, const QString& name) {
    _repository.saveLinkedVendor(id, name);
}

void AuthService::clearLinkedVendor() {
    _repository.clearLinkedVendor();
}

QString AuthService::getUserNumber() const {
    return _repository.getUserNumber();
}

QString AuthService::getUserPassword() const {
    return _repository.getUserPassword();
}

void AuthService::saveUserCredentials(const QString& number, const QString& password) {
    _repository.saveUserCredentials(number, password);
}

QCoro::Task<bool> AuthService::clearUserCredentials() {
    co_return co_await _repository.clearUserCredentials();
}

QCoro::Task<bool> AuthService::clearSharedData() {
    co_return co_await _repository.clearSharedData();
}

QCoro::Task<Response> AuthService::toggleRestaurantClosedStatus() {
    co_return co_await _repository.toggleRestaurantClosedStatus();
}

QCoro::Task<Response> AuthService::toggleCatalogOnlineStatus() {
    co_return co_await _repository.toggleCatalogOnlineStatus();
}

QCoro::Task<ResponseModel> AuthService::login(QString email, QString password) {
    const Response response = co_await _repository.login(email, password);
    co_return co_await manageLogin(response);
}

// No user type is written here: the owner is what getUserType() answers when none is stored. An
// employee's type left from before must already be gone, which clearSharedData() sees to at
// sign-out.
QCoro::Task<ResponseModel> AuthService::manageLogin(Response response) {
    if (!response.hasStatus(200)) co_return failureOf(response);
    const JsonReader answer(response.body);
    const std::optional<QString> token = tokenOf(answer);
    if (!token) co_return tokenNotFound();
    if (!saveUserToken(*token, textOf(answer, "zone_wise_topic"))) co_return tokenNotKept();
    // The result is not looked at, so a failed push-token step does not undo the sign-in. It comes
    // after saveUserToken() because the repository reads the stored token for the request.
    co_await updateToken();
    co_return ResponseModel(true, successMessage);
}

QCoro::Task<ResponseModel> AuthService::loginAsEmployee(QString email, QString password) {
    const Response response = co_await _repository.loginAsEmployee(email, password);
    co_return co_await manageEmployeeLogin(response);
}

// Unlike manageLogin(), this also stores the role, the modules and the personal data. Only the
// token decides success: a missing field is stored as empty text, so nothing of a former employee
// remains under those keys.
QCoro::Task<ResponseModel> AuthService::manageEmployeeLogin(Response response) {
    if (!response.hasStatus(200)) co_return failureOf(response);
    const JsonReader answer(response.body);
    const std::optional<QString> token = tokenOf(answer);
    if (!token) co_return tokenNotFound();
    const QStringList modules = modulesOf(answer);

    // The user type goes first, so a stored token never stands without it.
    _repository.saveUserType(AccountType::employee);
    // An employee's sign-in stores an empty zone topic, which replaces the former one.
    if (!saveUserToken(*token, QString())) {
        // Takes back the type written above, so that a failed sign-in does not leave the employee
        // role behind.
        _repository.removeUserType();
        co_return tokenNotKept();
    }
    _repository.saveEmployeeModules(modules);
    _repository.saveEmployeeImage(textOf(answer, "image"));
    // Stays empty when the answer has no role object, which clears the stored role name.
    QString roleName;
    if (const Json* role = answer.value("role"); role && role->is_object())
        roleName = textOf(JsonReader(*role), "name");
    _repository.saveEmployeeRoleName(roleName);
    _repository.saveEmployeePersonalData(textOf(answer, "f_name"), textOf(answer, "l_name"),
                                         textOf(answer, "email"), textOf(answer, "phone"));
    if (const std::optional<qint64> vendorId = answer.integerOrText("vendor_id")) {
        // The name is kept only for the same restaurant; the next account list brings the new
        // one's.
        const bool sameVendor = _repository.getLinkedVendorId() == vendorId;
        // The comparison above has to come before this write, which replaces the id it reads. With
        // 7 linked as "Casa", an answer with 7 keeps the name, while an answer with 8 stores 8 and
        // an empty name. Without a vendor id in the answer the link stays as it was.
        _repository.saveLinkedVendor(*vendorId,
                                     sameVendor ? _repository.getLinkedVendorName() : QString());
    }
    if (const std::optional<qint64> restaurantId = answer.integerOrText("restaurant_id"))
        _repository.saveEmployeeRestaurantId(*restaurantId);
    co_await updateToken();
    co_return ResponseModel(true, successMessage);
}

// The parameter order differs from the repository's method, which takes the type before the
// account id and the password last.
QCoro::Task<ResponseModel> AuthService::loginByAccount(qint64 vendorId, qint64 accountId,
                                                       QString password, QString accountType) {
    const Response response =
        co_await _repository.loginByAccount(vendorId, accountType, accountId, password);
    // The kind of account asked for picks the reader; the answer's content has no say in it.
    if (AccountTypes::fromAccountKind(accountType) == AccountType::employee)
        co_return co_await manageEmployeeLogin(response);
    co_return co_await manageLogin(response);
}

// No value means the answer could not be used; an empty list means it was read and holds no
// accounts. Callers should keep the two apart.
QCoro::Task<std::optional<QList<AuthorizedAccountOption>>> AuthService::fetchRestaurantAccounts(
    qint64 vendorId) {
    const Response response = co_await _repository.fetchRestaurantAccounts(vendorId);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const JsonReader answer(response.body);
    // Saved before the accounts are checked, so the name is kept even when the list proves
    // unusable. A missing or empty name writes nothing and leaves the former link as it is.
    if (const Json* name = answer.value("restaurant_name");
        name && name->is_string() && !name->get_ref<const std::string&>().empty())
        _repository.saveLinkedVendor(vendorId, json::toQString(*name));
    const Json* accounts = answer.value("accounts");
    if (!accounts || !accounts->is_array()) co_return std::nullopt;
    QList<AuthorizedAccountOption> options;
    for (const Json& entry : *accounts) {
        // An entry that is not an account makes the list unreadable as a whole.
        if (!entry.is_object()) co_return std::nullopt;
        options.append(AuthorizedAccountOption::fromJson(entry));
    }
    co_return options;
}

bool AuthService::saveUserToken(const QString& token, const QString& zoneTopic) {
    return _repository.saveUserToken(token, zoneTopic);
}

QCoro::Task<Response> AuthService::updateToken() {
    co_return co_await _repository.updateToken();
}
