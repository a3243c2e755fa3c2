// The table routing: the bill and the comandas of a table order, their reprint, the cancellation
// of one item; and the movement receipt of the cash register.

#include "features/print_job/controllers/print_routing.h"

#include "features/print_job/helpers/table_receipt_input_builder.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/printer/controllers/printer_controller.h"
#include "util/app_logger.h"

namespace PrintRoutingTableParts {

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// The lines that print: a removed line never does.
QList<TableOrderItem> liveLines(const TableOrderData& tableOrder) {
    QList<TableOrderItem> out;
    for (const auto& line : tableOrder.items) {
        // An entry can be empty as well as removed, so its presence is tested before its flag is
        // read.
        if (line && !line->removed) out.append(*line);
    }
    return out;
}

QString printerName(const std::optional<SavedPrinter>& printer) {
    return printer ? printer->name : QStringLiteral("nenhuma");
}

}  // namespace PrintRoutingTableParts

using namespace PrintRoutingTableParts;

// The default printer gets the whole bill and each print point gets its own lines. The two parts
// answer separately and are joined only at the end, so a failure in the first does not stop the
// second.
QCoro::Task<bool> PrintRouting::printTableOrder(TableOrderData tableOrder, qint64 orderId,
                                                QList<TableFee> fees, TableFlags flags) {
    startAvailabilityWarning();
    AppLogger::instance().log(
        LogCategory::print,
        (flags.isCancelled ? QStringLiteral("[CANCELADO] ") : QString()) +
            QStringLiteral("Impressão mesa #") + QString::number(orderId),
        QStringLiteral("impressora: ") + printerName(_printer.defaultPrinter()) +
            QStringLiteral(", pontos: ") + QString::number(_printer.printPoints().size()) +
            QStringLiteral(", taxas: ") + QString::number(fees.size()) +
            QStringLiteral(", skipDefault: ") + flagText(flags.skipDefaultPrinter) +
            QStringLiteral(", skipPoints: ") + flagText(flags.skipPrintPoints));
    // True here also means there was nothing to print, so a skipped or disabled default printer
    // does not make the order fail.
    const bool result = co_await tableDefaultPart(tableOrder, orderId, fees, flags);
    if (flags.skipPrintPoints) co_return result;
    // Every point is served even after one failed; the answer says whether all went out.
    const bool pointsSent = co_await tablePoints(tableOrder, orderId, flags.isCancelled, false);
    co_return result && pointsSent;
}

// Decides separately on the bill and the fiscal block, which can go out together, alone or not at
// all. The answer is false only when a send was tried and failed.
QCoro::Task<bool> PrintRouting::tableDefaultPart(TableOrderData tableOrder, qint64 orderId,
                                                 QList<TableFee> fees, TableFlags flags) {
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    if (flags.skipDefaultPrinter || !printer || !printer->enabled) co_return true;
    if (flags.isCancelled && !printer->receiveCancelamentoMesa) co_return true;
    const int width = printer->columns();
    const PrintAutomationSettings& automation = _printer.automationSettings();
    // When the settings are not to be respected, the bill prints whatever they say. Otherwise the
    // general setting and the printer's flag must agree.
    const bool bill = !flags.respectAutoPrintSettings ||
                      (automation.onComprovanteMesa && printer->autoPrintComprovanteMesa);
    // A cancelled order gets no fiscal block. For other orders the block does not depend on the
    // bill: with settings respected, the block requested, onComprovanteMesa off and both fiscal
    // settings on, bill is false and fiscal true, and the block prints alone.
    const bool fiscal = !flags.isCancelled && flags.includeFiscalBlock &&
                        (!flags.respectAutoPrintSettings ||
                         (automation.onFinalizeFiscal && printer->autoPrintFiscal));
    if (bill) {
        QString text = ReceiptBuilder::buildTableOrderFullReceipt(
            TableReceiptInputBuilder::fees(fees), TableReceiptInputBuilder::order(tableOrder),
            QString::number(orderId), _printer.getRestaurantName(),
            sectionsFor(QStringLiteral("conferencia_mesa")), width, flags.isCancelled);
        // The block is joined to the bill before sending, so both go out as one text.
        if (fiscal) text += co_await fiscalBlockFor(orderId, width);
        co_return co_await sendTextToPrinterVezes(*printer, text);
    }
    if (!fiscal) co_return true;
    // With the bill off, the block is the whole print. An empty block leaves nothing to send, and
    // that is not a failure.
    const QString block = co_await fiscalBlockFor(orderId, width);
    if (block.isEmpty()) co_return true;
    co_return co_await sendOnce(*printer, block, false);
}

