#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// A sale's fiscal document as the cash register's deletion of the sale reaches it: whether the
// order has one the tax authority can still cancel, and its cancellation there. The fiscal
// documents register it; without them the deletion finds no cancellable document.
class SaleDocumentCancellation {
public:
    virtual ~SaleDocumentCancellation() = default;
    // Whether the order has an authorised document that can still be cancelled.
    virtual QCoro::Task<bool> temNotaCancelavel(qint64 orderId) = 0;
    // None when the document was cancelled, else the reason it was not.
    virtual QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) = 0;
};
