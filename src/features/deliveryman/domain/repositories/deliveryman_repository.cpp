/*
 * Turns the courier operations into REST calls through the one ApiClient and the answers into
 * models or a plain success flag. The lists go through RecordList::read, the reviews through
 * reviewsOf, and the commands report only whether the status was a 200 or 201. The helpers in the
 * unnamed namespace build addresses and bodies before a coroutine awaits the client. No state is
 * kept between calls, so a caller that wants fresh data after a command has to ask for the list
 * again.
 */
#include "features/deliveryman/domain/repositories/deliveryman_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The three parts of a multipart save, gathered in one value so that addDeliveryMan can keep them
// together across its await.
struct DeliveryManUpload {
    QString uri;
    FormFields fields;
    QList<MultipartBody> files;
};

// Built outside the coroutine: GCC 12 mishandles temporaries of conditional expressions in
// coroutine bodies.
DeliveryManUpload deliveryManUpload(const DeliveryManModel& man, const QString& password,
                                    bool isAdd, const DeliveryManUploads& uploads) {
    DeliveryManUpload upload;
    // An update carries the id at the end of its path, so id 7 appends "7". The fallback 0 is not
    // reached from addDeliveryMan, which turns away an update without an id first.
    upload.uri = isAdd ? AppConstants::addDeliveryManUri
                       : AppConstants::updateDeliveryManUri + QString::number(man.id.value_or(0));
    FormFields& fields = upload.fields;
    // All seven text fields are sent, an absent one as empty text, so the set of names in the body
    // is the same for adding and updating.
    fields.insert({QStringLiteral("f_name"), man.fName.value_or(QString())});
    fields.insert({QStringLiteral("l_name"), man.lName.value_or(QString())});
    fields.insert({QStringLiteral("email"), man.email.value_or(QString())});
    fields.insert({QStringLiteral("password"), password});
    fields.insert({QStringLiteral("phone"), man.phone.value_or(QString())});
    fields.insert({QStringLiteral("identity_type"), man.identityType.value_or(QString())});
    fields.insert({QStringLiteral("identity_number"), man.identityNumber.value_or(QString())});
    // Without a picked photo the body has no photo part at all, rather than an empty one.
    if (uploads.photo)
        upload.files.append(MultipartBody{DeliverymanRepository::photoField, uploads.photo});
    // Each document picture becomes its own part under the same field name, in list order.
    for (const QString& file : uploads.identityImages)
        upload.files.append(MultipartBody{DeliverymanRepository::identityImageField, file});
    return upload;
}

// The request goes out as a POST, so the body itself names the delete method next to the id.
Json deleteBody(qint64 id) {
    Json body = Json::object();
    body["_method"] = "delete";
    body["delivery_man_id"] = id;
    return body;
}

// Opens the query string, so uri must not have one yet and further parameters follow with "&": id
// 7 gives "?delivery_man_id=7", to which the status call adds "&status=1".
QString withId(const QString& uri, qint64 id) {
    return uri + QStringLiteral("?delivery_man_id=") + QString::number(id);
}

// Gives none both for a status other than 200 and for a 200 whose body does not read, but only the
// second is logged here.
std::optional<QList<ReviewModel>> reviewsOf(const Response& response) {
    if (!response.hasStatus(200)) return std::nullopt;
    try {
        const JsonReader r(response.body);
        // Thrown inside the try on purpose: a body of the wrong shape takes the same way out as a
        // wrong field, one log entry and none.
        if (!r.isObject()) throw JsonReadError("reviews", "expected an object");
        std::optional<QList<ReviewModel>> reviews = r.records<ReviewModel>("reviews");
        // An absent list is raised as an error too, so that it leaves a log entry instead of
        // passing silently as none.
        if (!reviews) throw JsonReadError("reviews", "missing");
        return reviews;
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QStringLiteral("avaliações do entregador"),
                                  QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

}  // namespace

DeliverymanRepository::DeliverymanRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<DeliveryManModel>>> DeliverymanRepository::getDeliveryManList() {
    const Response response = co_await _apiClient.getData(AppConstants::deliveryManListUri);
    co_return RecordList::read<DeliveryManModel>(response, QStringLiteral("entregadores"));
}

QCoro::Task<std::optional<QList<DeliveryManListModel>>>
DeliverymanRepository::getAvailableDeliveryManList() {
    const Response response = co_await _apiClient.getData(AppConstants::allDeliveryManUri);
    co_return RecordList::read<DeliveryManListModel>(response,
                                                     QStringLiteral("entregadores disponíveis"));
}

QCoro::Task<std::optional<QList<ReviewModel>>> DeliverymanRepository::getDeliveryManReviews(
    qint64 id) {
    // The address is a named local, so it lives in the coroutine frame until the answer is back.
    const QString uri = withId(AppConstants::deliveryManPreviewUri, id);
    const Response response = co_await _apiClient.getData(uri);
    co_return reviewsOf(response);
}

// The id and the new status both travel in the query; there is no body.
QCoro::Task<bool> DeliverymanRepository::updateDeliveryManStatus(qint64 id, int status) {
    const QString uri = withId(AppConstants::deliveryManStatusUri, id) +
                        QStringLiteral("&status=") + QString::number(status);
    // A command, though a GET: never answered from a kept copy or another request in flight.
    const Response response = co_await _apiClient.getDataFresh(uri);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> DeliverymanRepository::deleteDeliveryMan(qint64 id) {
    const Json body = deleteBody(id);
    const Response response =
        co_await _apiClient.postData(AppConstants::deleteDeliveryManUri, body);
    co_return response.isOkOrCreated();
}

// The record, password and files are taken by value, so the coroutine owns them whatever the
// caller does with its own.
QCoro::Task<bool> DeliverymanRepository::addDeliveryMan(DeliveryManModel deliveryMan,
                                                        QString password, bool isAdd,
                                                        DeliveryManUploads uploads) {
    if (!isAdd && !deliveryMan.id) {
        // An update names the stored courier in its path; without an id there is none to update.
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Entregador sem id não pode ser atualizado"),
                                  std::nullopt, LogLevel::warning);
        co_return false;
    }
    // Held in a local for the whole await, as the client is handed its members.
    const DeliveryManUpload upload = deliveryManUpload(deliveryMan, password, isAdd, uploads);
    const Response response =
        co_await _apiClient.postMultipartData(upload.uri, upload.fields, upload.files);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> DeliverymanRepository::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    const QString uri = withId(AppConstants::assignDeliveryManUri, deliveryManId) +
                        QStringLiteral("&order_id=") + QString::number(orderId);
    // A command, though a GET: never answered from a kept copy or another request in flight.
    const Response response = co_await _apiClient.getDataFresh(uri);
    co_return response.isOkOrCreated();
}

// The offset is ignored: the whole list is fetched whichever page is asked for.
QCoro::Task<Json> DeliverymanRepository::getList(std::optional<int>) {
    const std::optional<QList<DeliveryManModel>> list = co_await getDeliveryManList();
    // Stays a default-constructed Json when no list could be read; only a list that was read is
    // converted.
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

// Wraps the success flag of deleteDeliveryMan in a Json value, as the generic interface asks.
QCoro::Task<Json> DeliverymanRepository::deleteItem(qint64 id) {
    const bool deleted = co_await deleteDeliveryMan(id);
    co_return Json(deleted);
}
