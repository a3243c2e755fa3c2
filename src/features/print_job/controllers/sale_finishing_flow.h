#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_template/domain/models/print_template_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/sale_finishing.h"

class FinalizacaoVendaController;
class FinalizacaoVendaSink;
class FiscalSettingsSource;
class OrderController;
class OrderServiceInterface;
class PrinterController;
class ShareSheet;

// The end of a sale as the cashier sees it: the sale-finishing dialog walks through the fiscal
// document the back end issues and the receipt printed through the dispatcher; beside it the
// receipt shared as text, a ready text sent to the default printer, and the closing of a table.
class SaleFinishingFlow final : public SaleFinishing {
public:
    struct Options {
        // The wait for the back end to issue the sale's fiscal document.
        int fiscalPolls = 40;
        int fiscalPollWaitMs = 1000;
    };

    struct Deps {
        std::function<OrderServiceInterface*()> orderService;
        std::function<OrderController*()> orders;
        std::function<FiscalSettingsSource*()> fiscalSettings;
        std::function<FiscalDocumentLookup*()> fiscalDocuments;
        // The dialog's presenter; none runs the flow unseen.
        std::function<FinalizacaoVendaSink*()> sink;
        std::function<ShareSheet*()> shareSheet;
        // The XML of an order's fiscal document, which the dialog shares; none when absent.
        std::function<QCoro::Task<std::optional<QString>>(qint64)> xmlDoPedido;
        // The live section list of a template model; none when no model has the key.
        std::function<std::optional<QList<PrintSectionDef>>(const QString&)> sectionsFor;
    };

    // The receipt handed to the customer is laid out this wide, whatever the printer's paper.
    static constexpr int sharedReceiptColumns = 42;

    SaleFinishingFlow(PrinterController& printer, Deps deps, Options options);

    QCoro::Task<> finalizeSaleWithFeedback(qint64 orderId, bool respectAutoPrintSettings) override;
    // A closed table: the dialog with the fees in its total, the wait for the fiscal document and
    // the closing receipt with the fees charged.
    QCoro::Task<> finalizeTableSaleWithFeedback(TableOrderData tableOrder, qint64 orderId,
                                                QList<TableFee> fees);
    QCoro::Task<> shareOrderReceipt(qint64 orderId) override;
    QCoro::Task<bool> sendRawText(QString text) override;

    // The order's fiscal document once the back end has stopped issuing it, or the last answer
    // after every poll (still being issued, or none). An answer that cannot be read counts as no
    // document yet.
    QCoro::Task<std::optional<FiscalDocumentStatus>> aguardarEmissaoFiscal(qint64 orderId);

    // The total the table's dialog shows: the order's total and every fee charged on it.
    static double tableTotalWithFees(const TableOrderData& tableOrder, const QList<TableFee>& fees);

private:
    struct LoadedOrder {
        OrderModel order;
        QList<OrderDetailsModel> items;
    };

    // None when the order or its lines are not there; throws when they cannot be read.
    QCoro::Task<std::optional<LoadedOrder>> loadOrder(qint64 orderId);
    void showLoadFailure(qint64 orderId, bool respectAutoPrintSettings, const QString& error);
    std::shared_ptr<FinalizacaoVendaController> openDialog(
        std::function<QCoro::Task<bool>()> reimprimir, qint64 orderId, double total);
    // Fiscal emission is on and the default printer (when there is one) prints the fiscal block,
    // or the caller asked to ignore the printer's switches.
    bool fiscalDocumentExpected(bool askPrinter) const;
    QCoro::Task<> runSaleSteps(std::shared_ptr<FinalizacaoVendaController> controller,
                               LoadedOrder loaded, qint64 orderId, bool respectAutoPrintSettings);
    QCoro::Task<> runTableSteps(std::shared_ptr<FinalizacaoVendaController> controller,
                                TableOrderData tableOrder, qint64 orderId, QList<TableFee> fees);

    PrinterController& _printer;
    Deps _deps;
    Options _options;
};
