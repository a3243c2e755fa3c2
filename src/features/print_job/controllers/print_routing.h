#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_job/domain/models/print_job_segment.h"
#include "features/print_template/domain/models/print_template_model.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "util/json_fwd.h"

class FiscalDocumentLookup;
class FiscalSettingsSource;
class PrinterController;

// Where each print goes and what it is: the order's receipt on the user's printer (copies, the
// NFC-e block) and its comandas on the print points that serve the order's origin; the table
// bill, comandas and cancellations; the cash-register documents; and the ready segments and the
// data payload of claimed table jobs. Every send goes through the printer controller's send path,
// which reports each failure to the user; the answers here tell the caller whether what the
// settings asked for went out.
class PrintRouting final {
public:
    struct Options {
        // The fiscal block's wait for the back end to finish issuing the document.
        int fiscalPolls = 5;
        int fiscalPollWaitMs = 700;
    };

    struct Deps {
        // The live section list of a template model; none when no model has the key.
        std::function<std::optional<QList<PrintSectionDef>>(const QString&)> sectionsFor;
        std::function<FiscalSettingsSource*()> fiscalSettings;
        std::function<FiscalDocumentLookup*()> fiscalDocuments;
        // The availability warning, started and not awaited before an order or table print.
        std::function<QCoro::Task<>()> warnIfNeeded;
        // The cash register's session history (its report repository's sessions); a closing
        // cannot be printed without it.
        std::function<QCoro::Task<QList<CaixaSessionModel>>()> caixaSessions;
    };

    struct OrderFlags {
        bool defaultPrinterOnly = false;
        bool isCancelled = false;
        bool respectAutoPrintSettings = false;
        bool skipDefaultPrinter = false;
        bool skipPrintPoints = false;
    };

    struct TableFlags {
        bool includeFiscalBlock = false;
        bool isCancelled = false;
        bool respectAutoPrintSettings = false;
        bool skipDefaultPrinter = false;
        bool skipPrintPoints = false;
    };

    PrintRouting(PrinterController& printer, Deps deps, Options options);

    // True when the default printer's part went out or had nothing to do; the points never
    // change the answer.
    QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> items,
                                 OrderFlags flags);

    QCoro::Task<bool> printTableOrder(TableOrderData tableOrder, qint64 orderId,
                                      QList<TableFee> fees, TableFlags flags);
    QCoro::Task<> reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                    bool defaultPrinterOnly, QList<TableFee> fees,
                                    bool skipDefaultPrinter);
    QCoro::Task<> printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                          TableOrderItem item);

    // False when nothing was printed (no printer, the switches off) or the send failed.
    QCoro::Task<bool> printCaixaMovimento(QString dateText, QString description,
                                          std::optional<QString> paymentMethod, QString kindLabel,
                                          double amount, bool respectAutoPrintSettings);

    // The opening and the closing of a cash-register session, when the switches ask for them.
    QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel session);
    QCoro::Task<bool> printCaixaFechamento(qint64 sessionId);

    // A claimed job's ready texts: false when a default-printer segment failed or had no
    // printer, or a segment names a point that no longer exists.
    QCoro::Task<bool> printTableOrderSegments(QList<PrintJobSegment> segments);
    // A claimed job's data payload: a table order, a reprint, a cancelled item or a
    // cash-register document. False when the payload cannot be read or nothing it asked for
    // went out.
    QCoro::Task<bool> printTableOrderFromData(QString payload);

    // The origin of an order: "mesa", "retirada", "delivery" or "caixa".
    static QString origemDoPedido(const OrderModel& order);
    // The template model of an order's conferência or comanda.
    static QString modeloDoPedido(const OrderModel& order, bool comanda);

    // The NFC-e block of an order, or "" when there is none to print.
    QCoro::Task<QString> fiscalBlockFor(std::optional<qint64> orderId, int width);

private:
    // What became of a print that the settings may not have asked for.
    enum class PrintOutcome { sent, notAsked, noPrinter, failed };

    std::optional<QList<PrintSectionDef>> sectionsFor(const QString& modelKey) const;
    // Every copy the printer asks for, with the logo; false at the first copy that fails.
    QCoro::Task<bool> sendTextToPrinterVezes(SavedPrinter printer, QString text);
    QCoro::Task<bool> sendOnce(SavedPrinter printer, QString text, bool printLogo);
    void startAvailabilityWarning();

    QCoro::Task<bool> orderDefaultPart(OrderModel order, QList<OrderDetailsModel> items,
                                       OrderFlags flags, QString origin);
    QCoro::Task<> orderPoints(OrderModel order, QList<OrderDetailsModel> items, OrderFlags flags,
                              QString origin);
    QCoro::Task<bool> tableDefaultPart(TableOrderData tableOrder, qint64 orderId,
                                       QList<TableFee> fees, TableFlags flags);
    // True when every point's send went out.
    QCoro::Task<bool> tablePoints(TableOrderData tableOrder, qint64 orderId, bool isCancelled,
                                  bool isReprint);
    QCoro::Task<bool> reprintTableOrderSent(TableOrderData tableOrder, qint64 orderId,
                                            bool defaultPrinterOnly, QList<TableFee> fees,
                                            bool skipDefaultPrinter);
    QCoro::Task<bool> cancelledTableItemSent(TableOrderData tableOrder, qint64 orderId,
                                             TableOrderItem item);
    QCoro::Task<bool> printCaixaAberturaFromJson(Json session);
    // The closing of a session already found.
    QCoro::Task<bool> sendCaixaFechamento(SavedPrinter printer, CaixaSessionModel session);
    QCoro::Task<PrintOutcome> caixaMovimentoOutcome(QString dateText, QString description,
                                                    std::optional<QString> paymentMethod,
                                                    QString kindLabel, double amount,
                                                    bool respectAutoPrintSettings);

    PrinterController& _printer;
    Deps _deps;
    Options _options;
};
