#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_job/domain/models/print_job_model.h"

class PrinterController;
class PrintJobRepository;
class PrintRouting;

// What a job claimed from the shared queue prints, through the same routing as a print made at
// this PC: an order fetched from the back end, a table order or its ready texts, a
// cash-register closing. The printer stays quiet (no warnings, no failure dialog) meanwhile: the
// job's result is reported to the queue instead.
class ClaimedJobPrinting final {
public:
    struct Deps {
        // Looked up at each job: the routing is made after the printer controller that starts
        // the polling.
        std::function<PrinterController*()> printer;
        std::function<PrintRouting*()> routing;
        // Reads an order job's order with its answer's status kept: a refusal ends the job, the
        // back end out for a moment does not.
        std::function<PrintJobRepository*()> orders;
        // The print templates' refresh; its failure never stops a job.
        std::function<QCoro::Task<>()> refreshTemplates;
    };
    struct Options {
        // The pauses before the order of a job is asked again when the back end gave no answer
        // or a server error: out for a moment, it would fail a job that prints a moment later.
        QList<int> orderRetryWaitsMs{2'000, 4'000, 8'000};
    };

    explicit ClaimedJobPrinting(Deps deps) : ClaimedJobPrinting(std::move(deps), Options{}) {}
    ClaimedJobPrinting(Deps deps, Options options);

    // Whether the job printed; an error of the routing passes on to the caller.
    QCoro::Task<bool> handleClaimedPrintJob(PrintJobModel job);
    QCoro::Task<bool> dispatchClaimedPrintJob(PrintJobModel job);
    // Whether a data segment of the payload holds the key with the JSON value true.
    static bool jobFlag(const PrintJobModel& job, std::string_view key);
    QCoro::Task<std::optional<std::pair<OrderModel, QList<OrderDetailsModel>>>>
    fetchOrderForPrintJob(qint64 orderId);

private:
    using OrderAndLines = std::pair<OrderModel, QList<OrderDetailsModel>>;
    // One reading of a job's order: the order, or nothing, and whether the back end answered.
    struct OrderRead {
        std::optional<OrderAndLines> order;
        bool unanswered = false;
    };
    static QCoro::Task<OrderRead> readOrder(PrintJobRepository* orders, qint64 orderId);

    Deps _deps;
    Options _options;
};
