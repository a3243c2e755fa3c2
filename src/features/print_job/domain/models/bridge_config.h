#pragma once

#include <QString>
#include <QStringList>

#include "util/json_fwd.h"

// One listener of the print bridge: a TCP port and the print targets its jobs go to.
struct BridgeConfig final {
    QString id;
    int port = 0;
    // "[Windows] " + a spooler queue, or "usbraw:" + vendor id + ":" + product id.
    QStringList printerNames;
    bool enabled = true;

    // Throws JsonReadError for a value that is not an object or a field of a wrong type.
    static BridgeConfig fromJson(const Json& json);
    Json toJson() const;
    BridgeConfig copyWith(bool newEnabled) const;

    bool operator==(const BridgeConfig&) const = default;
};
