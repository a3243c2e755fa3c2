#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/expense/domain/models/despesa_report_result_model.h"
#include "helper/text/date_basis.h"

class ApiClient;

// The expense report's filters as its requests send them.
struct DespesaReportFilters final {
    // In the order chosen; when there are any they replace the period and its basis.
    QList<qint64> sessionIds;
    DateBasis dateBasis = DateBasis::lancamento;
    // "yyyy-MM-dd".
    QString from;
    QString to;
    // In the order the query lists them.
    QStringList tipos;
    std::optional<QString> search;
};

// The back end's unified expense list, which it assembles, pages and totals itself.
class DespesaReportRepository final {
public:
    static constexpr int pageSize = 20;

    explicit DespesaReportRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    // One page (from 1); none for any answer other than 200 or one that is not an object.
    QCoro::Task<std::optional<DespesaReportResponse>> getDespesas(DespesaReportFilters filters,
                                                                  int page);
    // Every row of the filter, in the back end's order; empty for any other answer than a 200
    // with a list under "items".
    QCoro::Task<QList<DespesaItem>> getDespesasExport(DespesaReportFilters filters);

    // The filter part of both queries, without its leading "?" or "&".
    static QString _buildQuery(const DespesaReportFilters& filters);

private:
    ApiClient& _apiClient;
};
