#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/print_job/domain/models/print_job_segment.h"
#include "util/json_fwd.h"

// One job of the shared print-job queue, as the pending list offers it to this device.
struct PrintJobModel final {
    static inline const QString orderType = QStringLiteral("order");
    static inline const QString tableOrderType = QStringLiteral("table_order");
    static inline const QString caixaFechamentoType = QStringLiteral("caixa_fechamento");

    qint64 id = 0;
    QString jobType = orderType;
    std::optional<qint64> orderId;
    std::optional<qint64> caixaSessionId;
    bool isCancelled = false;
    bool defaultPrinterOnly = false;
    std::optional<QList<PrintJobSegment>> payload;

    // Throws JsonReadError for an entry that is not an object or holds a field of a wrong type:
    // the whole pending list is then unreadable.
    static PrintJobModel fromJson(const Json& json);
};
