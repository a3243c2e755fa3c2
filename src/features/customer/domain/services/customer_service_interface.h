/*
 * Declares the asynchronous contract for finding a customer by phone and for creating one, both
 * answering with an optional through a QCoro task.
 */
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json.h"

class CustomerServiceInterface {
public:
    virtual ~CustomerServiceInterface() = default;
    virtual QCoro::Task<std::optional<Json>> lookupCustomer(QString phone) = 0;
    virtual QCoro::Task<std::optional<qint64>> createCustomerAndGetId(QString name,
                                                                      QString phone) = 0;
};
