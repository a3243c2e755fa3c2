/*
 * Carries the payout calls to the back end through the REST client. Reads go through readRecord,
 * which turns a response into a record or none; commands go through command, which posts a body
 * and answers with a translated success message or none. The generic getList and deleteItem are
 * built on the typed calls and turn their none into a null or a false.
 */
#include "features/disbursement/domain/repositories/disbursement_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace {

// A 200 whose body does not read is logged and counts as a failed read, so the caller keeps what
// it had.
template <class T>
std::optional<T> readRecord(const Response& response, const QString& what) {
    // Tested before parsing, so the body of a failed answer never reaches fromJson. A 201 is a
    // failure here, although command accepts it.
    if (!response.hasStatus(200)) return std::nullopt;
    try {
        return T::fromJson(response.body);
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(what, QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

}  // namespace

DisbursementRepository::DisbursementRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<DisbursementMethodBody>> DisbursementRepository::getMethodPage(
    int offset) {
    const Response response =
        co_await _apiClient.getData(AppConstants::disbursementMethodPageUri(offset));
    co_return readRecord<DisbursementMethodBody>(response, QStringLiteral("métodos de repasse"));
}

// The parameters are taken by value because a coroutine keeps its own copies of them across the
// await; references to the callers' temporaries would dangle there.
QCoro::Task<std::optional<ResponseModel>> DisbursementRepository::command(QString path, Json body,
                                                                          QString messageKey) {
    const Response response = co_await _apiClient.postData(path, body);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    // The message comes from the caller's key, not from the response body, which is not read.
    co_return ResponseModel(true, Messages::text(messageKey));
}

// Not a coroutine itself: it hands back the task of command, with the body moved into it.
QCoro::Task<std::optional<ResponseModel>> DisbursementRepository::addWithdraw(Json body) {
    return command(AppConstants::addDisbursementMethodUri, std::move(body),
                   QStringLiteral("add_successfully"));
}

QCoro::Task<std::optional<ResponseModel>> DisbursementRepository::makeDefaultMethod(Json body) {
    return command(AppConstants::makeDefaultDisbursementMethodUri, std::move(body),
                   QStringLiteral("set_default_method_successful"));
}

QCoro::Task<std::optional<ResponseModel>> DisbursementRepository::deleteMethod(qint64 id) {
    Json body = Json::object();
    // The request goes out as a POST, and this field carries the delete verb.
    body["_method"] = "delete";
    body["id"] = id;
    return command(AppConstants::deleteDisbursementMethodUri, std::move(body),
                   QStringLiteral("method_delete_successfully"));
}

QCoro::Task<std::optional<DisbursementReportModel>> DisbursementRepository::getDisbursementReport(
    int) {
    const Response response = co_await _apiClient.getData(AppConstants::disbursementReportUri);
    co_return readRecord<DisbursementReportModel>(response,
                                                  QStringLiteral("relatório de repasses"));
}

QCoro::Task<Json> DisbursementRepository::getList(std::optional<int> offset) {
    // Pages count from 1, so a missing offset means the first page.
    const std::optional<DisbursementMethodBody> page = co_await getMethodPage(offset.value_or(1));
    co_return page ? page->toJson() : Json();
}

QCoro::Task<Json> DisbursementRepository::deleteItem(qint64 id) {
    const std::optional<ResponseModel> result = co_await deleteMethod(id);
    // The success message is dropped; the generic caller learns just whether the deletion was
    // accepted.
    co_return result ? Json(true) : Json(false);
}
