/*
 * Sets out the wallet's operations as pure virtual calls, so the wallet controller can work
 * against any implementation. Each call returns a QCoro::Task, so its answer is there only once
 * the caller has awaited it.
 */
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
#include "util/json.h"

// The wallet's calls, as the wallet controller makes them.
class PaymentServiceInterface {
public:
    virtual ~PaymentServiceInterface() = default;

    virtual QCoro::Task<QList<WithdrawModel>> getWithdrawList() = 0;
    // The optional lets an implementation tell "no list" from an empty list, which
    // getWithdrawList() has no way to say.
    virtual QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList() = 0;
    virtual QCoro::Task<std::optional<QList<Transactions>>> getWalletPaymentList() = 0;
    virtual QCoro::Task<bool> makeWalletAdjustment() = 0;
    virtual QCoro::Task<ResponseModel> makeCollectCashPayment(QString paymentGateway,
                                                              double amount) = 0;
    // Passed by value, so a coroutine implementing this holds its own body across its suspensions.
    virtual QCoro::Task<bool> updateBankInfo(BankInfoBodyModel body) = 0;
    virtual QCoro::Task<bool> requestWithdraw(Json body) = 0;
};
