#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/reports/domain/models/order_report_item.h"
#include "helper/text/date_basis.h"

class OrderReportRepository;
struct OrderReportFilters;

// The order report's data: its period, basis, filters and search, the pages loaded so far with
// the server's totals, and the orders picked for an export. It lives for the process, so the
// report opens again as it was left; only the list is loaded anew.
class OrderReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportController)

public:
    static inline const QStringList allTypes{QStringLiteral("mesa"), QStringLiteral("delivery")};
    static inline const QStringList allLogins{QStringLiteral("guest"), QStringLiteral("logged"),
                                              QStringLiteral("app")};
    static inline const QStringList allStatusGroups{
        QStringLiteral("in_progress"), QStringLiteral("completed"), QStringLiteral("canceled")};
    static inline const QStringList allPaymentMethods{
        QStringLiteral("dinheiro"), QStringLiteral("pix"), QStringLiteral("credito"),
        QStringLiteral("debito"), QStringLiteral("crediario")};

    // The period runs from 1 January 2020 to `createdAt`.
    OrderReportController(OrderReportRepository& repository, QDateTime createdAt,
                          QObject* parent = nullptr);
    ~OrderReportController() override;

    const QDateTime& dateFrom() const { return _dateFrom; }
    const QDateTime& dateTo() const { return _dateTo; }
    QString dateFromStr() const;
    QString dateToStr() const;
    DateBasis dateBasis() const { return _dateBasis; }
    const QStringList& types() const { return _types; }
    const QStringList& logins() const { return _logins; }
    const QStringList& statusGroups() const { return _statusGroups; }
    const QStringList& paymentMethods() const { return _paymentMethods; }
    const std::optional<QString>& searchText() const { return _searchText; }
    const std::optional<QList<OrderReportItem>>& orders() const { return _orders; }
    int currentPage() const { return _currentPage; }
    std::optional<qint64> totalSize() const { return _totalSize; }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    bool isExporting() const { return _isExporting; }
    bool selectionMode() const { return _selectionMode; }
    // In the order the orders were picked.
    const QList<qint64>& selectedOrderIds() const { return _selectedOrderIds; }
    qint64 mesaCount() const { return _mesaCount; }
    double mesaReceivedAmount() const { return _mesaReceivedAmount; }
    double mesaWaitingAmount() const { return _mesaWaitingAmount; }
    qint64 deliveryCount() const { return _deliveryCount; }
    double deliveryReceivedAmount() const { return _deliveryReceivedAmount; }
    double deliveryWaitingAmount() const { return _deliveryWaitingAmount; }

    // reset: page 1 in place of the list; otherwise the next page, only while orders are missing
    // and no next page is loading.
    QCoro::Task<> fetchOrders(bool reset);
    QCoro::Task<> setDateRange(QDateTime from, QDateTime to);
    // Stored only: the period picker hands it over just before the period, which reloads.
    void setDateBasis(DateBasis basis) { _dateBasis = basis; }
    // The empty text clears the search.
    QCoro::Task<> setSearchText(std::optional<QString> text);
    // A filter never goes empty: switching its last value off does nothing and sends nothing.
    // A change reloads page 1.
    void toggleType(const QString& value);
    void toggleLogin(const QString& value);
    void toggleStatusGroup(const QString& value);
    void togglePaymentMethod(const QString& value);

    void toggleSelectionMode();
    bool isOrderSelected(qint64 orderId) const { return _selectedOrderIds.contains(orderId); }
    void toggleOrderSelected(qint64 orderId);
    void selectAllLoaded();
    void clearSelection();

    // The picked orders when any are picked (also those of earlier filters), else every order of
    // the filters and search; empty when the read fails.
    QCoro::Task<QList<OrderExportRow>> fetchExportRows();

private:
    OrderReportFilters filters() const;
    // Switches the value and reloads when the filter changed.
    void toggled(QStringList& set, const QString& value);

    OrderReportRepository& _repository;
    QDateTime _dateFrom;
    QDateTime _dateTo;
    DateBasis _dateBasis = DateBasis::lancamento;
    QStringList _types = allTypes;
    QStringList _logins = allLogins;
    QStringList _statusGroups = allStatusGroups;
    QStringList _paymentMethods = allPaymentMethods;
    std::optional<QString> _searchText;
    std::optional<QList<OrderReportItem>> _orders;
    int _currentPage = 1;
    std::optional<qint64> _totalSize;
    bool _isLoading = false;
    bool _isLoadingMore = false;
    bool _isExporting = false;
    bool _selectionMode = false;
    QList<qint64> _selectedOrderIds;
    qint64 _mesaCount = 0;
    double _mesaReceivedAmount = 0;
    double _mesaWaitingAmount = 0;
    qint64 _deliveryCount = 0;
    double _deliveryReceivedAmount = 0;
    double _deliveryWaitingAmount = 0;
    // Raised by every reset: the answer of an older fetch no longer belongs to the list shown.
    quint64 _generation = 0;
};
