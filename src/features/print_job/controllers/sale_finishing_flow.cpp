/*
 * Finishes a sale on screen and on paper: a dialog opens, the fiscal document is waited for, the
 * receipt is printed, and each step is reported to a shared FinalizacaoVendaController. Orders are
 * first loaded by id, while table sales arrive with their data. Both then call iniciarFiscal,
 * concluirFiscal and concluirImpressao in that order, with falhar when an exception breaks the
 * sequence. Collaborators come from getters in _deps, asked at the moment of use and checked for
 * null. Sharing a receipt as text and printing raw text stand apart from that sequence.
 */
#include "features/print_job/controllers/sale_finishing_flow.h"

#include <QDebug>

#include <chrono>
#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "features/order/controllers/order_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/printer/controllers/finalizacao_venda_controller.h"
#include "features/printer/controllers/finalizacao_venda_sink.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/fiscal_settings_source.h"
#include "platform/share_sheet.h"
#include "util/app_logger.h"
#include "util/money_rounding.h"

namespace {

const QString finishingFailed = QStringLiteral("Falha no retorno visual de finalização");
const QColor failureRed(0xFFF44336);

void logError(const QString& message, const QString& detail) {
    AppLogger::instance().log(LogCategory::print, message, detail, LogLevel::error);
}

void trace(const QString& line) {
    qDebug().noquote() << QStringLiteral("[FinalizacaoVenda]") << line;
}

void showShareProblem(const QString& message) {
    AppSnackbarRequest request;
    request.title = QStringLiteral("Compartilhar");
    request.message = message;
    request.backgroundColor = failureRed;
    request.colorText = QColor(Qt::white);
    showAppSnackbar(request);
}

// The reprints are free coroutines over copies: the dialog keeps the action, not the flow's frame.
QCoro::Task<bool> reprintOrder(OrderModel order, QList<OrderDetailsModel> items) {
    // The flags stay at their defaults; the ones runSaleSteps works out from the sale are not
    // carried into a reprint.
    co_return co_await PrintDispatcher::printOrder(std::move(order), std::move(items), {});
}

QCoro::Task<bool> reprintTableBill(TableOrderData tableOrder, qint64 orderId,
                                   QList<TableFee> fees) {
    // Only the bill and its fiscal block are repeated. Skipping the points keeps the stations from
    // receiving the same order again.
    PrintRouting::TableFlags flags;
    flags.includeFiscalBlock = true;
    flags.skipPrintPoints = true;
    co_return co_await PrintDispatcher::printTableOrder(std::move(tableOrder), orderId,
                                                        std::move(fees), flags);
}

}  // namespace

SaleFinishingFlow::SaleFinishingFlow(PrinterController& printer, Deps deps, Options options)
    : _printer(printer), _deps(std::move(deps)), _options(options) {}

// Missing services throw, while an order that is not found or has no items gives nullopt.
// finalizeSaleWithFeedback turns both into the same failure message, with different text in the
// log.
QCoro::Task<std::optional<SaleFinishingFlow::LoadedOrder>> SaleFinishingFlow::loadOrder(
    qint64 orderId) {
    OrderServiceInterface* service = _deps.orderService ? _deps.orderService() : nullptr;
    OrderController* orders = _deps.orders ? _deps.orders() : nullptr;
    if (!service || !orders) throw std::runtime_error("serviço de pedidos indisponível");
    std::optional<OrderModel> order = co_await service->getOrderWithId(orderId);
    if (!order) co_return std::nullopt;
    // The details arrive in the controller's list, not as a result, so the list must be read after
    // this await; before it, the list would not yet hold the answer to this request.
    co_await orders->getOrderDetails(orderId);
    QList<OrderDetailsModel> items =
        orders->orderDetailsList().value_or(QList<OrderDetailsModel>{});
    if (items.isEmpty()) co_return std::nullopt;
    co_return LoadedOrder{std::move(*order), std::move(items)};
}

