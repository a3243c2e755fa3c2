// The order routing and the operations every routing shares: the sections of a template, the
// copies, the fiscal block.

#include "features/print_job/controllers/print_routing.h"

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "features/print_job/helpers/print_origin_flags.h"
#include "features/print_template/helpers/fiscal_receipt_helper.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/runtime/detached_task.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/fiscal_settings_source.h"
#include "util/app_logger.h"

namespace PrintRoutingOrderParts {

// An order without an id still gets a readable log line, with "null" in place of the number.
QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

}  // namespace PrintRoutingOrderParts

using namespace PrintRoutingOrderParts;

PrintRouting::PrintRouting(PrinterController& printer, Deps deps, Options options)
    : _printer(printer), _deps(std::move(deps)), _options(options) {}

// The table number is tested first and wins over the order type: a delivery order with table 7
// counts as mesa. Whatever matches no test falls to caixa.
QString PrintRouting::origemDoPedido(const OrderModel& order) {
    if (order.tableNumber) return PrintOriginFlags::mesa;
    if (order.orderType == OrderType::takeAway) return PrintOriginFlags::retirada;
    if (order.orderType == OrderType::delivery) return PrintOriginFlags::delivery;
    return PrintOriginFlags::caixa;
}

// The tests run in the same order as in origemDoPedido, so a table order gives "comanda_mesa" or
// "conferencia_mesa" whatever its type. The two differ for take-away: its origin is retirada, but
// its model key ends in "delivery".
QString PrintRouting::modeloDoPedido(const OrderModel& order, bool comanda) {
    const QString prefix = comanda ? QStringLiteral("comanda_") : QStringLiteral("conferencia_");
    if (order.tableNumber) return prefix + QStringLiteral("mesa");
    // Take-away orders print on the delivery models.
    if (order.orderType == OrderType::delivery || order.orderType == OrderType::takeAway)
        return prefix + QStringLiteral("delivery");
    return prefix + QStringLiteral("caixa");
}

// No value comes back both when no lookup was supplied and when the lookup throws a
// std::exception, so a template problem does not stop the print.
std::optional<QList<PrintSectionDef>> PrintRouting::sectionsFor(const QString& modelKey) const {
    try {
        if (_deps.sectionsFor) return _deps.sectionsFor(modelKey);
    } catch (const std::exception&) {
        // The builders' own default sections stand in.
    }
    return std::nullopt;
}

void PrintRouting::startAvailabilityWarning() {
    // Nothing is started while a claimed job is printing. Otherwise the warning runs detached, so
    // the print does not wait for it.
    if (_printer.printingClaimedJob() || !_deps.warnIfNeeded) return;
    runDetached(_deps.warnIfNeeded(), QStringLiteral("aviso de impressoras"));
}

QCoro::Task<bool> PrintRouting::sendOnce(SavedPrinter printer, QString text, bool printLogo) {
    co_return co_await _printer.sendTextToPrinter(std::move(printer), std::move(text), printLogo);
}

QCoro::Task<bool> PrintRouting::sendTextToPrinterVezes(SavedPrinter printer, QString text) {
    // With 3 copies and a failure on the second, the first is already out, the third is not tried
    // and the answer is false. A count of zero sends nothing and answers true.
    const qint64 copies = printer.copiesToPrint();
    for (qint64 copy = 0; copy < copies; ++copy) {
        if (!co_await _printer.sendTextToPrinter(printer, text, true)) co_return false;
    }
    co_return true;
}

// Every reason for having no block, from a missing order id to a std::exception, ends as an empty
// string. Callers can therefore append the result to a receipt or test it for emptiness without
// handling errors.
QCoro::Task<QString> PrintRouting::fiscalBlockFor(std::optional<qint64> orderId, int width) {
    try {
        FiscalSettingsSource* settingsSource =
            _deps.fiscalSettings ? _deps.fiscalSettings() : nullptr;
        if (!orderId || !settingsSource) co_return QString();
        const std::optional<FiscalSettingsView> settings = settingsSource->currentFiscalSettings();
        if (!settings || !settings->enabled) co_return QString();
        FiscalDocumentLookup* documents = _deps.fiscalDocuments ? _deps.fiscalDocuments() : nullptr;
        if (!documents) co_return QString();
        std::optional<FiscalDocumentStatus> document;
        for (int poll = 0; poll < _options.fiscalPolls; ++poll) {
            try {
                document = co_await documents->getByOrderId(*orderId);
            } catch (const std::exception&) {
                // An answer that cannot be read is no document yet: the wait goes on.
                document.reset();
            }
            // Any document no longer being issued ends the wait, authorised or not; the test after
            // the loop tells these apart. No document at all counts as not ready yet.
            if (document && !document->isBeingIssued()) break;
            // With the default options, 5 polls each followed by 700 ms add up to at most 3.5
            // seconds of waiting, besides the time the lookups take.
            co_await QCoro::sleepFor(std::chrono::milliseconds(_options.fiscalPollWaitMs));
        }
        if (!document || !document->isAutorizada()) co_return QString();
        const FiscalReceiptData data{document->chaveAcesso, document->protocolo,
                                     document->urlConsultaChave, document->qrCodeUrl};
        const std::optional<QString> block = FiscalReceiptHelper::buildFiscalBlock(data, width);
        if (!block) co_return QString();
        // The watermark goes ahead of the block, so paper from the homologação environment is
        // marked before the fiscal data begins.
        if (settings->ambienteHomologacao)
            co_return FiscalReceiptHelper::buildHomologacaoWatermark(width) + *block;
        co_return *block;
    } catch (const std::exception&) {
        co_return QString();
    }
}

