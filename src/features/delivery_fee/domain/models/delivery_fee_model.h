#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One neighbourhood's delivery fee of the restaurant's table. The server writes its fields
// loosely (ids and fees as numbers or texts, the status as a boolean or 0/1), so each is read as
// the table has always been read.
struct DeliveryFeeModel final {
    std::optional<qint64> id;
    QString neighborhood;
    // In reais.
    double deliveryFee = 0;
    bool status = true;

    // Never throws: a field that cannot be read takes its empty value.
    static DeliveryFeeModel fromJson(const Json& json);
    // The body of a creation: neighborhood, delivery_fee, status; never the id.
    Json toJson() const;
};

// How a creation or an update ended; message is the text to show when it failed.
struct DeliveryFeeSaveResult final {
    bool success = false;
    std::optional<QString> message;
};
