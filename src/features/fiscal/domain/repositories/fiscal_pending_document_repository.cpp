/*
 * Reads the pending documents and sets their archived mark through the API client. listUri turns
 * period and filters into the query that getList sends, while getDetail and setArchived put the
 * document's id in the path. The answers of the two reads are checked for status and shape first,
 * and a model that cannot be read becomes none rather than an exception for the caller.
 */
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

QString FiscalPendingDocumentRepository::listUri(const QDate& start, const QDate& end,
                                                 const FiscalPendingFilters& filters) {
    const QString day = QStringLiteral("yyyy-MM-dd");
    QString uri = AppConstants::fiscalPendingDocumentsUri + QStringLiteral("?date_from=") +
                  start.toString(day) + QStringLiteral("&date_to=") + end.toString(day);
    // Unset filters are left out of the query; a set one is sent even when it is 0.
    if (filters.serie) uri += QStringLiteral("&serie=") + QString::number(*filters.serie);
    if (filters.orderId) uri += QStringLiteral("&order_id=") + QString::number(*filters.orderId);
    if (filters.tipo)
        uri +=
            QStringLiteral("&tipo=") + QString::fromLatin1(QUrl::toPercentEncoding(*filters.tipo));
    if (filters.item && !filters.item->isEmpty()) {
        // A query component: spaces as plus signs, everything else reserved in UTF-8 percents.
        QByteArray encoded = QUrl::toPercentEncoding(*filters.item, QByteArray(" "));
        // The spaces were left alone by the encoding, so they can be told from a typed plus, which
        // is already %2B: "a b+c" becomes "a b%2Bc" and then "a+b%2Bc".
        encoded.replace(' ', '+');
        uri += QStringLiteral("&item=") + QString::fromLatin1(encoded);
    }
    // Sent even when the filter is unset, as "all". The filter's default is false, so an untouched
    // one asks for arquivada=0.
    uri += QStringLiteral("&arquivada=");
    if (!filters.arquivada)
        uri += QStringLiteral("all");
    else
        uri += *filters.arquivada ? QStringLiteral("1") : QStringLiteral("0");
    return uri;
}

QCoro::Task<std::optional<QList<FiscalPendingDocumentModel>>>
FiscalPendingDocumentRepository::getList(QDate start, QDate end, FiscalPendingFilters filters) {
    const Response response = co_await _apiClient.getData(listUri(start, end, filters));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    // An empty array passes and gives an empty list, which callers can tell from none.
    if (data == response.body.end() || !data->is_array()) co_return std::nullopt;
    QList<FiscalPendingDocumentModel> out;
    // An element of another shape ends the loading with nothing shown rather than a list with
    // silent gaps.
    try {
        for (const Json& element : *data) out.append(FiscalPendingDocumentModel::fromJson(element));
    } catch (const JsonReadError&) {
        co_return std::nullopt;
    }
    co_return out;
}

QCoro::Task<std::optional<FiscalPendingDocumentDetailModel>>
FiscalPendingDocumentRepository::getDetail(qint64 id) {
    const Response response = co_await _apiClient.getData(AppConstants::fiscalPendingDocumentsUri +
                                                          QLatin1Char('/') + QString::number(id));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_object()) co_return std::nullopt;
    try {
        // The model is built inside the try, so a wrongly typed field ends in the handler below as
        // none.
        co_return FiscalPendingDocumentDetailModel::fromJson(*data);
    } catch (const JsonReadError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> FiscalPendingDocumentRepository::setArchived(qint64 id, bool archived) {
    const Json body{{"arquivada", archived}};
    const Response response =
        co_await _apiClient.postData(AppConstants::fiscalPendingDocumentsUri + QLatin1Char('/') +
                                         QString::number(id) + QStringLiteral("/archive"),
                                     body);
    // False covers a refusal as well as a request that failed; the two are not told apart here.
    co_return response.isOkOrCreated();
}
