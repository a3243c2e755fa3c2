#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One of iFood's own reasons for cancelling one of its orders.
struct IfoodCancellationReason final {
    // The reason's code, sent when it is chosen; none when the answer gave no text.
    std::optional<QString> code;
    // Shown as given; "-" when the reason has none.
    QString description;

    // A reason of any shape reads: what does not fit is left out.
    static IfoodCancellationReason fromJson(const Json& json);
    // The reasons of an answer's body: an object holding a list under "data"; none otherwise.
    static std::optional<QList<IfoodCancellationReason>> listFromJson(const Json& body);
    bool operator==(const IfoodCancellationReason&) const = default;
};
