/*
 * Fetches the period report page by page, the same report as one export, and the list of sessions.
 * One query builder serves both the page and the export, so equal filters ask for the same rows.
 * The page request gives none on failure and throws on a wrong shape, while the two list requests
 * share a helper that answers a failure with an empty list.
 */
#include "features/caixa/domain/repositories/caixa_report_repository.h"

#include "api/api_client.h"
#include "api/query_text.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

const QString periodoUri = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo");
const QString periodoExportUri = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo-export");
const QString sessoesUri = QStringLiteral("/api/v1/vendor/caixa/historico");

template <class T>
QList<T> reportListUnder(const Response& response, const char* key) {
    // A failed request, a body that is not an object and a missing list all give the same empty
    // result.
    if (!response.hasStatus(200) || !response.body.is_object()) return {};
    const JsonReader r(response.body);
    return r.records<T>(key).value_or(QList<T>{});
}

}  // namespace

CaixaReportRepository::CaixaReportRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QString CaixaReportRepository::_buildQuery(const CaixaReportFilters& filters) {
    QString query;
    if (filters.sessionIds.isEmpty()) {
        query = QStringLiteral("from=") + QueryText::encoded(filters.from) + QStringLiteral("&to=") +
                QueryText::encoded(filters.to);
    } else {
        QStringList sessions;
        // Here from and to are left out altogether. Ids 4 and 9 give
        // caixa_session_id[]=4&caixa_session_id[]=9.
        for (const qint64 id : filters.sessionIds)
            sessions << QStringLiteral("caixa_session_id[]=") + QString::number(id);
        query = sessions.join(QLatin1Char('&'));
    }
    QueryText::appendList(query, "tipos", filters.tipos);
    QueryText::appendList(query, "login", filters.login);
    QueryText::appendList(query, "retirada_tipo", filters.retiradaTipo);
    QueryText::appendList(query, "payment_methods", filters.paymentMethods);
    // Both branches above leave the query non-empty, so this part can begin with an ampersand. An
    // empty search counts as no search.
    if (filters.search && !filters.search->isEmpty())
        query += QStringLiteral("&search=") + QueryText::encoded(*filters.search);
    return query;
}

QCoro::Task<std::optional<CaixaReportResponse>> CaixaReportRepository::getTransacoesPeriodo(
    CaixaReportFilters filters, int page) {
    // The offset carries the page number, not a number of rows: page 3 asks for limit=20&offset=3.
    const QString uri = periodoUri + QStringLiteral("?limit=") + QString::number(pageSize) +
                        QStringLiteral("&offset=") + QString::number(page) + QLatin1Char('&') +
                        _buildQuery(filters);
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    // Checked only after the status, so a failed request gives none before its body is looked at.
    json::requireObject(response.body, "CaixaReportResponse");
    co_return CaixaReportResponse::fromJson(response.body);
}

QCoro::Task<QList<CaixaTransacaoModel>> CaixaReportRepository::getTransacoesPeriodoExport(
    CaixaReportFilters filters) {
    const Response response =
        co_await _apiClient.getData(periodoExportUri + QLatin1Char('?') + _buildQuery(filters));
    co_return reportListUnder<CaixaTransacaoModel>(response, "transacoes");
}

QCoro::Task<QList<CaixaSessionModel>> CaixaReportRepository::getSessoes() {
    const Response response = co_await _apiClient.getData(sessoesUri);
    co_return reportListUnder<CaixaSessionModel>(response, "caixas");
}
