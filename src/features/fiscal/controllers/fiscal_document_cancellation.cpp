/*
 * Cancels a fiscal document and, on request, the sale behind it, as two steps whose progress is
 * kept in flags. The document goes first, and cancelSale runs only once that step has succeeded;
 * retrySale repeats the sale step alone. The service and sales objects are fetched through the
 * dependency functions at the moment of use, and a null pointer counts as a refusal. The
 * coroutines read and write this object after their waits, so it must outlive them.
 */
#include "features/fiscal/controllers/fiscal_document_cancellation.h"

#include <exception>

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "interface/caixa_sale_cancellation.h"

FiscalDocumentCancellation::FiscalDocumentCancellation(qint64 orderId, double valor,
                                                       FiscalDocumentCancellationDeps deps)
    : _orderId(orderId), _valor(valor), _deps(std::move(deps)) {}

QCoro::Task<bool> FiscalDocumentCancellation::authorize() {
    if (!_deps.authorize) co_return false;
    QStringList modules;
    modules.append(accessModule);
    co_return co_await _deps.authorize(std::move(modules), accessModule);
}

QCoro::Task<FiscalDocumentCancellation::Result> FiscalDocumentCancellation::cancel(
    QString justificativa, bool withSale) {
    // On a second call after the document went through, this block is skipped and the new
    // justification goes unused.
    if (!_documentCancelled) {
        FiscalReportServiceInterface* service = _deps.service ? _deps.service() : nullptr;
        if (!service)
            co_return Result{Outcome::documentRefused,
                             QStringLiteral("Não foi possível cancelar a nota (HTTP 0).")};
        const std::optional<QString> error =
            co_await service->cancelar(_orderId, std::move(justificativa));
        // The flag is still false here, so a later call sends the document again.
        if (error) co_return Result{Outcome::documentRefused, error};
        _documentCancelled = true;
    }
    _saleWanted = withSale;
    if (!withSale) co_return Result{Outcome::done, std::nullopt};
    co_return co_await cancelSale();
}

QCoro::Task<FiscalDocumentCancellation::Result> FiscalDocumentCancellation::retrySale() {
    if (!_documentCancelled || !_saleWanted) co_return Result{Outcome::saleFailed, std::nullopt};
    co_return co_await cancelSale();
}

QCoro::Task<FiscalDocumentCancellation::Result> FiscalDocumentCancellation::cancelSale() {
    if (_saleCancelled) co_return Result{Outcome::done, std::nullopt};
    CaixaSaleCancellation* sales = _deps.sales ? _deps.sales() : nullptr;
    bool ok = false;
    if (sales) {
        // A standard exception becomes an ordinary failure: the caller gets saleFailed, and
        // _saleCancelled stays false so that retrySale can try again.
        try {
            ok = co_await sales->cancelarVendaDoPedido(
                _orderId, motivo, QStringLiteral("Pedido #") + QString::number(_orderId), _valor);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) co_return Result{Outcome::saleFailed, std::nullopt};
    _saleCancelled = true;
    co_return Result{Outcome::done, std::nullopt};
}
