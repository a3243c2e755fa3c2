#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One ready text of a claimed job: where it goes (the default printer, a print point by its id,
// or the job's data object) and whether the logo prints ahead of it.
struct PrintJobSegment final {
    static inline const QString defaultTarget = QStringLiteral("default");
    // The segment whose text is a JSON object: a table order, or an order job's print flags.
    static inline const QString tableOrderDataTarget = QStringLiteral("__table_order_data__");

    QString target = defaultTarget;
    std::optional<QString> printPointId;
    QString text;
    bool printLogo = false;

    // Throws JsonReadError for a value that is not an object or a target that is not text.
    static PrintJobSegment fromJson(const Json& json);
    Json toJson() const;
};
