/*
 * Fetches the order report in two forms, a page for the list and the rows for an export. Each read
 * builds its address from the filters, waits for the client's answer and turns a 200 body into
 * records. Both addresses share the filter and search helpers, so that a filtered export asks for
 * the same selection as the list.
 */
#include "features/reports/domain/repositories/order_report_repository.h"

#include "api/api_client.h"
#include "api/query_text.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Shared by both addresses: a filter added here reaches the list and the export together.
void appendFilters(QString& query, const OrderReportFilters& filters) {
    QueryText::appendList(query, "types", filters.types);
    QueryText::appendList(query, "login", filters.logins);
    QueryText::appendList(query, "status_groups", filters.statusGroups);
    QueryText::appendList(query, "payment_methods", filters.paymentMethods);
}

// An unset search and an empty one mean the same, and neither adds a parameter. The piece starts
// with "&", so it has to follow another parameter.
void appendSearch(QString& query, const OrderReportFilters& filters) {
    if (filters.search && !filters.search->isEmpty())
        query += QStringLiteral("&search=") + QueryText::encoded(*filters.search);
}

}  // namespace

// The offset carries the page number and not a count of rows: page 2 gives "?limit=10&offset=2".
// The period is written even when its texts are empty, unlike in the export.
QString OrderReportRepository::buildUri(const OrderReportFilters& filters, int page) {
    QString query = QStringLiteral("?limit=") + QString::number(pageSize) +
                    QStringLiteral("&offset=") + QString::number(page) + QStringLiteral("&from=") +
                    QueryText::encoded(filters.from) + QStringLiteral("&to=") +
                    QueryText::encoded(filters.to) + QStringLiteral("&date_basis=") +
                    dateBasisValue(filters.dateBasis);
    appendFilters(query, filters);
    appendSearch(query, filters);
    return AppConstants::orderReportUri + query;
}

QString OrderReportRepository::buildExportUri(const OrderReportFilters& filters,
                                              const QList<qint64>& orderIds) {
    QString query;
    // Chosen ids replace the period, the basis and the filters altogether. Ids 7 and 9 give
    // "&order_ids[]=7&order_ids[]=9", one parameter for each.
    if (!orderIds.isEmpty()) {
        for (const qint64 id : orderIds)
            query += QStringLiteral("&order_ids[]=") + QString::number(id);
    } else {
        if (!filters.from.isEmpty())
            query += QStringLiteral("&from=") + QueryText::encoded(filters.from);
        if (!filters.to.isEmpty()) query += QStringLiteral("&to=") + QueryText::encoded(filters.to);
        query += QStringLiteral("&date_basis=") + dateBasisValue(filters.dateBasis);
        appendFilters(query, filters);
        // "Exportar (filtro atual)" exports what the list shows, its search included.
        appendSearch(query, filters);
    }
    // Both branches start their text with "&", which becomes the "?" here. The query can't be
    // empty at this point: the id loop ran at least once, or the date basis was added
    // unconditionally.
    query[0] = QLatin1Char('?');
    return AppConstants::orderReportExportUri + query;
}

QCoro::Task<std::optional<OrderReportResponse>> OrderReportRepository::getOrders(
    OrderReportFilters filters, int page) {
    const Response response = co_await _apiClient.getData(buildUri(filters, page));
    // The status is tested before the body, so a refused answer gives none whatever its body
    // holds, and the object check concerns 200 answers only.
    if (!response.hasStatus(200)) co_return std::nullopt;
    json::requireObject(response.body, "OrderReportResponse");
    co_return OrderReportResponse::fromJson(response.body);
}

QCoro::Task<QList<OrderExportRow>> OrderReportRepository::getExportRows(OrderReportFilters filters,
                                                                        QList<qint64> orderIds) {
    const Response response = co_await _apiClient.getData(buildExportUri(filters, orderIds));
    // A 200 body that is not an object ends in an empty list here, whereas getOrders puts it
    // through requireObject.
    if (!response.hasStatus(200) || !response.body.is_object()) co_return {};
    co_return JsonReader(response.body).records<OrderExportRow>("orders").value_or(
        QList<OrderExportRow>{});
}
