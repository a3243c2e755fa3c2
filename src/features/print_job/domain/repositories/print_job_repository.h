#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/print_job_model.h"
#include "features/print_job/domain/models/print_job_report_model.h"
#include "features/print_job/domain/models/print_target_model.h"

class ApiClient;
struct Response;

// The shared print-job queue, the print-target links of this device and the print-job report, as
// the back end answers them. The lists throw JsonReadError when an entry cannot be read; every
// other failure answers an empty list, false or none.
class PrintJobRepository final {
public:
    explicit PrintJobRepository(ApiClient& apiClient);

    QCoro::Task<QList<PrintJobModel>> fetchPending(QString deviceUuid);
    // True only when the back end granted this device the job; none when no answer came, and the
    // claim may have reached it all the same.
    QCoro::Task<std::optional<bool>> claim(qint64 jobId, QString deviceUuid);
    QCoro::Task<bool> reportResult(qint64 jobId, std::optional<QString> errorCode,
                                   std::optional<QString> errorMessage, bool success);
    // The same report, answering the status it got: 1 when no answer came, none for an error
    // answer (reported to the user already).
    QCoro::Task<std::optional<int>> reportResultStatus(qint64 jobId,
                                                       std::optional<QString> errorCode,
                                                       std::optional<QString> errorMessage,
                                                       bool success);

    // A claimed job's order by its id: its details, and the order itself. The answer keeps its
    // status (a refusal ends the job, the back end out for a moment does not); an error answer's
    // notice is shown as the client shows any.
    QCoro::Task<Response> fetchJobOrderDetails(qint64 orderId);
    QCoro::Task<Response> fetchJobOrder(qint64 orderId);

    QCoro::Task<QList<PrintTargetModel>> fetchPendingForDevice(QString deviceUuid);
    QCoro::Task<QList<PrintTargetModel>> fetchConnectedToDevice(QString deviceUuid);
    QCoro::Task<bool> acceptTarget(qint64 id, QString deviceUuid);
    QCoro::Task<bool> rejectTarget(qint64 id, QString deviceUuid);
    QCoro::Task<std::optional<QString>> generatePairingCode(QString deviceUuid);
    // Dates as "yyyy-MM-dd".
    QCoro::Task<QList<PrintJobReportModel>> listReport(QString dateFrom, QString dateTo,
                                                       std::optional<int> limit = std::nullopt);

private:
    QCoro::Task<QList<PrintTargetModel>> fetchTargets(QString path, QString deviceUuid);
    QCoro::Task<Response> fetchShown(QString path);

    ApiClient& _apiClient;
};
