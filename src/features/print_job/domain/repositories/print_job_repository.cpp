/*
 * Talks to the back end about this device's print jobs, its print-target links and the job report.
 * A job goes from the pending list through a claim to a reported result, with its order read in
 * between when needed. The device names itself by its uuid, in the query of a read and in the body
 * of a post. The class holds no state beyond the client, so the order of the calls is up to the
 * caller. List answers share one path: the array is picked out of the body, then each entry is
 * parsed.
 */
#include "features/print_job/domain/repositories/print_job_repository.h"

#include <QUrl>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Values from this PC or the back end go into a query encoded, whatever they hold.
QString queryEncoded(const QString& value) {
    // Percent-encoding leaves plain ASCII, so Latin-1 loses nothing: "a&b" becomes "a%26b" and
    // cannot start a second parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString deviceQuery(const QString& deviceUuid) {
    return QStringLiteral("?device_uuid=") + queryEncoded(deviceUuid);
}

// The entries under `key` of a 200 answer's object; none when the answer holds no such list.
const Json* answerListIn(const Response& response, const char* key) {
    if (!response.hasStatus(200) || !response.body.is_object()) return nullptr;
    const auto it = response.body.find(key);
    if (it == response.body.end() || !it->is_array()) return nullptr;
    // The pointer leads into the response's own body, so the response must outlive its use.
    return &*it;
}

// No list gives an empty result, but an entry that fromJson refuses throws out of here and the
// entries before it are lost.
template <class T>
QList<T> answerRecordsOf(const Json* list) {
    QList<T> out;
    if (!list) return out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) out.append(T::fromJson(entry));
    return out;
}

Json deviceUuidBody(const QString& deviceUuid) {
    // The inner pair starts with a text, so the braces build an object with one key and not an
    // array.
    return Json{{"device_uuid", json::toStd(deviceUuid)}};
}

}  // namespace

PrintJobRepository::PrintJobRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

// The uuid is taken by value, as in the other coroutines here, so that it lives in the coroutine's
// frame while the request is awaited.
QCoro::Task<QList<PrintJobModel>> PrintJobRepository::fetchPending(QString deviceUuid) {
    const Response response =
        co_await _apiClient.getData(AppConstants::printJobsPendingUri + deviceQuery(deviceUuid));
    co_return answerRecordsOf<PrintJobModel>(answerListIn(response, "data"));
}

QCoro::Task<std::optional<bool>> PrintJobRepository::claim(qint64 jobId, QString deviceUuid) {
    const Response response = co_await _apiClient.postData(AppConstants::printJobClaimUri(jobId),
                                                           deviceUuidBody(deviceUuid));
    // No status, or the network failure's 1: no answer was read, whatever the back end did.
    if (!response.statusCode || response.hasStatus(1)) co_return std::nullopt;
    // From here on the back end did answer, so a refusal or an odd body is a plain false. Only a
    // JSON true grants the job; 1 or "true" does not.
    if (!response.isOkOrCreated() || !response.body.is_object()) co_return false;
    const auto claimed = response.body.find("claimed");
    co_return claimed != response.body.end() && claimed->is_boolean() && claimed->get<bool>();
}

QCoro::Task<bool> PrintJobRepository::reportResult(qint64 jobId, std::optional<QString> errorCode,
                                                   std::optional<QString> errorMessage,
                                                   bool success) {
    const std::optional<int> status =
        co_await reportResultStatus(jobId, std::move(errorCode), std::move(errorMessage), success);
    // A missing status and the network failure's 1 both come out as false; a caller that must tell
    // them apart uses reportResultStatus.
    co_return status && (*status == 200 || *status == 201);
}

