/*
 * Fetches the fiscal report and runs the commands on single documents through the API client. The
 * list query comes from listUri and the paths for one order from orderUri, while objectAt does the
 * shape check that several answers share. Failures come back as values: none for a list or an XML,
 * false for a yes or no question, and a text to show for a cancellation.
 */
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// For order 12 and "xml" this gives the report's path followed by "/12/xml". The action goes in
// unencoded, so it must be a plain path segment.
QString orderUri(qint64 orderId, const char* action) {
    return AppConstants::fiscalReportUri + QLatin1Char('/') + QString::number(orderId) +
           QLatin1Char('/') + QLatin1String(action);
}

// Values come from the screens' fixed lists today; encoding them keeps a query sound if one ever
// carries other text.
QString queryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Returns a pointer into the body, valid as long as the response it came from, or null when the
// body is no object or the key is missing or holds another type.
const Json* objectAt(const Json& body, const char* key) {
    if (!body.is_object()) return nullptr;
    const auto it = body.find(key);
    if (it == body.end() || !it->is_object()) return nullptr;
    return &*it;
}

}  // namespace

// An empty status counts as unset and is left out, whereas tipo and arquivada are part of each
// query. An unset arquivada is sent as "all", which is also what default filters ask for here.
QString FiscalReportRepository::listUri(const QDate& start, const QDate& end, const QString& tipo,
                                        const FiscalReportFilters& filters) {
    const QString day = QStringLiteral("yyyy-MM-dd");
    QString uri = AppConstants::fiscalReportUri + QStringLiteral("?date_from=") +
                  start.toString(day) + QStringLiteral("&date_to=") + end.toString(day) +
                  QStringLiteral("&tipo=") + queryValue(tipo);
    if (filters.status && !filters.status->isEmpty())
        uri += QStringLiteral("&status=") + queryValue(*filters.status);
    if (filters.caixaSessionId)
        uri += QStringLiteral("&caixa_session_id=") + QString::number(*filters.caixaSessionId);
    uri += QStringLiteral("&arquivada=");
    if (!filters.arquivada)
        uri += QStringLiteral("all");
    else
        uri += *filters.arquivada ? QStringLiteral("1") : QStringLiteral("0");
    return uri;
}

QCoro::Task<std::optional<FiscalReportList>> FiscalReportRepository::getList(
    QDate start, QDate end, QString tipo, FiscalReportFilters filters) {
    const Response response = co_await _apiClient.getData(listUri(start, end, tipo, filters));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_array()) co_return std::nullopt;
    FiscalReportList out;
    out.items.reserve(static_cast<qsizetype>(data->size()));
    // A row of another shape makes the whole answer unreadable: a report with silent gaps would
    // show totals that its rows do not add up to.
    try {
        for (const Json& element : *data)
            out.items.append(FiscalReportItemModel::fromJson(element));
    } catch (const JsonReadError&) {
        co_return std::nullopt;
    }
    // The totals are optional: without an object under "resumo" the rows are still returned, with
    // the totals as they were default-constructed.
    if (const Json* resumo = objectAt(response.body, "resumo"))
        out.resumo = FiscalReportResumoModel::fromJson(*resumo);
    co_return out;
}

// Here none is the success, and a text is the reason for the failure.
QCoro::Task<std::optional<QString>> FiscalReportRepository::cancelar(qint64 orderId,
                                                                     QString justificativa) {
    const Json body{{"justificativa", json::toStd(justificativa)}};
    const Response response =
        co_await _apiClient.postData(orderUri(orderId, "cancelar"), body, std::nullopt, false);
    if (response.isOkOrCreated()) co_return std::nullopt;
    if (response.body.is_object()) {
        const auto message = response.body.find("message");
        // A text is returned as it is, any other type as its JSON text. A null or missing message
        // falls through to the general text below.
        if (message != response.body.end() && !message->is_null())
            co_return message->is_string() ? json::toQString(*message) : json::toText(*message);
    }
    // An answer with status 422 and no message ends in "(HTTP 422)"; when there was no status at
    // all the number shown is 0.
    co_return QStringLiteral("Não foi possível cancelar a nota (HTTP %1).")
        .arg(response.statusCode.value_or(0));
}

QCoro::Task<bool> FiscalReportRepository::temNotaCancelavel(qint64 orderId) {
    const Response response = co_await _apiClient.getData(orderUri(orderId, "status"), false);
    // A failed request also answers false, so false means that the document is not known to be
    // cancelable.
    if (!response.hasStatus(200)) co_return false;
    const Json* data = objectAt(response.body, "data");
    if (!data) co_return false;
    const auto cancelable = data->find("cancelable");
    // The order of the checks matters, as get<bool>() throws on another type. The text "true" or
    // the number 1 counts as no.
    co_return cancelable != data->end() && cancelable->is_boolean() && cancelable->get<bool>();
}

QCoro::Task<bool> FiscalReportRepository::reemitir(qint64 orderId) {
    // The order is named in the path alone, so the body is an empty object.
    const Response response =
        co_await _apiClient.postData(orderUri(orderId, "reemitir"), Json::object());
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<QString>> FiscalReportRepository::getXml(qint64 orderId) {
    co_return co_await xmlAt(orderUri(orderId, "xml"));
}

QCoro::Task<std::optional<QString>> FiscalReportRepository::getXmlEntrada(qint64 entradaId) {
    // Here the kind comes before the id, as in "/entrada/7/xml", so orderUri cannot build it.
    co_return co_await xmlAt(AppConstants::fiscalReportUri + QStringLiteral("/entrada/") +
                             QString::number(entradaId) + QStringLiteral("/xml"));
}

// Shared by both XML reads. The path is taken by value so that the coroutine owns it across the
// wait.
QCoro::Task<std::optional<QString>> FiscalReportRepository::xmlAt(QString uri) {
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    const Json* data = objectAt(response.body, "data");
    if (!data) co_return std::nullopt;
    const auto xml = data->find("xml");
    // A missing "xml" or one that is no text gives none, but an empty text is passed on as an
    // answer.
    if (xml == data->end() || !xml->is_string()) co_return std::nullopt;
    co_return json::toQString(*xml);
}
