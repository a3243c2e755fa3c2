#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository_interface.h"

class FiscalPendingDocumentServiceInterface;

// The pending documents with their period and filters. It outlives the screen: at a later opening
// the last list and filters stay until a filter changes.
class FiscalPendingDocumentController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalPendingDocumentController)

public:
    explicit FiscalPendingDocumentController(FiscalPendingDocumentServiceInterface& service,
                                             QObject* parent = nullptr);
    ~FiscalPendingDocumentController() override;

    bool isLoading() const { return _loading; }
    const std::optional<QList<FiscalPendingDocumentModel>>& documents() const { return _documents; }
    const std::optional<QDateTime>& start() const { return _start; }
    const std::optional<QDateTime>& end() const { return _end; }
    const FiscalPendingFilters& filters() const { return _filters; }
    // Series, archive other than "not archived", order, sale type and item each count one.
    int activeFilterCount() const;

    // Only while no period is set: a month back from now, from midnight, then loads.
    QCoro::Task<> loadDefaultPeriodIfNeeded();
    QCoro::Task<> setDateRange(QDateTime start, QDateTime end);
    QCoro::Task<> setTipo(std::optional<QString> tipo);
    QCoro::Task<> setItem(std::optional<QString> item);
    QCoro::Task<> setOrderId(std::optional<qint64> orderId);
    QCoro::Task<> setOptionsFilter(std::optional<bool> arquivada, std::optional<qint64> serie);
    QCoro::Task<> toggleArchived(qint64 id);
    QCoro::Task<> reload() { return _reload(); }

private:
    QCoro::Task<> _reload();

    FiscalPendingDocumentServiceInterface& _service;
    bool _loading = false;
    std::optional<QList<FiscalPendingDocumentModel>> _documents;
    std::optional<QDateTime> _start;
    std::optional<QDateTime> _end;
    FiscalPendingFilters _filters;
    // The list shown is the answer for the current filters: an older answer is dropped.
    quint64 _loadNumber = 0;
};

// The same calendar day a month before `now`, at midnight, with the calendar's rollover (31
// March gives 3 March, or 2 March in a leap year).
QDateTime pendingDefaultStart(const QDateTime& now);
