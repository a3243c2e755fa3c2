/*
 * Prints a claimed job by choosing a print route from its type and contents. The job first has the
 * templates refreshed, then goes either straight to the routing with its own data or through a
 * fetch of the order it names. Reads that got no proper answer are repeated after the configured
 * waits. The result is false when the job lacks what it needs or the order cannot be had;
 * exceptions from the routing reach the caller.
 */
#include "features/print_job/controllers/claimed_job_printing.h"

#include <stdexcept>

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "api/response.h"
#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "features/printer/controllers/printer_controller.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Looks the routing up on each use and throws when the getter is unset or returns null, so callers
// can use the reference without a check.
PrintRouting& claimedRoutingOf(const ClaimedJobPrinting::Deps& deps) {
    PrintRouting* routing = deps.routing ? deps.routing() : nullptr;
    if (!routing) throw std::runtime_error("roteamento de impressão indisponível");
    return *routing;
}

// No answer at all, or the back end's own failure (out for a while, overloaded): the same read
// may well succeed a moment later.
bool unanswered(const Response& response) {
    // Decides whether a retry makes sense: a 503 does, while a 404 is a definite answer and does
    // not.
    return !response.statusCode || response.hasStatus(1) || *response.statusCode >= 500;
}

}  // namespace

ClaimedJobPrinting::ClaimedJobPrinting(Deps deps, Options options)
    : _deps(std::move(deps)), _options(std::move(options)) {}

// Keeps the printer marked as busy with a claimed job for the whole run, template refresh
// included. The mark is lowered on success and on failure alike; otherwise it would stay set after
// an exception. Without a printer controller the job still runs, just unmarked.
QCoro::Task<bool> ClaimedJobPrinting::handleClaimedPrintJob(PrintJobModel job) {
    PrinterController* printer = _deps.printer ? _deps.printer() : nullptr;
    if (printer) printer->setPrintingClaimedJob(true);
    try {
        if (_deps.refreshTemplates) co_await _deps.refreshTemplates();
    } catch (...) {
        // Offline or refused: the job prints with the templates held.
    }
    bool printed = false;
    try {
        printed = co_await dispatchClaimedPrintJob(std::move(job));
    } catch (...) {
        if (printer) printer->setPrintingClaimedJob(false);
        throw;
    }
    if (printer) printer->setPrintingClaimedJob(false);
    co_return printed;
}

// Cash closings and table orders are recognised by type, and anything else is handled as an order.
// A missing session or order id gives false before any routing is called.
QCoro::Task<bool> ClaimedJobPrinting::dispatchClaimedPrintJob(PrintJobModel job) {
    if (job.jobType == PrintJobModel::caixaFechamentoType) {
        if (!job.caixaSessionId) co_return false;
        co_return co_await claimedRoutingOf(_deps).printCaixaFechamento(*job.caixaSessionId);
    }
    if (job.jobType == PrintJobModel::tableOrderType) {
        const QList<PrintJobSegment> payload = job.payload.value_or(QList<PrintJobSegment>());
        // The first segment carrying order data decides, and the rest of the payload is then
        // ignored. Only when there is none are the segments printed as they are.
        for (const PrintJobSegment& segment : payload) {
            if (segment.target == PrintJobSegment::tableOrderDataTarget)
                co_return co_await claimedRoutingOf(_deps).printTableOrderFromData(segment.text);
        }
        co_return co_await claimedRoutingOf(_deps).printTableOrderSegments(payload);
    }
    if (!job.orderId) co_return false;
    std::optional<std::pair<OrderModel, QList<OrderDetailsModel>>> order =
        co_await fetchOrderForPrintJob(*job.orderId);
    if (!order) co_return false;
    PrintRouting::OrderFlags flags;
    flags.defaultPrinterOnly = job.defaultPrinterOnly;
    flags.isCancelled = job.isCancelled;
    // These two flags are not fields of the job but are looked for in its payload.
    flags.skipDefaultPrinter = jobFlag(job, "skip_default_printer");
    flags.skipPrintPoints = jobFlag(job, "skip_print_points");
    co_return co_await claimedRoutingOf(_deps).printOrder(std::move(order->first),
                                                          std::move(order->second), flags);
}

