#pragma once

// What a sale needs to know of the cash register: whether a session is open now. The cash
// register's controller answers it through the container; where none is registered, the register
// counts as closed, so no sale is booked outside a session.
class CashRegisterGate {
public:
    virtual ~CashRegisterGate() = default;
    // The session the cash register holds, without asking the server.
    virtual bool hasOpenSession() const = 0;
};
