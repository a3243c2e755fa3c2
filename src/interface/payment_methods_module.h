#pragma once

#include <qcoro/qcorotask.h>

// The per-device switch of the payment-methods module, as the company data screen and the menu
// read and flip it.
class PaymentMethodsModule {
public:
    virtual ~PaymentMethodsModule() = default;
    virtual bool moduleEnabled() const = 0;
    virtual QCoro::Task<> toggleModule() = 0;
};
