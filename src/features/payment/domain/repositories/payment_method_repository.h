#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/payment/domain/models/payment_method_model.h"

class ApiClient;

// The restaurant's payment-method list on the server.
class PaymentMethodRepository final {
public:
    explicit PaymentMethodRepository(ApiClient& client);

    // The list of a 200 answer whose body is a list; none for any other answer or a list that
    // cannot be read whole.
    QCoro::Task<std::optional<QList<PaymentMethodModel>>> getMethods();
    // The list under "methods" of a 200 or 201 answer; none otherwise.
    QCoro::Task<std::optional<QList<PaymentMethodModel>>> saveMethods(
        QList<PaymentMethodModel> list);

private:
    ApiClient& _client;
};
