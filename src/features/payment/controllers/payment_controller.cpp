/*
 * Holds the wallet's state and carries out its commands by awaiting the payment service, then
 * storing the answer and notifying. Each coroutine that awaits the service keeps a QPointer to the
 * controller and touches members after the wait only if it is still there. Withdraw requests, bank
 * updates and cash payments share one loading flag and so shut each other out, while the wallet
 * adjustment has its own. Choosing a method or loading the methods does not rebuild the input
 * fields; setMethod has to be called afterwards for that.
 */
#include "features/payment/controllers/payment_controller.h"

#include <QPointer>

#include "features/payment/domain/services/payment_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/profile_loader.h"
#include "util/messages.h"

namespace {

// Closes the sheet or dialog a command was started from, and nothing else: one the user closed
// meanwhile leaves the page under it in place. A navigator that cannot tell closes the top.
void closeTopView(ViewKind kind) {
    const std::optional<ViewKind> top = Navigation::topViewKind();
    if (!top || *top == kind) Navigation::back();
}

}  // namespace

PaymentController::PaymentController(PaymentServiceInterface& service, ProfileSource profile,
                                     QObject* parent)
    : Controller(parent), _service(service), _profile(std::move(profile)) {}

PaymentController::~PaymentController() = default;

void PaymentController::setLoading(bool loading) {
    // Listeners hear of real changes only; setting the same value again emits nothing.
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
    notify();
}

void PaymentController::reloadProfile() {
    // Both an empty source and one that returns null mean no reload. The loader is asked for on
    // each call, not kept.
    ProfileLoader* loader = _profile ? _profile() : nullptr;
    if (loader) runDetached(loader->getProfile(), QStringLiteral("recarregar o perfil"));
}

void PaymentController::setFieldText(int field, const QString& text) {
    // Text for a field that the last rebuild removed is dropped. No notify follows, so typing does
    // not refresh the listeners.
    if (field >= 0 && field < _textFieldList.size()) _textFieldList[field] = text;
}

QCoro::Task<> PaymentController::getWithdrawList() {
    QPointer<PaymentController> self(this);
    QList<WithdrawModel> list = co_await _service.getWithdrawList();
    if (!self) co_return;
    // Copied first and moved second; the other way round the shown list would be empty. A reload
    // also brings back the unfiltered view.
    _withdrawList = list;
    _allWithdrawList = std::move(list);
    notify();
}

// The index is a position in statusList: 1 keeps the requests whose status is exactly "Pending",
// while 0 and anything out of range show all. It filters the full list each time, so going from 1
// to 2 does not search the already narrowed list.
void PaymentController::filterWithdrawList(int index) {
    // Before the first load there is nothing to filter, and the list stays unset.
    if (!_allWithdrawList) return;
    if (index <= 0 || index >= statusList.size()) {
        _withdrawList = _allWithdrawList;
    } else {
        QList<WithdrawModel> shown;
        for (const WithdrawModel& request : *_allWithdrawList)
            if (request.status == statusList.at(index)) shown.append(request);
        _withdrawList = std::move(shown);
    }
    notify();
}

void PaymentController::setIndex(int index) {
    _tabIndex = index;
    notify();
}

// Answers with the list held after the load, so a failed load still yields an earlier one if there
// was any. If the controller is gone, the service's own answer is passed on. An empty list sets
// the index to 0 too, which is why setMethod checks the range again.
QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> PaymentController::getWithdrawMethodList() {
    QPointer<PaymentController> self(this);
    std::optional<QList<WidthDrawMethodModel>> list = co_await _service.getWithdrawMethodList();
    if (!self) co_return list;
    if (list) {
        _widthDrawMethods = std::move(list);
        // A shorter list than the one the choice was made in starts again at its first method.
        if (_methodIndex < 0 || _methodIndex >= _widthDrawMethods->size()) _methodIndex = 0;
    }
    notify();
    // A copy: the task's promise moves what it is given out of it.
    std::optional<QList<WidthDrawMethodModel>> held = _widthDrawMethods;
    co_return held;
}