QCoro::Task<std::optional<int>> PrintJobRepository::reportResultStatus(
    qint64 jobId, std::optional<QString> errorCode, std::optional<QString> errorMessage,
    bool success) {
    // The error keys are left out of the body when there is no value, not sent as null.
    Json body{{"success", success}};
    if (errorCode) body["error_code"] = json::toStd(*errorCode);
    if (errorMessage) body["error_message"] = json::toStd(*errorMessage);
    const Response response =
        co_await _apiClient.postData(AppConstants::printJobResultUri(jobId), body);
    co_return response.statusCode;
}

QCoro::Task<Response> PrintJobRepository::fetchJobOrderDetails(qint64 orderId) {
    co_return co_await fetchShown(AppConstants::orderDetailsUri + QString::number(orderId));
}

QCoro::Task<Response> PrintJobRepository::fetchJobOrder(qint64 orderId) {
    co_return co_await fetchShown(AppConstants::orderUri + QString::number(orderId));
}

QCoro::Task<Response> PrintJobRepository::fetchShown(QString path) {
    Response response = co_await _apiClient.getData(path, false);
    // The checker sees error answers only; a network failure, status 1, skips it and goes back to
    // the caller as it is.
    if (!response.isSuccessStatus() && !response.hasStatus(1)) ApiChecker::checkApi(response);
    co_return response;
}

QCoro::Task<QList<PrintTargetModel>> PrintJobRepository::fetchTargets(QString path,
                                                                      QString deviceUuid) {
    // The path must not carry a query of its own, since deviceQuery starts with "?".
    const Response response = co_await _apiClient.getData(path + deviceQuery(deviceUuid));
    co_return answerRecordsOf<PrintTargetModel>(answerListIn(response, "data"));
}

QCoro::Task<QList<PrintTargetModel>> PrintJobRepository::fetchPendingForDevice(QString deviceUuid) {
    co_return co_await fetchTargets(AppConstants::printTargetsPendingForDeviceUri,
                                    std::move(deviceUuid));
}

QCoro::Task<QList<PrintTargetModel>> PrintJobRepository::fetchConnectedToDevice(
    QString deviceUuid) {
    co_return co_await fetchTargets(AppConstants::printTargetsConnectedToDeviceUri,
                                    std::move(deviceUuid));
}

QCoro::Task<bool> PrintJobRepository::acceptTarget(qint64 id, QString deviceUuid) {
    const Response response = co_await _apiClient.postData(AppConstants::printTargetAcceptUri(id),
                                                           deviceUuidBody(deviceUuid));
    // The status alone decides; the answer's body is not looked at.
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> PrintJobRepository::rejectTarget(qint64 id, QString deviceUuid) {
    const Response response = co_await _apiClient.postData(AppConstants::printTargetRejectUri(id),
                                                           deviceUuidBody(deviceUuid));
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<QString>> PrintJobRepository::generatePairingCode(QString deviceUuid) {
    const Response response = co_await _apiClient.postData(
        AppConstants::deviceSessionPairingCodeUri, deviceUuidBody(deviceUuid));
    // No code is looked for in an error answer or in a body that is not an object.
    if (!response.isOkOrCreated() || !response.body.is_object()) co_return std::nullopt;
    co_return anyText(JsonReader(response.body), "code");
}

QCoro::Task<QList<PrintJobReportModel>> PrintJobRepository::listReport(QString dateFrom,
                                                                       QString dateTo,
                                                                       std::optional<int> limit) {
    // For the first two days of a January with a limit of 50, the query ends in
    // "?date_from=2024-01-01&date_to=2024-01-02&limit=50". Without a limit that parameter is
    // absent, while a limit of 0 is still sent.
    QString path = AppConstants::printJobsReportUri + QStringLiteral("?date_from=") +
                   queryEncoded(dateFrom) + QStringLiteral("&date_to=") + queryEncoded(dateTo);
    if (limit) path += QStringLiteral("&limit=") + QString::number(*limit);
    const Response response = co_await _apiClient.getData(path);
    // The report's rows come under "jobs", unlike the other lists, which come under "data".
    co_return answerRecordsOf<PrintJobReportModel>(answerListIn(response, "jobs"));
}
