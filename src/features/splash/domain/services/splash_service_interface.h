/*
 * Sets the contract for fetching the configuration, filling default settings and tracking whether
 * the intro is shown.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "api/response.h"

class SplashServiceInterface {
public:
    virtual ~SplashServiceInterface() = default;

    virtual QCoro::Task<Response> getConfigData() = 0;
    virtual bool initSharedData() = 0;
    virtual bool showIntro() const = 0;
    virtual void setIntro() = 0;
};
