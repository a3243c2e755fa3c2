/*
 * Loads the saved payout methods and the report through the service, takes the method kinds from
 * the wallet, and sends the commands that add, delete or choose a default. A command sets its
 * flag, awaits the service, acts on a successful result and clears the flag. The controller may be
 * destroyed during an await, so a coroutine checks its QPointer before it touches members again.
 * Commands do not edit the held list themselves; on success they start a detached reload that
 * replaces it.
 */
#include "features/disbursement/controllers/disbursement_controller.h"

#include <QPointer>
#include <QSet>

#include "features/disbursement/domain/services/disbursement_service_interface.h"
#include "features/payment/controllers/payment_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"

namespace {

// The path of a route string, its query aside.
QString payoutRoutePath(const QString& route) {
    // "/a?b=1" and "/a" both give "/a"; a route without a query comes back whole.
    return route.section(QLatin1Char('?'), 0, 0);
}

// Drops the success flag of the load: nobody waits for this one, and a failure leaves the held
// list in place.
QCoro::Task<> reloadSavedMethods(DisbursementController* controller) {
    co_await controller->getDisbursementMethodList();
}

}  // namespace

DisbursementController::DisbursementController(DisbursementServiceInterface& service,
                                               WalletSource wallet, QObject* parent)
    : Controller(parent), _service(service), _wallet(std::move(wallet)) {}

DisbursementController::~DisbursementController() = default;

void DisbursementController::setFieldText(int field, const QString& text) {
    // An index without a slot is ignored. setMethod empties the list before it may await the
    // wallet, so a late edit from the old inputs can find no slot.
    if (field >= 0 && field < _textFieldList.size()) _textFieldList[field] = text;
}

void DisbursementController::setFlags(bool loading, bool deleting) {
    // Compared before the members are overwritten. Both are set before anything is emitted, so
    // listeners read the new pair; deletingChanged goes out only on a real change, notify at every
    // call.
    const bool deletingChangedNow = _isDeleting != deleting;
    _isLoading = loading;
    _isDeleting = deleting;
    if (deletingChangedNow) Q_EMIT deletingChanged(deleting);
    notify();
}

void DisbursementController::reloadMethods() {
    runDetached(reloadSavedMethods(this), QStringLiteral("recarregar os métodos de repasse"));
}

QCoro::Task<bool> DisbursementController::getDisbursementMethodList() {
    QPointer<DisbursementController> self(this);
    std::optional<DisbursementMethodBody> joined;
    QSet<qint64> seen;
    // Pages count from 1. With a total of 25 in pages of 10, the loop holds 10, then 20, then 25
    // methods and stops after the third page.
    for (int offset = 1;; ++offset) {
        std::optional<DisbursementMethodBody> page =
            co_await _service.getDisbursementMethodList(offset);
        if (!self) co_return false;
        // Only the local joined list is lost here; the held body is not assigned until the loop is
        // done.
        if (!page) {
            notify();
            co_return false;
        }
        // Copied out now, because the first page is moved from just below.
        const QList<Methods> brought = page->methods.value_or(QList<Methods>());
        if (!joined) {
            // The first page supplies the total, limit and offset of the joined body. Its methods
            // are emptied and come back through the loop below, so they pass the same check for
            // repeats.
            joined = std::move(page);
            joined->methods = QList<Methods>();
        }
        // A page of methods already held is a back end that ignores the page asked for: what it
        // brings is dropped and the reading stops, instead of asking for pages for ever.
        bool broughtNew = false;
        for (const Methods& method : brought) {
            // A method without an id cannot be recognised as a repeat, so it is appended and
            // counts as new.
            if (method.id && seen.contains(*method.id)) continue;
            if (method.id) seen.insert(*method.id);
            joined->methods->append(method);
            broughtNew = true;
        }
        // The total is the first page's; a missing one counts as 0 and ends the reading after that
        // page.
        const qint64 total = joined->totalSize.value_or(0);
        if (!broughtNew || joined->methods->size() >= total) break;
    }
    // Replaced in one step, so screens see the earlier list until every page is in.
    _disbursementMethodBody = std::move(joined);
    notify();
    co_return true;
}

// Stores the index unchecked and leaves the inputs as they are; setMethod brings the index into
// range and builds the inputs of the new kind.
void DisbursementController::setMethodId(int index) {
    _selectedMethodIndex = index;
    notify();
}

