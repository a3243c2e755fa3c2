/*
 * Runs sign-in and sign-out for the screens and tells the rest of the application about them
 * through signals. Account data and requests are passed on to the service; the controller itself
 * adds the loading flag, the remember-me choice and the order of steps. A sign-in goes from the
 * service call to device registration, then to the stored credentials where a typed login was
 * used, then to the profile, the signedIn signal and the first page. A failed one ends in the log
 * and, if it has a text, in a message to the user.
 */
#include "features/auth/controllers/auth_controller.h"

#include "api/response.h"
#include "features/auth/domain/models/authorized_account_option.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/device_session_registry.h"
#include "interface/profile_loader.h"
#include "util/app_logger.h"

AuthController::AuthController(AuthServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

AuthController::~AuthController() = default;

bool AuthController::isLoggedIn() const {
    return _service.isLoggedIn();
}

// Both tests are needed: an account type other than employee does not by itself mean that somebody
// is signed in.
bool AuthController::isSignedInOwner() const {
    return isLoggedIn() && !isEmployee();
}

AccountType AuthController::getUserType() const {
    return _service.getUserType();
}

bool AuthController::isEmployee() const {
    return getUserType() == AccountType::employee;
}

bool AuthController::canAccess(const QString& key) const {
    return _service.canAccess(key);
}

QStringList AuthController::employeeModules() const {
    return _service.employeeModules();
}

QString AuthController::getUserToken() const {
    return _service.getUserToken();
}

std::optional<qint64> AuthController::getEmployeeRestaurantId() const {
    return _service.getEmployeeRestaurantId();
}

QString AuthController::getEmployeeFirstName() const {
    return _service.getEmployeeFirstName();
}

QString AuthController::getEmployeeLastName() const {
    return _service.getEmployeeLastName();
}

QString AuthController::getEmployeeEmail() const {
    return _service.getEmployeeEmail();
}

QString AuthController::getEmployeePhone() const {
    return _service.getEmployeePhone();
}

QString AuthController::getEmployeeImage() const {
    return _service.getEmployeeImage();
}

QString AuthController::getEmployeeRoleName() const {
    return _service.getEmployeeRoleName();
}

QString AuthController::employeeFullName() const {
    return _service.employeeFullName();
}

bool AuthController::matchesEmployee(const std::optional<QString>& name) const {
    return _service.matchesEmployee(name);
}

bool AuthController::isRestrictedReportViewer() const {
    return _service.isRestrictedReportViewer();
}

std::optional<qint64> AuthController::getLinkedVendorId() const {
    return _service.getLinkedVendorId();
}

QString AuthController::getLinkedVendorName() const {
    return _service.getLinkedVendorName();
}

void AuthController::saveLinkedVendor(qint64 id, const QString& name) {
    _service.saveLinkedVendor(id, name);
}

void AuthController::clearLinkedVendor() {
    _service.clearLinkedVendor();
}

QString AuthController::getUserNumber() const {
    return _service.getUserNumber();
}

QString AuthController::getUserPassword() const {
    return _service.getUserPassword();
}

void AuthController::saveUserCredentials(const QString& number, const QString& password) {
    _service.saveUserCredentials(number, password);
}

QCoro::Task<bool> AuthController::clearUserCredentials() {
    co_return co_await _service.clearUserCredentials();
}

// The choice is held in memory only and takes effect in completeSignIn(), after the server has
// accepted the login.
void AuthController::toggleRememberMe() {
    _rememberMe = !_rememberMe;
    notify();
}

// Listeners are notified at every call, even when the value stays the same.
void AuthController::setLoading(bool loading) {
    _isLoading = loading;
    notify();
}

// signedOut goes out only after the clearing has finished, so its listeners find the data already
// handled. It is sent whatever the result, which the caller receives separately.
QCoro::Task<bool> AuthController::clearSharedData() {
    const bool done = co_await _service.clearSharedData();
    Q_EMIT signedOut();
    co_return done;
}

QCoro::Task<> AuthController::toggleRestaurantClosedStatus() {
    co_await toggleStoreStatus(true);
}

QCoro::Task<> AuthController::toggleCatalogOnlineStatus() {
    co_await toggleStoreStatus(false);
}

// Shared by both toggles: true switches the restaurant, false the online catalogue.
// storeStatusChanged is sent only when the response is accepted, while notify() runs in both
// cases, so that views also redraw after a refusal.
QCoro::Task<> AuthController::toggleStoreStatus(bool restaurant) {
    // Two statements: GCC 12 miscompiles co_await in both arms of a conditional expression.
    Response response;
    if (restaurant)
        response = co_await _service.toggleRestaurantClosedStatus();
    else
        response = co_await _service.toggleCatalogOnlineStatus();
    if (response.isOkOrCreated()) {
        AppLogger::instance().log(LogCategory::auth,
                                  restaurant
                                      ? QStringLiteral("Status do restaurante alternado")
                                      : QStringLiteral("Status do catálogo online alternado"),
                                  std::nullopt, LogLevel::info);
        Q_EMIT storeStatusChanged();
    }
    notify();
}

// Registration is detached, so a slow or failing one does not hold up the sign-in. Without a
// registry in the container nothing happens.
void AuthController::startDeviceRegistration(bool isEmployee) {
    if (DeviceSessionRegistry* sessions = Get::tryFind<DeviceSessionRegistry>())
        runDetached(sessions->registerSession(isEmployee),
                    QStringLiteral("registro da sessão do dispositivo"));
}

// The texts are taken by value because the coroutine outlives the caller's expression. The loading
// flag is lowered before the result is handled, and the device is registered only after a success.
QCoro::Task<ResponseModel> AuthController::login(QString email, QString password) {
    setLoading(true);
    const ResponseModel result = co_await _service.login(email, password);
    setLoading(false);
    if (result.isSuccess) startDeviceRegistration(false);
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::loginAsEmployee(QString email, QString password) {
    setLoading(true);
    const ResponseModel result = co_await _service.loginAsEmployee(email, password);
    setLoading(false);
    if (result.isSuccess) startDeviceRegistration(true);
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::loginByAccount(qint64 accountId, QString password,
                                                          QString accountType) {
    // The accounts belong to the vendor linked to this device. Without a link the call fails
    // before the loading flag is raised, and no request is sent.
    const std::optional<qint64> vendorId = getLinkedVendorId();
    if (!vendorId) co_return ResponseModel(false, notLinkedMessage);
    setLoading(true);
    const ResponseModel result =
        co_await _service.loginByAccount(*vendorId, accountId, password, accountType);
    setLoading(false);
    // The account's kind arrives as text and is converted here, since registration only needs to
    // know whether it is an employee.
    if (result.isSuccess)
        startDeviceRegistration(AccountTypes::fromAccountKind(accountType) ==
                                AccountType::employee);
    co_return result;
}

QCoro::Task<std::optional<QList<AuthorizedAccountOption>>>
AuthController::fetchRestaurantAccounts() {
    // With no linked vendor there is nothing to ask for, so the answer is an empty optional and
    // not an empty list.
    const std::optional<qint64> vendorId = getLinkedVendorId();
    if (!vendorId) co_return std::nullopt;
    co_return co_await _service.fetchRestaurantAccounts(*vendorId);
}

QCoro::Task<Response> AuthController::updateToken() {
    co_return co_await _service.updateToken();
}

// Entry point for a typed email and password. The login call already raises and lowers the loading
// flag and starts device registration, so only the outcome is handled here.
QCoro::Task<> AuthController::signIn(AccountType type, QString email, QString password) {
    const bool employee = type == AccountType::employee;
    // Two statements: GCC 12 miscompiles co_await in both arms of a conditional expression.
    ResponseModel result(false, std::nullopt);
    if (employee)
        result = co_await loginAsEmployee(email, password);
    else
        result = co_await login(email, password);
    if (result.isSuccess)
        co_await completeSignIn(employee, email, password);
    else
        reportSignInFailure(email, result.message);
}

// Entry point for an account picked from the linked vendor's list; the account's name takes the
// place of the email in the failure log.
QCoro::Task<> AuthController::signInWithAccount(AuthorizedAccountOption account, QString password) {
    const ResponseModel result = co_await loginByAccount(account.id, password, account.type);
    if (result.isSuccess)
        co_await completeAccountSignIn(account);
    else
        reportSignInFailure(account.name, result.message);
}

QCoro::Task<> AuthController::completeSignIn(bool asEmployee, QString email, QString password) {
    AppLogger::instance().log(
        LogCategory::auth, QStringLiteral("Login bem-sucedido"),
        email + (asEmployee ? QStringLiteral(" (funcionário)") : QStringLiteral(" (dono)")),
        LogLevel::info);
    // Without remember-me, credentials saved by an earlier sign-in are cleared, so that they don't
    // outlast the user's choice. This is done before finishSignIn(), which leaves the page.
    if (_rememberMe)
        saveUserCredentials(email, password);
    else
        co_await clearUserCredentials();
    // An owner gives (false, true), so the profile is loaded and the device linked; an employee
    // gives (true, false).
    co_await finishSignIn(asEmployee, !asEmployee);
}

// Leaves the remembered credentials alone and never links the device, because loginByAccount()
// succeeds only where a link already exists.
QCoro::Task<> AuthController::completeAccountSignIn(AuthorizedAccountOption account) {
    AppLogger::instance().log(LogCategory::auth, QStringLiteral("Login bem-sucedido"),
                              account.name + QStringLiteral(" (por dispositivo)"), LogLevel::info);
    co_await finishSignIn(account.isEmployee(), false);
}

// Common end of both sign-in ways. The owner's profile is awaited because the restaurant link is
// read from it; an employee's theme colour is only decoration, so it loads in the background.
// Without a ProfileLoader both steps are skipped and the sign-in still completes.
QCoro::Task<> AuthController::finishSignIn(bool employeeAccount, bool linkDevice) {
    if (ProfileLoader* profile = Get::tryFind<ProfileLoader>()) {
        if (employeeAccount) {
            runDetached(profile->loadMyThemeColor(), QStringLiteral("cor do tema do funcionário"));
        } else {
            co_await profile->getProfile();
            if (linkDevice) {
                // A profile without a restaurant leaves any earlier link as it was.
                if (const std::optional<ProfileRestaurantLink> link =
                        profile->firstRestaurantLink())
                    saveLinkedVendor(link->id, link->name);
            }
        }
    }
    // Sent before the navigation, so directly connected listeners have run by the time the pages
    // are replaced.
    Q_EMIT signedIn();
    Navigation::offAllNamed(RouteHelper::initial);
}

void AuthController::reportSignInFailure(const QString& who,
                                         const std::optional<QString>& message) {
    // A missing message counts as an empty one: the failure is still logged, but no message is
    // shown.
    const QString text = message.value_or(QString());
    AppLogger::instance().log(LogCategory::auth, QStringLiteral("Login falhou"),
                              who + QStringLiteral(" — ") + text, LogLevel::warning);
    // An empty message was already shown by the REST client.
    if (!text.isEmpty()) showCustomSnackBar(text);
}