// Rebuilds labels, fields and texts together from the held methods and index; text typed so far is
// lost. With willUpdate false the caller has to see to the notification.
void PaymentController::setMethod(bool willUpdate) {
    _methodList.clear();
    _methodFields.clear();
    _textFieldList.clear();
    // Raised even when there are no methods, and before notify, so listeners already read the new
    // count.
    ++_methodGeneration;
    if (_widthDrawMethods && !_widthDrawMethods->isEmpty()) {
        for (const WidthDrawMethodModel& method : *_widthDrawMethods)
            _methodList.append(method.methodName.value_or(QString()));
        if (_methodIndex >= 0 && _methodIndex < _widthDrawMethods->size()) {
            // A method without a field list asks for nothing beyond the amount.
            _methodFields =
                _widthDrawMethods->at(_methodIndex).methodFields.value_or(QList<MethodFields>());
            // One blank text per field keeps both lists aligned by position, which setFieldText
            // relies on.
            for (qsizetype i = 0; i < _methodFields.size(); ++i) _textFieldList.append(QString());
        }
    }
    if (willUpdate) notify();
}

QCoro::Task<bool> PaymentController::requestWithdraw(Json body) {
    // Nothing suspends between this test and setLoading(true), so a second call on the same thread
    // cannot slip in between.
    if (_isLoading) co_return false;
    QPointer<PaymentController> self(this);
    setLoading(true);
    const bool sent = co_await _service.requestWithdraw(std::move(body));
    // Only the local result may be used from here if the controller was destroyed during the wait.
    if (!self) co_return sent;
    if (sent) {
        closeTopView(ViewKind::bottomSheet);
        // Detached, so the loading flag falls without waiting for the fresh list.
        runDetached(getWithdrawList(), QStringLiteral("recarregar os pedidos de saque"));
        reloadProfile();
        showCustomSnackBar(Messages::text(QStringLiteral("request_sent_successfully")), false);
    }
    setLoading(false);
    co_return sent;
}

QCoro::Task<> PaymentController::getWalletPaymentList() {
    QPointer<PaymentController> self(this);
    // Clearing both first lets a screen tell the states apart: unset without the failure flag is
    // loading, unset with it has failed.
    _transactions.reset();
    _paymentListFailed = false;
    notify();
    std::optional<QList<Transactions>> list = co_await _service.getWalletPaymentList();
    if (!self) co_return;
    _transactions = std::move(list);
    // Asked of _transactions because list has been moved from, and a moved-from optional still
    // reports a value.
    _paymentListFailed = !_transactions.has_value();
    notify();
}

QCoro::Task<> PaymentController::makeWalletAdjustment() {
    // A second tap while the first is on its way asks for nothing more.
    if (_adjustmentLoading) co_return;
    QPointer<PaymentController> self(this);
    _adjustmentLoading = true;
    notify();
    const bool adjusted = co_await _service.makeWalletAdjustment();
    if (!self) co_return;
    // Closes the dialog after a failure as well; only the reload and the message depend on
    // success.
    closeTopView(ViewKind::dialog);
    if (adjusted) {
        reloadProfile();
        showCustomSnackBar(Messages::text(QStringLiteral("wallet_adjustment_successfully")), false);
    }
    _adjustmentLoading = false;
    notify();
}

// Unlike the other commands it closes no view and shows no message, leaving the whole answer to
// the caller, who gets it even if the controller has gone.
QCoro::Task<ResponseModel> PaymentController::makeCollectCashPayment(QString paymentGateway,
                                                                     double amount) {
    if (_isLoading) co_return ResponseModel(false, std::nullopt);
    QPointer<PaymentController> self(this);
    setLoading(true);
    ResponseModel result =
        co_await _service.makeCollectCashPayment(std::move(paymentGateway), amount);
    if (self) setLoading(false);
    co_return result;
}

QCoro::Task<bool> PaymentController::updateBankInfo(BankInfoBodyModel body) {
    // False can also mean that a withdraw request or cash payment was running and nothing was
    // sent.
    if (_isLoading) co_return false;
    QPointer<PaymentController> self(this);
    setLoading(true);
    const bool updated = co_await _service.updateBankInfo(std::move(body));
    if (!self) co_return updated;
    if (updated) {
        reloadProfile();
        closeTopView(ViewKind::bottomSheet);
        showCustomSnackBar(Messages::text(QStringLiteral("bank_info_updated")), false);
    }
    setLoading(false);
    co_return updated;
}