QCoro::Task<> DisbursementController::setMethod(bool initCall, bool willUpdate) {
    QPointer<DisbursementController> self(this);
    _methodList.clear();
    _methodFields.clear();
    _textFieldList.clear();
    // Raised even when the same kind is chosen again, since the texts are emptied either way and
    // the inputs on screen must follow.
    ++_methodGeneration;
    PaymentController* wallet = _wallet ? _wallet() : nullptr;
    // A list the wallet already holds is used without a request, even an empty one.
    if (wallet && wallet->widthDrawMethods()) {
        _methods = wallet->widthDrawMethods();
    } else if (wallet) {
        std::optional<QList<WidthDrawMethodModel>> loaded =
            co_await wallet->getWithdrawMethodList();
        if (!self) co_return;
        _methods = std::move(loaded);
    } else {
        _methods.reset();
    }
    if (_methods && !_methods->isEmpty()) {
        for (const WidthDrawMethodModel& kind : *_methods)
            _methodList.append(kind.methodName.value_or(QString()));
        // An index left from a longer list falls back to the first kind: 3 is out of range for
        // three kinds and becomes 0.
        if (initCall || _selectedMethodIndex < 0 || _selectedMethodIndex >= _methods->size())
            _selectedMethodIndex = 0;
        _methodFields =
            _methods->at(_selectedMethodIndex).methodFields.value_or(QList<MethodFields>());
        // One empty text per input, at the same position, which is how setFieldText addresses it.
        for (qsizetype i = 0; i < _methodFields.size(); ++i) _textFieldList.append(QString());
    }
    if (willUpdate) notify();
}

QCoro::Task<> DisbursementController::addWithdrawMethod(Json body) {
    // makeDefaultMethod sets the same flag, so a store is also dropped while a make-default
    // request runs.
    if (_isLoading) co_return;
    QPointer<DisbursementController> self(this);
    setFlags(true, _isDeleting);
    const std::optional<ResponseModel> result = co_await _service.addWithdraw(std::move(body));
    if (!self) co_return;
    if (result && result->isSuccess) {
        // Only the add screen closes: one the user left meanwhile leaves the list in place.
        if (payoutRoutePath(Navigation::currentRoute()) == RouteHelper::addWithdrawMethod)
            Navigation::back();
        reloadMethods();
        showCustomSnackBar(result->message.value_or(QString()), false);
    }
    // _isDeleting is read after the await, so a delete begun or ended meanwhile keeps its own
    // state.
    setFlags(false, _isDeleting);
}

QCoro::Task<> DisbursementController::makeDefaultMethod(Json body, int index) {
    QPointer<DisbursementController> self(this);
    // Set before setFlags notifies, so a screen that redraws on that call already knows which row
    // is busy.
    _defaultIndex = index;
    setFlags(true, _isDeleting);
    const std::optional<ResponseModel> result =
        co_await _service.makeDefaultMethod(std::move(body));
    if (!self) co_return;
    if (result && result->isSuccess) {
        _defaultIndex = -1;
        reloadMethods();
        showCustomSnackBar(result->message.value_or(QString()), false);
    }
    setFlags(false, _isDeleting);
}

QCoro::Task<> DisbursementController::deleteMethod(qint64 id) {
    // Only another delete blocks this one; a running store or make-default does not.
    if (_isDeleting) co_return;
    QPointer<DisbursementController> self(this);
    setFlags(_isLoading, true);
    const std::optional<ResponseModel> result = co_await _service.deleteMethod(id);
    if (!self) co_return;
    if (result && result->isSuccess) {
        reloadMethods();
        // The confirmation dialog, unless the user closed it meanwhile.
        if (Navigation::topViewKind().value_or(ViewKind::dialog) == ViewKind::dialog)
            Navigation::back();
        showCustomSnackBar(result->message.value_or(QString()), false);
    }
    setFlags(_isLoading, false);
}

QCoro::Task<> DisbursementController::getDisbursementReport() {
    QPointer<DisbursementController> self(this);
    std::optional<DisbursementReportModel> report = co_await _service.getDisbursementReport(1);
    if (!self) co_return;
    // notify follows on failure too, so a screen waiting for the report is told that the load has
    // ended.
    if (report) _disbursementReportModel = std::move(report);
    notify();
}
