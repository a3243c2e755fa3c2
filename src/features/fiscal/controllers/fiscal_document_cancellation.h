#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class CaixaSaleCancellation;
class FiscalReportServiceInterface;

// What cancelling one sales document asks its neighbours. An unset function counts as a
// neighbour that refuses.
struct FiscalDocumentCancellationDeps final {
    std::function<FiscalReportServiceInterface*()> service;
    std::function<CaixaSaleCancellation*()> sales;
    // The signed-in account's own module, else a supervisor in the authorisation dialog.
    std::function<QCoro::Task<bool>(QStringList modules, QString actionKey)> authorize;
};

// The cancellation of one authorised sales document, alone or with its sale, as the document's
// detail makes it. It remembers how far it got: once the tax authority has cancelled the
// document it is never asked again, and a sale whose cancellation failed afterwards can be
// retried on its own.
class FiscalDocumentCancellation final {
public:
    static inline const QString accessModule = QStringLiteral("cancel_items");
    static inline const QString motivo = QStringLiteral("Cancelado via Relatório Fiscal");

    enum class Outcome {
        // The access check was refused; nothing was sent.
        notAuthorized,
        // The tax authority refused the document's cancellation; `error` says why.
        documentRefused,
        // The document is cancelled; with the sale asked for, the sale was cancelled too.
        done,
        // The document is cancelled, but the sale's refund or status change failed.
        saleFailed,
    };
    struct Result final {
        Outcome outcome = Outcome::notAuthorized;
        std::optional<QString> error;
    };

    FiscalDocumentCancellation(qint64 orderId, double valor, FiscalDocumentCancellationDeps deps);

    bool documentCancelled() const { return _documentCancelled; }
    bool saleCancelled() const { return _saleCancelled; }
    // The document was cancelled with its sale asked for, and the sale has not gone through yet.
    bool salePending() const { return _saleWanted && !_saleCancelled; }

    // Whether the signed-in account may cancel, asking a supervisor when it may not itself.
    QCoro::Task<bool> authorize();
    // Cancels the document with the justification, then, with withSale, the sale. The access
    // check is the caller's (authorize), made before the justification is asked for.
    QCoro::Task<Result> cancel(QString justificativa, bool withSale);
    // The sale's part again, after it failed once; the document is not sent again.
    QCoro::Task<Result> retrySale();

private:
    QCoro::Task<Result> cancelSale();

    qint64 _orderId;
    double _valor;
    FiscalDocumentCancellationDeps _deps;
    bool _documentCancelled = false;
    bool _saleWanted = false;
    bool _saleCancelled = false;
};