// Serves first prints, cancellations and reprints alike; the two flags change which points and
// lines are chosen and are handed on to the receipt builder.
QCoro::Task<bool> PrintRouting::tablePoints(TableOrderData tableOrder, qint64 orderId,
                                            bool isCancelled, bool isReprint) {
    bool allSent = true;
    // The loop suspends at each send. Its own copy of the list keeps the iteration valid if the
    // controller's points change meanwhile.
    const QList<PrintPointModel> points = _printer.printPoints();
    const QList<TableOrderItem> lines = liveLines(tableOrder);
    const std::optional<QList<PrintSectionDef>> sections =
        sectionsFor(QStringLiteral("comanda_mesa"));
    for (const PrintPointModel& point : points) {
        if (!point.enabled || !point.comandaMesa) continue;
        if (isCancelled && !point.receiveCancelamentoMesa) continue;
        QList<TableOrderItem> pointLines;
        for (const TableOrderItem& line : lines) {
            // Normally a point gets only its own products, but a cancelled order goes out whole.
            // For lines with products 1 and 2, a point holding only 2 prints one line, or both
            // lines when the order is cancelled.
            if (isCancelled || point.productIds.contains(line.productId)) pointLines.append(line);
        }
        // A point with none of its products on the order prints no empty ticket and leaves the
        // answer as it was.
        if (pointLines.isEmpty()) continue;
        const QString text = ReceiptBuilder::buildTableOrderPartialReceipt(
            TableReceiptInputBuilder::items(pointLines),
            TableReceiptInputBuilder::order(tableOrder, pointLines), QString::number(orderId),
            sections, point.printerName, point.columns(), isCancelled, isReprint);
        // The right side of &= is evaluated even when allSent is already false, so later points
        // are still served. Writing this as allSent && co_await would stop sending after the first
        // failure.
        allSent &= co_await sendOnce(point.toSavedPrinter(), text, false);
    }
    co_return allSent;
}

// Drops the answer for callers that do not need it; exceptions still reach them.
QCoro::Task<> PrintRouting::reprintTableOrder(TableOrderData tableOrder, qint64 orderId,
                                              bool defaultPrinterOnly, QList<TableFee> fees,
                                              bool skipDefaultPrinter) {
    co_await reprintTableOrderSent(std::move(tableOrder), orderId, defaultPrinterOnly,
                                   std::move(fees), skipDefaultPrinter);
}

// A reprint asks neither the automation settings nor the printer's automatic flags, only whether
// the printer is there and enabled. It repeats the bill without a fiscal block.
QCoro::Task<bool> PrintRouting::reprintTableOrderSent(TableOrderData tableOrder, qint64 orderId,
                                                      bool defaultPrinterOnly,
                                                      QList<TableFee> fees,
                                                      bool skipDefaultPrinter) {
    bool allSent = true;
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    AppLogger::instance().log(
        LogCategory::print, QStringLiteral("Reimpressão mesa #") + QString::number(orderId),
        QStringLiteral("impressora: ") +
            (skipDefaultPrinter ? QStringLiteral("pulada") : printerName(printer)) +
            QStringLiteral(", pontos: ") +
            QString::number(defaultPrinterOnly ? 0 : _printer.printPoints().size()) +
            QStringLiteral(", taxas: ") + QString::number(fees.size()));
    if (!skipDefaultPrinter && printer && printer->enabled) {
        const QString text = ReceiptBuilder::buildTableOrderFullReceipt(
            TableReceiptInputBuilder::fees(fees), TableReceiptInputBuilder::order(tableOrder),
            QString::number(orderId), _printer.getRestaurantName(),
            sectionsFor(QStringLiteral("conferencia_mesa")), printer->columns());
        allSent = co_await sendTextToPrinterVezes(*printer, text);
    }
    // Points are served even when the bill failed. They receive the order as not cancelled and as
    // a reprint.
    if (!defaultPrinterOnly) allSent &= co_await tablePoints(tableOrder, orderId, false, true);
    co_return allSent;
}

QCoro::Task<> PrintRouting::printCancelledTableItem(TableOrderData tableOrder, qint64 orderId,
                                                    TableOrderItem item) {
    co_await cancelledTableItemSent(std::move(tableOrder), orderId, std::move(item));
}