void SaleFinishingFlow::showLoadFailure(qint64 orderId, bool respectAutoPrintSettings,
                                        const QString& error) {
    logError(finishingFailed, error);
    AppSnackbarRequest request;
    request.title = QStringLiteral("Falha na impressão");
    request.message = QStringLiteral("Não foi possível concluir a impressão do pedido #") +
                      QString::number(orderId) + QLatin1Char('.');
    request.backgroundColor = failureRed;
    request.colorText = QColor(Qt::white);
    request.durationMs = 5000;
    request.showCloseButton = true;
    // The getter is copied so that the first action works without the flow. The retry below
    // captures this instead, so the flow must still exist when the button is pressed.
    const std::function<FinalizacaoVendaSink*()> sink = _deps.sink;
    request.actions = {
        {QStringLiteral("Ver mais"),
         [sink] {
             if (FinalizacaoVendaSink* shown = sink ? sink() : nullptr) shown->showPrintErrorLog();
         }},
        {QStringLiteral("Tentar novamente"), [this, orderId, respectAutoPrintSettings] {
             // A button handler cannot await, so the retry runs detached. It starts again from
             // loading the order and keeps the caller's choice about the settings.
             runDetached(finalizeSaleWithFeedback(orderId, respectAutoPrintSettings),
                         QStringLiteral("finalização do pedido ") + QString::number(orderId));
         }}};
    showAppSnackbar(request);
}

// The controller is shared: the dialog follows it while the steps drive it. It is returned even
// when there is no sink, so a sale without a dialog is still printed.
std::shared_ptr<FinalizacaoVendaController> SaleFinishingFlow::openDialog(
    std::function<QCoro::Task<bool>()> reimprimir, qint64 orderId, double total) {
    auto controller = std::make_shared<FinalizacaoVendaController>();
    trace(QStringLiteral("abrindo diálogo do pedido #") + QString::number(orderId));
    if (FinalizacaoVendaSink* sink = _deps.sink ? _deps.sink() : nullptr)
        sink->showFinalizacaoVendaDialog(controller, std::move(reimprimir), orderId, total,
                                         _deps.xmlDoPedido);
    trace(QStringLiteral("diálogo aberto para o pedido #") + QString::number(orderId));
    return controller;
}

// Decides whether the sale waits for a fiscal document at all. With askPrinter false, only the
// fiscal settings count.
bool SaleFinishingFlow::fiscalDocumentExpected(bool askPrinter) const {
    FiscalSettingsSource* source = _deps.fiscalSettings ? _deps.fiscalSettings() : nullptr;
    const std::optional<FiscalSettingsView> settings =
        source ? source->currentFiscalSettings() : std::nullopt;
    // No source and no settings are treated like fiscal issuing switched off.
    if (!settings || !settings->enabled) return false;
    if (!askPrinter) return true;
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    // Only a default printer with autoPrintFiscal off cancels the wait. With issuing enabled and
    // no default printer, the answer is still true.
    return !printer || printer->autoPrintFiscal;
}

// The order is loaded before the dialog opens, so a failed load shows the message with the retry
// and no dialog is left waiting.
QCoro::Task<> SaleFinishingFlow::finalizeSaleWithFeedback(qint64 orderId,
                                                          bool respectAutoPrintSettings) {
    trace(QStringLiteral("início do pedido #") + QString::number(orderId) +
          QStringLiteral(" na rota ") + Navigation::currentRoute());
    std::optional<LoadedOrder> loaded;
    try {
        loaded = co_await loadOrder(orderId);
    } catch (const std::exception& error) {
        showLoadFailure(orderId, respectAutoPrintSettings, QString::fromUtf8(error.what()));
        co_return;
    }
    if (!loaded) {
        // A sale whose receipt cannot be printed says so, with the way to try again: the cashier
        // must never believe a receipt is on its way when none is.
        showLoadFailure(orderId, respectAutoPrintSettings,
                        QStringLiteral("pedido #") + QString::number(orderId) +
                            QStringLiteral(" ou seus itens não vieram do servidor"));
        co_return;
    }
    // Read now, because loaded is moved away when the steps start.
    const double total = loaded->order.orderAmount.value_or(0.0);
    // The action copies the order and its items for the same reason: a reprint may be asked for
    // long after loaded has been emptied.
    std::shared_ptr<FinalizacaoVendaController> controller = openDialog(
        [order = loaded->order, items = loaded->items] { return reprintOrder(order, items); },
        orderId, total);
    co_await runSaleSteps(std::move(controller), std::move(*loaded), orderId,
                          respectAutoPrintSettings);
}

