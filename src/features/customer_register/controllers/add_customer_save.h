#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/customer_register/helpers/add_customer_rules.h"

class CrediarioController;

// The customer form's save, in the order the register needs it: the customer, then its credit
// limit, then (for a new customer) its first delivery address. It shows nothing and closes
// nothing: its answer says what the form does.
class AddCustomerSave final {
public:
    struct Result {
        // The customer is stored: the form closes with the success message.
        bool stored = false;
        // Stored, but the limit or the first address was refused: shown in place of the
        // success message. When nothing was stored, the refusal.
        std::optional<QString> error;
    };

    // editingId: the customer being edited; none adds one.
    static QCoro::Task<Result> run(CrediarioController* crediario, AddCustomerRules::SaveInputs in,
                                   std::optional<qint64> editingId);
};
