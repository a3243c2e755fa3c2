#pragma once

// The older expense feature's service: registered, with no operation.
class ExpenseServiceInterface {
public:
    virtual ~ExpenseServiceInterface() = default;
};