QCoro::Task<> SaleFinishingFlow::runSaleSteps(
    std::shared_ptr<FinalizacaoVendaController> controller, LoadedOrder loaded, qint64 orderId,
    bool respectAutoPrintSettings) {
    bool failed = false;
    QString failure;
    try {
        const bool expected = fiscalDocumentExpected(respectAutoPrintSettings);
        // Called even when no document is expected, so the controller passes through the same
        // sequence in both cases.
        controller->iniciarFiscal(expected);
        std::optional<FiscalDocumentStatus> document;
        if (expected) document = co_await aguardarEmissaoFiscal(orderId);
        // The document is nullopt when none was expected or none was found. It may also be one
        // still being issued, if the polls ran out; printing goes on regardless.
        controller->concluirFiscal(std::move(document));
        PrintRouting::OrderFlags flags;
        flags.respectAutoPrintSettings = respectAutoPrintSettings;
        // The comandas of delivery and take-away orders went out when the order was accepted.
        flags.skipPrintPoints = !(loaded.order.orderType == OrderType::pos);
        // The order and items are given up here, so whatever depends on them, such as the order
        // type above, has to be read earlier.
        const bool printed = co_await PrintDispatcher::printOrder(std::move(loaded.order),
                                                                  std::move(loaded.items), flags);
        // A print that answers false is still a completed step and is reported as such; falhar
        // below is kept for exceptions.
        controller->concluirImpressao(printed);
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    }
    if (!failed) co_return;
    logError(finishingFailed, failure);
    controller->falhar();
}

// Each percentage is taken from the subtotal, not from the running total, so fees do not compound
// and their order does not matter. With total and subtotal at 100.00, fees of 10 percent and a
// fixed 2.50 give 112.50.
double SaleFinishingFlow::tableTotalWithFees(const TableOrderData& tableOrder,
                                             const QList<TableFee>& fees) {
    double total = tableOrder.total;
    for (const TableFee& fee : fees)
        total += fee.type == TableFeeType::percent ? percentInCents(tableOrder.subtotal, fee.amount)
                                                   : fee.amount;
    // Sums of doubles can drift by tiny fractions, so the result is rounded once more before it is
    // shown.
    return roundToCents(total);
}

QCoro::Task<> SaleFinishingFlow::finalizeTableSaleWithFeedback(TableOrderData tableOrder,
                                                               qint64 orderId,
                                                               QList<TableFee> fees) {
    // The reprint action and the total need the order and fees intact, so the dialog must be
    // opened before both are moved into the steps.
    std::shared_ptr<FinalizacaoVendaController> controller = openDialog(
        [tableOrder, orderId, fees] { return reprintTableBill(tableOrder, orderId, fees); },
        orderId, tableTotalWithFees(tableOrder, fees));
    co_await runTableSteps(std::move(controller), std::move(tableOrder), orderId, std::move(fees));
}

// Follows the sequence of runSaleSteps, but always respects the automatic settings and leaves out
// the print points.
QCoro::Task<> SaleFinishingFlow::runTableSteps(
    std::shared_ptr<FinalizacaoVendaController> controller, TableOrderData tableOrder,
    qint64 orderId, QList<TableFee> fees) {
    bool failed = false;
    QString failure;
    try {
        // Always asks the printer, in line with respectAutoPrintSettings being set below: there is
        // no wait for a document when the printer would not print it automatically.
        const bool expected = fiscalDocumentExpected(true);
        controller->iniciarFiscal(expected);
        std::optional<FiscalDocumentStatus> document;
        if (expected) document = co_await aguardarEmissaoFiscal(orderId);
        controller->concluirFiscal(std::move(document));
        PrintRouting::TableFlags flags;
        flags.skipPrintPoints = true;
        flags.includeFiscalBlock = true;
        flags.respectAutoPrintSettings = true;
        const bool printed = co_await PrintDispatcher::printTableOrder(
            std::move(tableOrder), orderId, std::move(fees), flags);
        controller->concluirImpressao(printed);
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    }
    if (!failed) co_return;
    // The suffix sets table failures apart from order failures in the log.
    logError(finishingFailed + QStringLiteral(" (mesa)"), failure);
    controller->falhar();
}

