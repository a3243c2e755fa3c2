#pragma once

#include <qcoro/qcorotask.h>

// The per-device switch of the payment-methods module, as the company data screen, the menu and
// the online catalogue read and flip it.
class PaymentMethodsModule {
public:
    virtual ~PaymentMethodsModule() = default;
    virtual bool moduleEnabled() const = 0;
    virtual QCoro::Task<> toggleModule() = 0;
    // Reads the method list from the back end again; a failure keeps the list held.
    virtual QCoro::Task<> load() = 0;
};
