/*
 * Carries the staff and role operations to the back end through ApiClient and turns each response
 * into a list or a success flag. Request bodies are built by plain helper functions and held in
 * named locals, which live in the coroutine frame while a request is pending. The two list reads
 * share RecordList for decoding, and its exceptions pass through to whoever awaits the task.
 * getList and deleteItem wrap the typed methods for the generic repository interface.
 */
#include "features/employee/domain/repositories/employee_repository.h"

#include <QLocale>

#include <cmath>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The body that addRole and updateRole share; the role's id is not in it, because updateRole puts
// the id in the path.
Json roleBody(const QString& name, const QStringList& modules) {
    Json body = Json::object();
    body["name"] = json::toStd(name);
    // The optional always holds a value, so an empty selection reaches orNull as an empty list,
    // not as an absent one.
    body["modules"] = json::orNull(std::optional<QStringList>(modules));
    return body;
}

// Everything one multipart employee request needs, gathered so that the coroutine can keep it as a
// single local across its await.
struct EmployeeUpload {
    QString uri;
    FormFields fields;
    QList<MultipartBody> files;
};

// Built outside the coroutine: GCC 12 mishandles temporaries of conditional expressions in
// coroutine bodies.
EmployeeUpload employeeUpload(const EmployeeModel& employee, const QString& password, bool isAdd,
                              const std::optional<QString>& photo) {
    EmployeeUpload upload;
    // addEmployee turns away an update without an id before calling this, so the 0 fallback does
    // not reach the path from there.
    upload.uri = isAdd ? AppConstants::employeeStoreUri
                       : AppConstants::employeeUpdateUri + QString::number(employee.id.value_or(0));
    FormFields& fields = upload.fields;
    fields.insert({QStringLiteral("f_name"), employee.fName.value_or(QString())});
    fields.insert({QStringLiteral("l_name"), employee.lName.value_or(QString())});
    fields.insert({QStringLiteral("email"), employee.email.value_or(QString())});
    // Unlike the names and the e-mail, which are sent even when empty, an empty phone is left out.
    // EmployeeForm::prepare produces such an empty phone from a bare dialling code.
    if (employee.phone && !employee.phone->isEmpty())
        fields.insert({QStringLiteral("phone"), *employee.phone});
    // The form calls this "role_id", while the JSON record calls it "employee_role_id". The field
    // is sent even without a role, as an empty text.
    fields.insert({QStringLiteral("role_id"), employee.employeeRoleId
                                                  ? QString::number(*employee.employeeRoleId)
                                                  : QString()});
    if (!password.isEmpty()) fields.insert({QStringLiteral("password"), password});
    // The commission's type and value are tested separately, and each is left out when absent. A
    // fixed commission of 5 is sent as "fixed" and "5.0".
    if (employee.commissionType)
        fields.insert({QStringLiteral("commission_type"), *employee.commissionType});
    if (employee.commissionValue)
        fields.insert({QStringLiteral("commission_value"),
                       EmployeeRepository::decimalText(*employee.commissionValue)});
    if (photo) upload.files.append(MultipartBody{QStringLiteral("image"), photo});
    return upload;
}

// Employee deletion travels as a POST, so the method and the id both go in the body; deleteRole
// instead sends a real DELETE with the id in its path.
Json deleteBody(qint64 id) {
    Json body = Json::object();
    body["_method"] = "delete";
    body["employee_id"] = id;
    return body;
}

}  // namespace

// Keeps only a reference, so the client must outlive this repository and its pending tasks.
EmployeeRepository::EmployeeRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QString EmployeeRepository::decimalText(double value) {
    // Infinity and NaN have no decimal point and would otherwise gain a ".0" below.
    if (!std::isfinite(value)) return QString::number(value);
    // The 'f' format avoids exponents, and the shortest precision yields just the digits that read
    // back as the same double: 0.1 gives "0.1", not a long expansion. QString::number ignores the
    // user's locale, so the separator stays ".".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QCoro::Task<std::optional<QList<EmployeeModel>>> EmployeeRepository::getEmployeeList() {
    const Response response = co_await _apiClient.getData(AppConstants::employeeListUri);
    // An absent result means the list did not load, which callers can tell apart from a loaded
    // list with no entries.
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return RecordList::of<EmployeeModel>(response.body, "employee list");
}

QCoro::Task<std::optional<QList<EmployeeRoleModel>>> EmployeeRepository::getRoleList() {
    const Response response = co_await _apiClient.getData(AppConstants::employeeRoleListUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return RecordList::of<EmployeeRoleModel>(response.body, "role list");
}

// The parameters are taken by value because a coroutine copies them into its frame; references
// could dangle once it suspends.
QCoro::Task<bool> EmployeeRepository::addEmployee(EmployeeModel employee, QString password,
                                                  bool isAdd, std::optional<QString> photo) {
    if (!isAdd && !employee.id) {
        // An update names the stored employee in its path; without an id there is none to update.
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Funcionário sem id não pode ser atualizado"),
                                  std::nullopt, LogLevel::warning);
        co_return false;
    }
    const EmployeeUpload upload = employeeUpload(employee, password, isAdd, photo);
    const Response response =
        co_await _apiClient.postMultipartData(upload.uri, upload.fields, upload.files);
    // Both adding methods test isSuccessStatus, while updateRole and the deletions test
    // isOkOrCreated, so the accepted answers are set per method. An employee update also comes
    // through here.
    co_return response.isSuccessStatus();
}

QCoro::Task<bool> EmployeeRepository::deleteEmployee(qint64 id) {
    const Json body = deleteBody(id);
    const Response response = co_await _apiClient.postData(AppConstants::employeeDeleteUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> EmployeeRepository::addRole(QString name, QStringList modules) {
    const Json body = roleBody(name, modules);
    const Response response =
        co_await _apiClient.postData(AppConstants::employeeRoleStoreUri, body);
    co_return response.isSuccessStatus();
}

QCoro::Task<bool> EmployeeRepository::updateRole(qint64 id, QString name, QStringList modules) {
    const QString uri = AppConstants::employeeRoleUpdateUri + QString::number(id);
    const Json body = roleBody(name, modules);
    const Response response = co_await _apiClient.postData(uri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> EmployeeRepository::deleteRole(qint64 id) {
    const QString uri = AppConstants::employeeRoleDeleteUri + QString::number(id);
    const Response response = co_await _apiClient.deleteData(uri);
    co_return response.isOkOrCreated();
}

// The offset is ignored: the whole staff list is fetched at each call.
QCoro::Task<Json> EmployeeRepository::getList(std::optional<int>) {
    const std::optional<QList<EmployeeModel>> list = co_await getEmployeeList();
    // A default Json is null and stays so when the list did not load.
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

QCoro::Task<Json> EmployeeRepository::deleteItem(qint64 id) {
    const bool deleted = co_await deleteEmployee(id);
    co_return Json(deleted);
}
