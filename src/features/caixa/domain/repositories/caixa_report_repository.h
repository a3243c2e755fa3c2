#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_report_response.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"

class ApiClient;

// The filters of one period-report request. Lists keep the order in which their values were
// chosen, which is the order of the query's parameters.
struct CaixaReportFilters final {
    // When not empty they replace the period.
    QList<qint64> sessionIds;
    // "yyyy-MM-dd".
    QString from;
    QString to;
    QStringList tipos;
    QStringList login;
    QStringList retiradaTipo;
    QStringList paymentMethods;
    std::optional<QString> search;
};

// The period cash report and the list of every session, across sessions, on the back end.
class CaixaReportRepository final {
public:
    static constexpr int pageSize = 20;

    explicit CaixaReportRepository(ApiClient& apiClient);

    // page counts from 1. None when the request failed; a page of the wrong shape throws.
    QCoro::Task<std::optional<CaixaReportResponse>> getTransacoesPeriodo(CaixaReportFilters filters,
                                                                         int page);
    // Every matching row; empty on failure.
    QCoro::Task<QList<CaixaTransacaoModel>> getTransacoesPeriodoExport(CaixaReportFilters filters);
    // Every session, open and closed; empty on failure.
    QCoro::Task<QList<CaixaSessionModel>> getSessoes();

    static QString _buildQuery(const CaixaReportFilters& filters);

private:
    ApiClient& _apiClient;
};