QCoro::Task<bool> PrintRouting::printOrder(OrderModel order, QList<OrderDetailsModel> items,
                                           OrderFlags flags) {
    startAvailabilityWarning();
    const QString origin = origemDoPedido(order);
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    const QString printerText = flags.skipDefaultPrinter ? QStringLiteral("pulada")
                                : printer             ? printer->name
                                                      : QStringLiteral("nenhuma");
    // This number is only for the log: it counts every configured point, including disabled ones
    // and those that do not serve this origin.
    const qsizetype points =
        flags.defaultPrinterOnly || flags.skipPrintPoints ? 0 : _printer.printPoints().size();
    AppLogger::instance().log(
        LogCategory::print,
        (flags.isCancelled ? QStringLiteral("[CANCELADO] ") : QString()) +
            QStringLiteral("Impressão pedido #") + idText(order.id) + QStringLiteral(" (") +
            origin + QLatin1Char(')'),
        QStringLiteral("impressora: ") + printerText + QStringLiteral(", pontos: ") +
            QString::number(points) + QStringLiteral(", itens: ") + QString::number(items.size()));
    // The default printer's part is finished before the points start, and a failure there does not
    // hold the comandas back. Its result is kept aside because it alone is the answer.
    const bool result = co_await orderDefaultPart(order, items, flags, origin);
    if (flags.defaultPrinterOnly || flags.skipPrintPoints) co_return result;
    co_await orderPoints(order, items, flags, origin);
    co_return result;
}

QCoro::Task<bool> PrintRouting::orderDefaultPart(OrderModel order, QList<OrderDetailsModel> items,
                                                 OrderFlags flags, QString origin) {
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    // Having nothing to do counts as success, so a skipped, missing or disabled printer does not
    // look like a failed print to the caller.
    if (flags.skipDefaultPrinter || !printer || !printer->enabled) co_return true;
    if (flags.isCancelled && !PrintOriginFlags::printerReceivesCancellation(*printer, origin))
        co_return true;
    const int width = printer->columns();
    const PrintAutomationSettings& automation = _printer.automationSettings();
    // Without respectAutoPrintSettings the receipt is always wanted. With it, both the general
    // automation and this printer's own switch must allow the origin; either one being off is
    // enough to drop it.
    const bool receipt = !flags.respectAutoPrintSettings ||
                         (PrintOriginFlags::automationPrintsReceipt(automation, origin) &&
                          PrintOriginFlags::printerAutoPrintsReceipt(*printer, origin));
    // A cancelled order never gets a fiscal block, whatever the switches say. This choice and the
    // one above are made before the first co_await, so settings changed during the fiscal wait do
    // not alter a print under way.
    const bool fiscal =
        !flags.isCancelled && (!flags.respectAutoPrintSettings ||
                               (automation.onFinalizeFiscal && printer->autoPrintFiscal));
    if (receipt) {
        QString text = ReceiptBuilder::buildFullReceipt(
            items, flags.isCancelled, order, _printer.getRestaurantName(),
            sectionsFor(modeloDoPedido(order, false)), width);
        // The block is joined to the text before sending, so every copy carries it. The receipt
        // waits for the document, and an empty block leaves it as it was.
        if (fiscal) text += co_await fiscalBlockFor(order.id, width);
        co_return co_await sendTextToPrinterVezes(*printer, text);
    }
    if (!fiscal) co_return true;
    // Here the receipt is switched off but the fiscal part is on: the block goes alone, once and
    // without the logo, ignoring the printer's number of copies.
    const QString block = co_await fiscalBlockFor(order.id, width);
    if (block.isEmpty()) co_return true;
    co_return co_await sendOnce(*printer, block, false);
}

QCoro::Task<> PrintRouting::orderPoints(OrderModel order, QList<OrderDetailsModel> items,
                                        OrderFlags flags, QString origin) {
    // The walk goes over the list as it stood when the print began: a point edited on the
    // settings screen meanwhile takes effect at the next print.
    const QList<PrintPointModel> points = _printer.printPoints();
    // The sections depend on the order and not on the point, so one lookup serves the whole walk.
    const std::optional<QList<PrintSectionDef>> sections = sectionsFor(modeloDoPedido(order, true));
    for (const PrintPointModel& point : points) {
        if (!point.enabled || !PrintOriginFlags::pointPrintsComanda(point, origin)) continue;
        if (flags.isCancelled && !PrintOriginFlags::pointReceivesCancellation(point, origin))
            continue;
        // This switch holds back caixa comandas only, and only when automatic settings are
        // respected. It is read again for each point, so unlike the list of points it can change
        // during the walk.
        if (origin == PrintOriginFlags::caixa && flags.respectAutoPrintSettings &&
            !_printer.automationSettings().onComandaCaixa)
            continue;
        QList<OrderDetailsModel> pointItems;
        for (const OrderDetailsModel& item : items) {
            // A cancellation puts every item on each point that receives it. Otherwise a point
            // gets only its own products: with foods 4 and 9 ordered and a point holding just 4,
            // it prints 4 alone. An item without a food id matches no point, and one listed at two
            // points prints at both.
            if (flags.isCancelled || (item.foodId && point.productIds.contains(*item.foodId)))
                pointItems.append(item);
        }
        // A point with none of the order's products is passed over, so no comanda without items
        // comes out.
        if (pointItems.isEmpty()) continue;
        const QString text =
            ReceiptBuilder::buildPartialReceipt(pointItems, flags.isCancelled, order, sections,
                                                point.printerName, point.columns());
        // The result is dropped on purpose: one point's failed send neither stops the points after
        // it nor reaches the answer of printOrder. Points are served one after another, each with
        // a single copy.
        co_await sendOnce(point.toSavedPrinter(), text, false);
    }
}
