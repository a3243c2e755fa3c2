#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

// The print templates at the back end and on this PC.
class PrintTemplateRepositoryInterface {
public:
    virtual ~PrintTemplateRepositoryInterface() = default;

    // The object under "data" of a 200 answer; none for any other answer.
    virtual QCoro::Task<std::optional<Json>> getConfigs() = 0;
    // Sends {"configs": map}; true only on 200.
    virtual QCoro::Task<bool> saveConfigs(Json map) = 0;

    // The stored map texts (current and legacy form) and the flag of a save that did not reach
    // the server; none when nothing is stored.
    virtual std::optional<QString> storedConfigs() const = 0;
    virtual std::optional<QString> storedLegacyConfigs() const = 0;
    virtual bool storedPending() const = 0;
    // False when the store could not be written.
    virtual bool storeConfigs(const QString& text) = 0;
    virtual bool storePending(bool pending) = 0;
};
