/*
 * Talks to the card-terminal service: it starts, checks and cancels charges, sends and lists
 * pre-sales, and reads or changes express sales. Starts and actions return an answer struct,
 * filled on a refusal from the first error in the body, while the reads pass through objectOf200
 * and return raw JSON or none. A charge runs from startCharge, whose identificador is the argument
 * for chargeStatus and cancelCharge. The false given to the client with each request turns off its
 * own error report.
 */
#include "features/payment/domain/repositories/pinpdv_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The first entry of a refusal's `errors`, code and message.
void readFirstError(const Json& body, PinpdvStartAnswer& answer) {
    if (!body.is_object()) return;
    const auto errors = body.find("errors");
    // The empty test must come before front(), which is undefined on an empty array. When any test
    // fails, code and message stay as they were, unset in a fresh answer.
    if (errors == body.end() || !errors->is_array() || errors->empty()) return;
    const JsonReader first(errors->front());
    answer.errorCode = first.asText("code");
    answer.errorMessage = first.asText("message");
}

// Fills a throwaway start answer so that express actions read a refusal by the same rules as
// charges.
std::optional<QString> firstErrorMessage(const Json& body) {
    PinpdvStartAnswer answer;
    readFirstError(body, answer);
    return answer.errorMessage;
}

// Takes the request as a task, so that awaiting and judging it stand in one place. A 200 whose
// body is a list or null gives none as well.
QCoro::Task<std::optional<Json>> objectOf200(QCoro::Task<Response> request) {
    const Response response = co_await std::move(request);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    co_return response.body;
}

}  // namespace

PinpdvRepository::PinpdvRepository(ApiClient& client) : _client(client) {}

QString PinpdvRepository::pathId(const QString& id) {
    // Encoding keeps an id within one path segment: "a/b c" becomes "a%2Fb%20c". The result is
    // plain ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QCoro::Task<PinpdvStartAnswer> PinpdvRepository::startCharge(double valor, int tipoPagamento,
                                                             int parcelas, QString descricao) {
    const Json body{{"valor", valor},
                    {"tipo_pagamento", tipoPagamento},
                    {"parcelas", parcelas},
                    {"descricao", descricao.toStdString()}};
    const Response response =
        co_await _client.postData(AppConstants::pinpdvChargeUri, body, std::nullopt, false);
    PinpdvStartAnswer answer;
    // Only 201 with an object body starts a charge. A 200 falls through to the error reading and
    // comes back not accepted, with no error code unless the body has errors.
    if (response.hasStatus(201) && response.body.is_object()) {
        answer.accepted = true;
        answer.identificador = JsonReader(response.body).asText("identificador");
        co_return answer;
    }
    readFirstError(response.body, answer);
    co_return answer;
}

QCoro::Task<std::optional<Json>> PinpdvRepository::chargeStatus(QString identificador) {
    co_return co_await objectOf200(
        _client.getData(AppConstants::pinpdvChargeStatusUri(pathId(identificador)), false));
}

QCoro::Task<> PinpdvRepository::cancelCharge(QString identificador) {
    // The query is added after the id has been encoded, so its "?" stays a separator. Completion
    // tells only that the request ended, not that the charge was cancelled.
    co_await _client.deleteData(
        AppConstants::pinpdvChargeStatusUri(pathId(identificador)) + QStringLiteral("?forca=true"),
        false);
}

QCoro::Task<PinpdvStartAnswer> PinpdvRepository::sendPresale(double valor, int tipoPagamento,
                                                             QString descricao,
                                                             std::optional<Json> orderId) {
    Json body{{"valor", valor},
              {"tipo_pagamento", tipoPagamento},
              {"descricao", descricao.toStdString()}};
    // Without an order the key is left out, not sent as null.
    if (orderId) body["order_id"] = *orderId;
    const Response response =
        co_await _client.postData(AppConstants::pinpdvPresaleUri, body, std::nullopt, false);
    PinpdvStartAnswer answer;
    // Here the status alone decides and the body of an accepted pre-sale is not read, so
    // identificador stays unset.
    answer.accepted = response.hasStatus(201);
    if (!answer.accepted) readFirstError(response.body, answer);
    co_return answer;
}

QCoro::Task<std::optional<Json>> PinpdvRepository::presales() {
    const std::optional<Json> body =
        co_await objectOf200(_client.getData(AppConstants::pinpdvPresaleUri, false));
    if (!body) co_return std::nullopt;
    const auto data = body->find("data");
    // An empty list passes this test and is returned as such, so a caller can tell no pre-sales
    // from a failed read.
    if (data == body->end() || !data->is_array()) co_return std::nullopt;
    co_return *data;
}

QCoro::Task<std::optional<Json>> PinpdvRepository::expressSales(QString queryString) {
    // The query text is joined to the address as given: nothing here adds a "?" or encodes its
    // values, and the report below does the same.
    co_return co_await objectOf200(
        _client.getData(AppConstants::pinpdvExpressUri + queryString, false));
}

QCoro::Task<std::optional<Json>> PinpdvRepository::expressReport(QString queryString) {
    co_return co_await objectOf200(
        _client.getData(AppConstants::pinpdvExpressReportUri + queryString, false));
}

QCoro::Task<PinpdvActionAnswer> PinpdvRepository::expressAction(QString path,
                                                                std::optional<Json> body) {
    Response response;
    // Having a body picks the verb, not what it holds: an optional that carries a JSON null is
    // still sent as a POST. The path is used as it comes, so ids in it must already have gone
    // through pathId.
    if (body)
        response = co_await _client.postData(path, *body, std::nullopt, false);
    else
        response = co_await _client.deleteData(path, false);
    PinpdvActionAnswer answer;
    answer.ok = response.isOkOrCreated();
    // The message can still be none after a failure, when the body has no readable errors list.
    if (!answer.ok) answer.errorMessage = firstErrorMessage(response.body);
    co_return answer;
}
