#pragma once

#include <QList>
#include <QString>

#include <optional>

// The fields of an order that tell how it was paid, as the payment-method resolution reads them.
// The order record fills this view; the resolution needs nothing else of it.

// One field the customer filled in for an offline payment ("user_input" name, "user_data" value).
struct PaymentInputField final {
    std::optional<QString> userInput;
    std::optional<QString> userData;
};

struct PaymentOfflineView final {
    std::optional<QString> methodId;  // read as text: "1" cash, "2" PIX, "3" credit, "4" debit
    std::optional<QString> methodName;
    std::optional<QList<PaymentInputField>> input;

    // The change-for amount ("troco_para") of the first field of that name, when it is not empty.
    std::optional<QString> inputValue() const {
        if (!input) return std::nullopt;
        for (const PaymentInputField& field : *input) {
            if (field.userInput == QLatin1String("troco_para")) {
                if (field.userData && !field.userData->isEmpty()) return field.userData;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
};

struct PaymentOrderView final {
    std::optional<PaymentOfflineView> offlinePayment;
    std::optional<QString> paymentMethodLabel;  // "payment_method_label"
    std::optional<QString> paymentMethod;       // "payment_method"
    // The "payment_method" of each entry of "payments", in list order; absent when there is no
    // list.
    std::optional<QList<std::optional<QString>>> payments;
};
