#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One row of the back end's print-job activity.
struct PrintJobReportModel final {
    qint64 id = 0;
    QDateTime createdAt;
    QString jobType = QStringLiteral("order");
    QString status = QStringLiteral("pending");
    QString creatorName;
    std::optional<QString> deviceName;
    std::optional<QString> errorMessage;

    // Throws JsonReadError for a row that is not an object or a text field of another type.
    static PrintJobReportModel fromJson(const Json& json);
};
