#pragma once

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "interface/repository_interface.h"

// The generic operations of RepositoryInterface are not served here and fail as unimplemented.
class SplashRepositoryInterface : public RepositoryInterface {
public:
    // GET of the configuration with error reporting on.
    virtual QCoro::Task<Response> getConfigData() = 0;
    // Writes the first missing default setting; always true.
    virtual bool initSharedData() = 0;
    virtual bool showIntro() const = 0;
    virtual void setIntro() = 0;
};
