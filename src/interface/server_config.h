#pragma once

#include <QString>

#include <optional>

#include "common/models/config_model.h"

// The server configuration as every feature reads it. The splash controller fetches and holds it;
// the container answers it under this interface, so readers need not know who holds it.
class ServerConfig {
public:
    virtual ~ServerConfig() = default;

    // Absent until the first successful fetch; every reader guards against that.
    virtual const std::optional<ConfigModel>& configModel() const = 0;
    // The running program's version, dotted; empty until it has been read.
    virtual const QString& appVersion() const = 0;

    // The configuration the container's holder has now; null when there is none yet (or no
    // holder, as in tests of rules that need none).
    static const ConfigModel* current();
};
