#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/payment/domain/models/bank_info_body_model.h"
#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/widthdrow_method_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "interface/repository_interface.h"
#include "util/json.h"

// The restaurant's wallet on the back end. Failed answers have been reported by the REST client
// when these see them; reads succeed on 200 alone, commands on 200 or 201.
class PaymentRepositoryInterface : public RepositoryInterface {
public:
    ~PaymentRepositoryInterface() override = default;

    // In the server's order; empty after any failure.
    virtual QCoro::Task<QList<WithdrawModel>> getWithdrawList() = 0;
    // None after a failure.
    virtual QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList() = 0;
    // The answer's transactions; none after a failure or without a list in the answer.
    virtual QCoro::Task<std::optional<QList<Transactions>>> getWalletPaymentList() = 0;
    virtual QCoro::Task<bool> makeWalletAdjustment() = 0;
    // On success the gateway sheet on top closes and the payment page opens on the answer's
    // "redirect_link"; an answer without one is a failure that opens nothing.
    virtual QCoro::Task<ResponseModel> makeCollectCashPayment(QString paymentGateway,
                                                              double amount) = 0;
    virtual QCoro::Task<bool> updateBankInfo(BankInfoBodyModel body) = 0;
    // The body as it is given, in its key order.
    virtual QCoro::Task<bool> requestWithdraw(Json body) = 0;
};
