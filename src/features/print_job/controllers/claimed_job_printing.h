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

class OrderServiceInterface;
class PrinterController;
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
        std::function<OrderServiceInterface*()> orderService;
        // The print templates' refresh; its failure never stops a job.
        std::function<QCoro::Task<>()> refreshTemplates;
    };

    explicit ClaimedJobPrinting(Deps deps);

    // Whether the job printed; an error of the routing passes on to the caller.
    QCoro::Task<bool> handleClaimedPrintJob(PrintJobModel job);
    QCoro::Task<bool> dispatchClaimedPrintJob(PrintJobModel job);
    // Whether a data segment of the payload holds the key with the JSON value true.
    static bool jobFlag(const PrintJobModel& job, std::string_view key);
    QCoro::Task<std::optional<std::pair<OrderModel, QList<OrderDetailsModel>>>>
    fetchOrderForPrintJob(qint64 orderId);

private:
    Deps _deps;
};
