#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "interface/repository_interface.h"
#include "util/json.h"

// The platform's customer accounts as the counter reaches them: found by phone, created on the
// spot. The generic operations of RepositoryInterface are not served here.
class CustomerRepositoryInterface : public RepositoryInterface {
public:
    // The answer's object as it came; none for another status, a body that is not an object or
    // an unreachable server.
    virtual QCoro::Task<std::optional<Json>> lookupByPhone(QString phone) = 0;
    // The new account's id; none when the phone holds no digit or the answer carries no id.
    virtual QCoro::Task<std::optional<qint64>> createAndGetId(QString name, QString phone) = 0;
};