// The notice takes one form for the default printer and a shorter path of selection for the
// points: first who holds the product, then who accepts cancellations. A destination that is
// filtered out does not count as a failure.
QCoro::Task<bool> PrintRouting::cancelledTableItemSent(TableOrderData tableOrder, qint64 orderId,
                                                       TableOrderItem item) {
    bool allSent = true;
    AppLogger::instance().log(
        LogCategory::print,
        QStringLiteral("Cancelamento de item — mesa #") + QString::number(orderId),
        item.productName + QStringLiteral(" x") + QString::number(item.quantity));
    // The printed item and order are converted once and shared by all the receipts below.
    const TableReceiptItem printed = TableReceiptInputBuilder::item(item);
    const TableReceiptOrder order = TableReceiptInputBuilder::order(tableOrder);
    const QString id = QString::number(orderId);
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    if (printer && printer->enabled && printer->receiveCancelamentoMesa) {
        const QString text = ReceiptBuilder::buildSingleItemCancelReceipt(
            printed, order, id, _printer.getRestaurantName(),
            sectionsFor(QStringLiteral("conferencia_cancelamento")), printer->columns());
        allSent = co_await sendOnce(*printer, text, false);
    }
    const QList<PrintPointModel> points = _printer.printPoints();
    // This must be settled over the whole list before the first send, hence two passes. If only
    // the first of two points holds product 7, the second is passed over; if neither holds it,
    // both stay in the running.
    bool anyHolds = false;
    for (const PrintPointModel& point : points) anyHolds |= point.productIds.contains(item.productId);
    // A product no station holds is announced to every station: someone may be making it.
    for (const PrintPointModel& point : points) {
        if (anyHolds && !point.productIds.contains(item.productId)) continue;
        // These conditions hold for the announcement to every station too: a disabled point, or
        // one that takes no cancellations, stays silent.
        if (!point.enabled || !point.comandaMesa || !point.receiveCancelamentoMesa) continue;
        const QString text = ReceiptBuilder::buildSingleItemCancelPartialReceipt(
            printed, order, id, point.printerName, point.columns());
        allSent &= co_await sendOnce(point.toSavedPrinter(), text, false);
    }
    co_return allSent;
}

// Reduces the outcome to whether a receipt was sent, so a print switched off by the settings
// answers false here, just like a missing printer or a failed send.
QCoro::Task<bool> PrintRouting::printCaixaMovimento(QString dateText, QString description,
                                                    std::optional<QString> paymentMethod,
                                                    QString kindLabel, double amount,
                                                    bool respectAutoPrintSettings) {
    const PrintOutcome outcome =
        co_await caixaMovimentoOutcome(std::move(dateText), std::move(description),
                                       std::move(paymentMethod), std::move(kindLabel), amount,
                                       respectAutoPrintSettings);
    co_return outcome == PrintOutcome::sent;
}

// Keeps apart the reasons for not printing, which the job reader needs in order to treat a
// switched-off receipt as done.
QCoro::Task<PrintRouting::PrintOutcome> PrintRouting::caixaMovimentoOutcome(
    QString dateText, QString description, std::optional<QString> paymentMethod,
    QString kindLabel, double amount, bool respectAutoPrintSettings) {
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    // Tested before the settings, so a disabled printer gives noPrinter even when the receipt is
    // switched off as well.
    if (!printer || !printer->enabled) co_return PrintOutcome::noPrinter;
    if (respectAutoPrintSettings &&
        (!_printer.automationSettings().onMovimentoCaixa || !printer->autoPrintMovimento))
        co_return PrintOutcome::notAsked;
    const QString text = ReceiptBuilder::buildCaixaMovimentoReceipt(
        dateText, description, paymentMethod, _printer.getRestaurantName(),
        sectionsFor(QStringLiteral("conferencia_movimento")), kindLabel, amount,
        printer->columns());
    // Logged before the send, so the attempt leaves a trace even if it fails.
    AppLogger::instance().log(LogCategory::print,
                              QStringLiteral("Imprimindo comprovante de caixa: ") + kindLabel +
                                  QStringLiteral(" — ") + description,
                              QStringLiteral("impressora: ") + printer->name);
    // co_await binds tighter than the conditional operator, so it is the awaited answer that
    // chooses between sent and failed.
    co_return co_await sendOnce(*printer, text, false) ? PrintOutcome::sent
                                                       : PrintOutcome::failed;
}
