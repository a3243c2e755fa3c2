/*
 * Defines what a source of pending documents offers: a filtered list for a period, one document's
 * detail and the archived mark.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_pending_document_model.h"

// What the pending list asks for besides its period.
struct FiscalPendingFilters final {
    // Archived only (true), not archived only (false), or all.
    std::optional<bool> arquivada = false;
    std::optional<QString> item;
    std::optional<qint64> orderId;
    std::optional<qint64> serie;
    std::optional<QString> tipo;

    // Compares field by field, so an unset item differs from an empty one although both lead to
    // the same query.
    bool operator==(const FiscalPendingFilters&) const = default;
};

class FiscalPendingDocumentRepositoryInterface {
public:
    virtual ~FiscalPendingDocumentRepositoryInterface() = default;
    // None means that no list could be read; an empty list means that nothing matched.
    virtual QCoro::Task<std::optional<QList<FiscalPendingDocumentModel>>> getList(
        QDate start, QDate end, FiscalPendingFilters filters) = 0;
    virtual QCoro::Task<std::optional<FiscalPendingDocumentDetailModel>> getDetail(qint64 id) = 0;
    virtual QCoro::Task<bool> setArchived(qint64 id, bool archived) = 0;
};