// True only if some data segment holds the key as the JSON boolean true; the text "true" or the
// number 1 does not count. Segments that do not parse or are not objects are skipped, and a false
// in one segment does not stop a true in a later one.
bool ClaimedJobPrinting::jobFlag(const PrintJobModel& job, std::string_view key) {
    if (!job.payload) return false;
    for (const PrintJobSegment& segment : *job.payload) {
        if (segment.target != PrintJobSegment::tableOrderDataTarget) continue;
        const std::optional<Json> decoded = json::parse(json::toStd(segment.text));
        if (!decoded || !decoded->is_object()) continue;
        const auto it = decoded->find(std::string(key));
        if (it != decoded->end() && it->is_boolean() && it->get<bool>()) return true;
    }
    return false;
}

// Reads the order, repeating only unanswered reads. The list of waits sets the limit: with waits
// of 500 and 1000 there are at most three reads, and with an empty list just one.
QCoro::Task<std::optional<std::pair<OrderModel, QList<OrderDetailsModel>>>>
ClaimedJobPrinting::fetchOrderForPrintJob(qint64 orderId) {
    try {
        PrintJobRepository* orders = _deps.orders ? _deps.orders() : nullptr;
        if (!orders) throw std::runtime_error("serviço de pedidos indisponível");
        for (qsizetype attempt = 0;; ++attempt) {
            OrderRead read = co_await readOrder(orders, orderId);
            // Stops on an order, on a definite refusal, or when no wait is left; this last test
            // also keeps `at(attempt)` within the list.
            if (read.order || !read.unanswered || attempt >= _options.orderRetryWaitsMs.size())
                co_return std::move(read.order);
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(_options.orderRetryWaitsMs.at(attempt));
            // Suspends the coroutine until the timer fires, leaving the event loop free in the
            // meantime.
            co_await pause;
        }
    } catch (const std::exception& e) {
        // A missing repository or an order that cannot be parsed ends here as well: it is logged
        // and becomes "no order", so the dispatch returns false instead of throwing.
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Erro ao buscar pedido pro PrintJob"),
                                  QStringLiteral("order_id=") + QString::number(orderId) +
                                      QStringLiteral(" - ") + QString::fromUtf8(e.what()),
                                  LogLevel::warning);
        co_return std::nullopt;
    }
}

// Accepts two shapes of answer: an array of lines, which needs a second request for the order, or
// an object holding both. Parsing errors are not caught here but in `fetchOrderForPrintJob`, which
// does not retry them.
QCoro::Task<ClaimedJobPrinting::OrderRead> ClaimedJobPrinting::readOrder(PrintJobRepository* orders,
                                                                         qint64 orderId) {
    const Response response = co_await orders->fetchJobOrderDetails(orderId);
    if (!response.hasStatus(200)) co_return OrderRead{std::nullopt, unanswered(response)};
    // The answer may be the lines alone, as the back end gives them for most orders: the order
    // itself is then read from its own endpoint, or a reprint of a counter sale would never
    // print.
    if (response.body.is_array()) {
        QList<OrderDetailsModel> items;
        items.reserve(static_cast<qsizetype>(response.body.size()));
        for (const Json& line : response.body) items.append(OrderDetailsModel::fromJson(line));
        // Without lines there is nothing to print, so the second request is spared.
        if (items.isEmpty()) co_return OrderRead{};
        const Response order = co_await orders->fetchJobOrder(orderId);
        // The second read can also go unanswered, and the retry then starts again from the lines.
        if (!order.hasStatus(200)) co_return OrderRead{std::nullopt, unanswered(order)};
        co_return OrderRead{std::make_pair(OrderModel::fromJson(order.body), std::move(items)),
                            false};
    }
    if (!response.body.is_object()) co_return OrderRead{};
    const auto orderIt = response.body.find("order");
    if (orderIt == response.body.end() || !orderIt->is_object()) co_return OrderRead{};
    OrderModel order = OrderModel::fromJson(*orderIt);
    // The lines may sit inside the order or beside it in the body; those inside win when both are
    // arrays. The pointer refers into `response.body`, so the response has to stay alive until the
    // lines are read.
    const Json* details = nullptr;
    if (const auto inOrder = orderIt->find("details");
        inOrder != orderIt->end() && inOrder->is_array())
        details = &*inOrder;
    else if (const auto inBody = response.body.find("details");
             inBody != response.body.end() && inBody->is_array())
        details = &*inBody;
    if (!details) co_return OrderRead{};
    QList<OrderDetailsModel> items;
    items.reserve(static_cast<qsizetype>(details->size()));
    // A line that cannot be read fails the whole order: a partial ticket is not printed.
    for (const Json& line : *details) items.append(OrderDetailsModel::fromJson(line));
    co_return OrderRead{std::make_pair(std::move(order), std::move(items)), false};
}
