#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/reports/domain/models/order_report_item.h"
#include "helper/text/date_basis.h"

class ApiClient;

// The order report's period, basis and filters as the requests send them.
struct OrderReportFilters final {
    DateBasis dateBasis = DateBasis::lancamento;
    // "yyyy-MM-dd"; an empty text is left out of the export's query.
    QString from;
    QString to;
    QStringList types;
    QStringList logins;
    QStringList statusGroups;
    QStringList paymentMethods;
    std::optional<QString> search;
};

// The order report's two reads.
class OrderReportRepository final {
public:
    static constexpr int pageSize = 10;

    explicit OrderReportRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    // One page (from 1); none for any answer other than 200.
    QCoro::Task<std::optional<OrderReportResponse>> getOrders(OrderReportFilters filters,
                                                              int page);
    // The orders of the ids when any are given (in their order), else every order of the filters;
    // empty for any answer other than 200 or one without "orders".
    QCoro::Task<QList<OrderExportRow>> getExportRows(OrderReportFilters filters,
                                                     QList<qint64> orderIds);

    static QString buildUri(const OrderReportFilters& filters, int page);
    static QString buildExportUri(const OrderReportFilters& filters,
                                  const QList<qint64>& orderIds);

private:
    ApiClient& _apiClient;
};
