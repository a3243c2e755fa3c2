#pragma once

#include "interface/cash_register_gate.h"

// A cash register whose session the test opens and closes.
class FakeCashRegisterGate final : public CashRegisterGate {
public:
    bool hasOpenSession() const override { return open; }
    bool open = false;
};
