#pragma once

#include <qcoro/qcorotask.h>

// What the REST layer needs of the sign-in: whether the answers it gets belong to a signed-in
// owner, and the sign-out that repeated 401 answers call for. The sign-in feature provides it
// through the container.
class AccountSession {
public:
    virtual ~AccountSession() = default;

    // A signed-in owner ("vendor"); employees and signed-out users are not.
    virtual bool isSignedInOwner() const = 0;
    // Removes the stored credentials of the session; does not navigate.
    virtual QCoro::Task<bool> clearSharedData() = 0;
};
