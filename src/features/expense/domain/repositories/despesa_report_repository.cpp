/*
 * Asks the back end for the expense report, either one page at a time or as a whole for an export.
 * Both requests share the filter text from _buildQuery; only the paged one adds a limit and a
 * page. A failed page comes back as none, which the controller tells apart from an empty page,
 * while a failed export comes back as an empty list.
 */
#include "features/expense/domain/repositories/despesa_report_repository.h"

#include "api/api_client.h"
#include "api/query_text.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

// Sessions and period exclude each other: sessions 7 and 12 give
// "caixa_session_id[]=7&caixa_session_id[]=12" and no from, to or date_basis. The kinds and the
// search follow in either case.
QString DespesaReportRepository::_buildQuery(const DespesaReportFilters& filters) {
    QString query;
    if (filters.sessionIds.isEmpty()) {
        query = QStringLiteral("from=") + QueryText::encoded(filters.from) + QStringLiteral("&to=") +
                QueryText::encoded(filters.to) + QStringLiteral("&date_basis=") +
                dateBasisValue(filters.dateBasis);
    } else {
        QStringList sessions;
        for (const qint64 id : filters.sessionIds)
            sessions << QStringLiteral("caixa_session_id[]=") + QString::number(id);
        query = sessions.join(QLatin1Char('&'));
    }
    QueryText::appendList(query, "tipos", filters.tipos);
    // The search is the user's own text, and an unencoded "&" in it would begin another parameter.
    if (filters.search && !filters.search->isEmpty())
        query += QStringLiteral("&search=") + QueryText::encoded(*filters.search);
    return query;
}

QCoro::Task<std::optional<DespesaReportResponse>> DespesaReportRepository::getDespesas(
    DespesaReportFilters filters, int page) {
    // "offset" carries the page number, not a count of rows: page 3 sends limit=20&offset=3.
    const QString uri = AppConstants::expenseUnificadoUri + QStringLiteral("?limit=") +
                        QString::number(pageSize) + QStringLiteral("&offset=") +
                        QString::number(page) + QLatin1Char('&') + _buildQuery(filters);
    const Response response = co_await _apiClient.getData(uri);
    // Another status ends quietly here; the log below is for a 200 whose body cannot be read.
    if (!response.hasStatus(200)) co_return std::nullopt;
    if (!response.body.is_object()) {
        RecordList::logUnreadable(QStringLiteral("Relatório de despesas"),
                                  QStringLiteral("a página não é um objeto"));
        co_return std::nullopt;
    }
    try {
        co_return DespesaReportResponse::fromJson(response.body);
    } catch (const JsonReadError& error) {
        RecordList::logUnreadable(QStringLiteral("Relatório de despesas"),
                                  QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<DespesaItem>> DespesaReportRepository::getDespesasExport(
    DespesaReportFilters filters) {
    const Response response = co_await _apiClient.getData(AppConstants::expenseUnificadoExportUri +
                                                          QLatin1Char('?') + _buildQuery(filters));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return {};
    const Json* items = JsonReader(response.body).value("items");
    // A missing or null list counts as no rows and is not logged, unlike a value of the wrong
    // shape.
    if (!items || items->is_null()) co_return {};
    std::optional<QList<DespesaItem>> rows = RecordList::ofOrNone<DespesaItem>(*items);
    if (!rows) {
        RecordList::logUnreadable(QStringLiteral("Exportação de despesas"),
                                  QStringLiteral("\"items\" não é uma lista de objetos"));
        co_return {};
    }
    co_return *std::move(rows);
}
