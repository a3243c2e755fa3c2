// The two readers of a claimed "table_order" job: its ready segments, and its data payload turned
// into the table and cash-register routines.

#include "features/print_job/controllers/print_routing.h"

#include "features/printer/controllers/printer_controller.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintRoutingJobParts {

// A flag counts only when it is the JSON value true.
bool isTrue(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    return value && value->is_boolean() && value->get<bool>();
}

// Without a usable value the id is 0 instead of an error. This matters because it is read before
// the kind is known, and a cash-register job may carry no order.
qint64 orderIdOf(const JsonReader& r) {
    return r.integerOrText("order_id").value_or(0);
}

// Missing and null both give empty text, but another type throws, which ends the whole job in
// printTableOrderFromData instead of printing a receipt with a gap.
QString textOr(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    if (!value || value->is_null()) return QString();
    if (!value->is_string()) throw JsonReadError(std::string(key), "not a text");
    return json::toQString(*value);
}

// No list means no fees; a value of another type throws and stops the job.
QList<TableFee> feesOf(const JsonReader& r) {
    QList<TableFee> fees;
    const Json* value = r.value("fees");
    if (!value || value->is_null()) return fees;
    if (!value->is_array()) throw JsonReadError("fees", "not a list");
    for (const Json& fee : *value) fees.append(TableFee::fromJson(fee));
    return fees;
}

}  // namespace PrintRoutingJobParts

using namespace PrintRoutingJobParts;

// One failed segment does not hold back the rest. If the second of three fails, the first and
// third are still sent and the answer is false. An empty list answers true.
QCoro::Task<bool> PrintRouting::printTableOrderSegments(QList<PrintJobSegment> segments) {
    bool result = true;
    for (const PrintJobSegment& segment : segments) {
        if (segment.target == PrintJobSegment::defaultTarget) {
            const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
            if (!printer || !co_await sendOnce(*printer, segment.text, segment.printLogo))
                result = false;
            continue;
        }
        std::optional<PrintPointModel> point;
        // The match is copied into the optional, so it does not depend on the list that was
        // searched. A segment without a point id matches nothing and counts as not printed.
        for (const PrintPointModel& candidate : _printer.printPoints()) {
            if (segment.printPointId && candidate.id == *segment.printPointId) {
                point = candidate;
                break;
            }
        }
        // A point deleted since the job was made: its text has nowhere to go.
        if (!point) {
            result = false;
            continue;
        }
        if (!co_await sendOnce(point->toSavedPrinter(), segment.text, false)) result = false;
    }
    co_return result;
}

// The kind picks a cash-register routine; with another kind, or none, the payload is read as a
// table order. Exceptions from reading or printing are logged here and become false.
QCoro::Task<bool> PrintRouting::printTableOrderFromData(QString payload) {
    try {
        const std::optional<Json> decoded = json::parse(json::toStd(payload));
        if (!decoded || !decoded->is_object()) throw JsonReadError("", "not a JSON object");
        const JsonReader r(*decoded);
        const qint64 orderId = orderIdOf(r);
        const QString kind = r.has("kind") ? textOr(r, "kind") : QString();
        if (kind == QLatin1String("caixa_abertura")) {
            const Json* session = r.value("sessao");
            // An opening without its session has nothing to print: the job did not print.
            if (!session || !session->is_object()) co_return false;
            co_return co_await printCaixaAberturaFromJson(*session);
        }
        if (kind == QLatin1String("caixa_movimento")) {
            const Json* method = r.value("metodo_pagamento");
            // textOr alone would turn a missing method into empty text, so the optional is filled
            // only when a value is there.
            std::optional<QString> paymentMethod;
            if (method && !method->is_null()) paymentMethod = textOr(r, "metodo_pagamento");
            const PrintOutcome outcome = co_await caixaMovimentoOutcome(
                textOr(r, "data_fmt"), textOr(r, "descricao"), paymentMethod,
                textOr(r, "tipo_label"), r.has("valor") ? r.requireNumber("valor") : 0.0,
                isTrue(r, "respect_auto_print_settings"));
            // A receipt that the settings switched off counts as a finished job. With
            // respect_auto_print_settings true and onMovimentoCaixa off, the outcome is notAsked
            // and the answer true; noPrinter and failed give false. printCaixaMovimento is
            // stricter and accepts sent alone.
            co_return outcome == PrintOutcome::sent || outcome == PrintOutcome::notAsked;
        }
        const Json* order = r.value("order");
        if (!order || !order->is_object()) throw JsonReadError("order", "missing");
        const TableOrderData tableOrder = TableOrderData::fromJson(*order);
        const QList<TableFee> fees = feesOf(r);
        // Reprint is tested first, so it wins when the payload also marks a cancelled item.
        if (isTrue(r, "is_reprint")) {
            co_return co_await reprintTableOrderSent(tableOrder, orderId,
                                                     isTrue(r, "default_printer_only"), fees,
                                                     isTrue(r, "skip_default_printer"));
        }
        const Json* cancelled = r.value("cancelled_item");
        // The flag needs its item: with cancelled_item missing or null, control goes on to the
        // ordinary table print.
        if (isTrue(r, "is_cancelled_item") && cancelled && !cancelled->is_null()) {
            co_return co_await cancelledTableItemSent(tableOrder, orderId,
                                                      TableOrderItem::fromJson(*cancelled));
        }
        // A flag missing from the payload is false. Leaving out respect_auto_print_settings
        // therefore prints the bill without asking the automation settings.
        TableFlags flags;
        flags.includeFiscalBlock = isTrue(r, "include_fiscal_block");
        flags.isCancelled = isTrue(r, "is_cancelled");
        flags.respectAutoPrintSettings = isTrue(r, "respect_auto_print_settings");
        flags.skipDefaultPrinter = isTrue(r, "skip_default_printer");
        flags.skipPrintPoints = isTrue(r, "skip_print_points");
        co_return co_await printTableOrder(tableOrder, orderId, fees, flags);
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("PrintJob de mesa: payload inválido"),
                                  QString::fromUtf8(e.what()), LogLevel::error);
        co_return false;
    }
}
