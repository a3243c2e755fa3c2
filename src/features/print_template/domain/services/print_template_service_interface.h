#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

// The print templates as the controller asks the back end for them.
class PrintTemplateServiceInterface {
public:
    virtual ~PrintTemplateServiceInterface() = default;
    virtual QCoro::Task<std::optional<Json>> getConfigs() = 0;
    virtual QCoro::Task<bool> saveConfigs(Json map) = 0;
};