// Asks up to fiscalPolls times and pauses after each unfinished answer, the last one included.
// With 3 polls and a wait of 1000 ms, it gives up after about three seconds plus the lookups. Zero
// polls give nullopt at once.
QCoro::Task<std::optional<FiscalDocumentStatus>> SaleFinishingFlow::aguardarEmissaoFiscal(
    qint64 orderId) {
    FiscalDocumentLookup* documents = _deps.fiscalDocuments ? _deps.fiscalDocuments() : nullptr;
    // Unlike a failed lookup, a missing service is not waited out: the exception leaves this
    // method and ends the steps in falhar.
    if (!documents) throw std::runtime_error("documentos fiscais indisponíveis");
    std::optional<FiscalDocumentStatus> last;
    for (int poll = 0; poll < _options.fiscalPolls; ++poll) {
        try {
            last = co_await documents->getByOrderId(orderId);
        } catch (const std::exception&) {
            // An answer that cannot be read is no document yet: the wait goes on, and the
            // receipt never stops on it.
            last.reset();
        }
        // Any state other than being issued ends the wait, whether or not the document was
        // accepted.
        if (last && !last->isBeingIssued()) co_return last;
        co_await QCoro::sleepFor(std::chrono::milliseconds(_options.fiscalPollWaitMs));
    }
    // May be a document still being issued, so the caller cannot take a value here as a finished
    // one.
    co_return last;
}

// A missing order or an order without items is shown to the user; exceptions are only logged and
// do not reach the caller.
QCoro::Task<> SaleFinishingFlow::shareOrderReceipt(qint64 orderId) {
    try {
        OrderServiceInterface* service = _deps.orderService ? _deps.orderService() : nullptr;
        OrderController* orders = _deps.orders ? _deps.orders() : nullptr;
        if (!service || !orders) throw std::runtime_error("serviço de pedidos indisponível");
        const std::optional<OrderModel> order = co_await service->getOrderWithId(orderId);
        if (!order) {
            showShareProblem(QStringLiteral("Pedido não encontrado."));
            co_return;
        }
        co_await orders->getOrderDetails(orderId);
        const QList<OrderDetailsModel> items =
            orders->orderDetailsList().value_or(QList<OrderDetailsModel>{});
        if (items.isEmpty()) {
            showShareProblem(QStringLiteral("Pedido sem itens."));
            co_return;
        }
        // Without a getter the sections stay nullopt, and the builder gets no layout for this
        // order's model.
        const ReceiptBuilder::Sections sections =
            _deps.sectionsFor ? _deps.sectionsFor(PrintRouting::modeloDoPedido(*order, false))
                              : std::nullopt;
        // The width is fixed, not taken from the default printer, because the text is shared and
        // needs no printer to be configured.
        const QString text = ReceiptBuilder::buildFullReceipt(
            items, false, *order, _printer.getRestaurantName(), sections, sharedReceiptColumns);
        ShareSheet* sheet = _deps.shareSheet ? _deps.shareSheet() : nullptr;
        if (!sheet) throw std::runtime_error("compartilhamento indisponível");
        const QString id = QString::number(orderId);
        // Named, not a braced temporary: GCC 12 destroys a temporary argument of an awaited
        // coroutine twice.
        ShareRequest request{text, QStringLiteral("Pedido #") + id,
                             QStringLiteral("pedido_") + id + QStringLiteral(".txt")};
        co_await sheet->share(std::move(request));
    } catch (const std::exception& error) {
        logError(QStringLiteral("Falha ao compartilhar pedido"), QString::fromUtf8(error.what()));
    }
}

// Only a missing default printer is explained on screen. A failed send comes back as plain false,
// and the caller has to report it.
QCoro::Task<bool> SaleFinishingFlow::sendRawText(QString text) {
    const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
    if (!printer) {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Impressora");
        request.message = QStringLiteral("Nenhuma impressora padrão configurada.");
        showAppSnackbar(request);
        co_return false;
    }
    co_return co_await _printer.sendTextToPrinter(*printer, std::move(text), false);
}
