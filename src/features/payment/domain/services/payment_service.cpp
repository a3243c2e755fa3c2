/*
 * Passes each wallet call on to the repository and returns the repository's own task. The methods
 * are plain functions without co_await, so no second coroutine is made and the caller awaits the
 * repository's task directly. Results, failures and exceptions therefore reach the caller as the
 * repository gives them.
 */
#include "features/payment/domain/services/payment_service.h"

#include "features/payment/domain/repositories/payment_repository_interface.h"

PaymentService::PaymentService(PaymentRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<QList<WithdrawModel>> PaymentService::getWithdrawList() {
    return _repository.getWithdrawList();
}

QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> PaymentService::getWithdrawMethodList() {
    return _repository.getWithdrawMethodList();
}

QCoro::Task<std::optional<QList<Transactions>>> PaymentService::getWalletPaymentList() {
    return _repository.getWalletPaymentList();
}

QCoro::Task<bool> PaymentService::makeWalletAdjustment() {
    return _repository.makeWalletAdjustment();
}

QCoro::Task<ResponseModel> PaymentService::makeCollectCashPayment(QString paymentGateway,
                                                                  double amount) {
    // The text is already this call's own copy, so it can be moved on; the bank data and the
    // withdraw body below are handed over likewise.
    return _repository.makeCollectCashPayment(std::move(paymentGateway), amount);
}

QCoro::Task<bool> PaymentService::updateBankInfo(BankInfoBodyModel body) {
    return _repository.updateBankInfo(std::move(body));
}

QCoro::Task<bool> PaymentService::requestWithdraw(Json body) {
    return _repository.requestWithdraw(std::move(body));
}
