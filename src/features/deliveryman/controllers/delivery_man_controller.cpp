/*
 * Keeps the state behind the delivery-man screens and sends their requests to the service, calling
 * notify() when something they show has changed. Saving, deleting and suspending go through
 * runCommand(), which handles the busy flag, the closing of the view and the reload of the list;
 * assigning to an order follows its own path. Coroutines that touch members after a wait hold a
 * QPointer to the controller and stop if it was destroyed meanwhile.
 */
#include "features/deliveryman/controllers/delivery_man_controller.h"

#include <QPointer>

#include "features/deliveryman/domain/services/deliveryman_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "platform/image_picker.h"
#include "util/messages.h"

namespace {

QString savedMessage(bool isAdd) {
    return Messages::text(isAdd ? QStringLiteral("delivery_man_added_successfully")
                                : QStringLiteral("delivery_man_updated_successfully"));
}

// Takes the state before the toggle, so a courier who was suspended gets the "unsuspended"
// message.
QString suspensionMessage(bool wasSuspended) {
    return Messages::text(wasSuspended ? QStringLiteral("delivery_man_unsuspended_successfully")
                                       : QStringLiteral("delivery_man_suspended_successfully"));
}

}  // namespace

const QStringList& DeliveryManController::identityTypeList() {
    static const QStringList types{QStringLiteral("passport"), QStringLiteral("driving_license"),
                                   QStringLiteral("nid")};
    return types;
}

DeliveryManController::DeliveryManController(DeliverymanServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

DeliveryManController::~DeliveryManController() = default;

// Emits only on a real change and does not call notify(), so callers do that themselves.
void DeliveryManController::setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

QCoro::Task<> DeliveryManController::getDeliveryManList() {
    QPointer<DeliveryManController> self(this);
    std::optional<QList<DeliveryManModel>> list = co_await _service.getDeliveryManList();
    if (!self) co_return;
    // A failed load keeps the earlier list, unlike the reviews and the available couriers, which
    // are emptied before their request.
    if (list) _deliveryManList = std::move(*list);
    notify();
}

QCoro::Task<> DeliveryManController::getDeliveryManReviewList(qint64 id) {
    QPointer<DeliveryManController> self(this);
    // Emptied and announced before the wait, so the reviews of the courier viewed earlier are not
    // shown under the new one.
    _reviewList.reset();
    notify();
    std::optional<QList<ReviewModel>> reviews = co_await _service.getDeliveryManReviews(id);
    if (!self) co_return;
    if (reviews) _reviewList = std::move(*reviews);
    notify();
}

QCoro::Task<> DeliveryManController::getAvailableDeliveryManList() {
    QPointer<DeliveryManController> self(this);
    _availableDeliveryManList.reset();
    notify();
    std::optional<QList<DeliveryManListModel>> list =
        co_await _service.getAvailableDeliveryManList();
    if (!self) co_return;
    if (list) _availableDeliveryManList = std::move(*list);
    notify();
}

// Both parameters are taken by value and stay in this coroutine's frame, so what the call has
// captured lives until the request is finished. The result is returned even when the controller is
// gone, but then nothing else is touched.
QCoro::Task<bool> DeliveryManController::runCommand(std::function<QCoro::Task<bool>()> call,
                                                    QString message) {
    QPointer<DeliveryManController> self(this);
    setLoading(true);
    notify();
    const bool done = co_await call();
    if (!self) co_return done;
    if (done) {
        Navigation::back();
        showCustomSnackBar(message, false);
        // Not awaited: the busy flag drops and the caller gets its result without waiting for the
        // new list.
        runDetached(getDeliveryManList(), QStringLiteral("recarregar os entregadores"));
    }
    setLoading(false);
    notify();
    co_return done;
}

// Each command builds its message outside conditional expressions, which GCC 12 mishandles in
// coroutine bodies.
QCoro::Task<bool> DeliveryManController::addDeliveryMan(DeliveryManModel deliveryMan,
                                                        QString password, bool isAdd) {
    const QString message = savedMessage(isAdd);
    DeliveryManUploads uploads;
    // The picked files are copied before the request starts, so clearing or changing the picks
    // while it runs does not alter what is sent.
    uploads.photo = _pickedImage;
    uploads.identityImages = _pickedIdentities;
    std::function<QCoro::Task<bool>()> call = [this, deliveryMan = std::move(deliveryMan),
                                               password = std::move(password), isAdd, uploads] {
        return _service.addDeliveryMan(deliveryMan, password, isAdd, uploads);
    };
    const bool done = co_await runCommand(std::move(call), message);
    co_return done;
}

QCoro::Task<bool> DeliveryManController::deleteDeliveryMan(qint64 id) {
    const QString message = Messages::text(QStringLiteral("delivery_man_deleted_successfully"));
    std::function<QCoro::Task<bool>()> call = [this, id] { return _service.deleteDeliveryMan(id); };
    const bool done = co_await runCommand(std::move(call), message);
    co_return done;
}

QCoro::Task<bool> DeliveryManController::toggleSuspensionDeliveryMan(qint64 id) {
    // Read once, so that the message, the status and the final flag agree. For a courier who is
    // not suspended, status 0 is sent, the "suspended" message is shown and the flag becomes true.
    const bool wasSuspended = _isSuspended;
    const QString message = suspensionMessage(wasSuspended);
    const int status = wasSuspended ? 1 : 0;
    std::function<QCoro::Task<bool>()> call = [this, id, status] {
        return _service.updateDeliveryManStatus(id, status);
    };
    QPointer<DeliveryManController> self(this);
    const bool done = co_await runCommand(std::move(call), message);
    // Checked again because runCommand() also returns its result when the controller was destroyed
    // during the request.
    if (!self) co_return done;
    if (done) {
        _isSuspended = !wasSuspended;
        // The notify() in runCommand() came before the flag turned, so the screens need another
        // one.
        notify();
    }
    co_return done;
}

// Does not use runCommand(), because it hands true to the view's opener and neither shows a
// message nor reloads the list.
QCoro::Task<bool> DeliveryManController::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    QPointer<DeliveryManController> self(this);
    setLoading(true);
    notify();
    const bool assigned = co_await _service.assignDeliveryMan(deliveryManId, orderId);
    if (!self) co_return assigned;
    if (assigned) {
        Q_EMIT deliveryManAssigned(orderId);
        Navigation::back(QVariant(true));
    }
    setLoading(false);
    notify();
    co_return assigned;
}

void DeliveryManController::setIdentityTypeIndex(const QString& type, bool notifyScreens) {
    // indexOf() gives -1 for an unknown text, and raising it to 0 keeps the at() in identityType()
    // within range: "nid" gives 2, an empty text 0.
    _identityTypeIndex = qMax(0, int(identityTypeList().indexOf(type)));
    if (notifyScreens) notify();
}

QCoro::Task<> DeliveryManController::pickImage(bool isPhoto, bool clear) {
    // isPhoto plays no part here; the photo and the identity pictures go together.
    if (clear) {
        _pickedImage.reset();
        _pickedIdentities.clear();
        co_return;
    }
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    if (!picker) co_return;
    QPointer<DeliveryManController> self(this);
    std::optional<QString> picked = co_await picker->pickImage(ImageSource::gallery);
    if (!self) co_return;
    // The photo takes the result as it is, so cancelling the picker also drops a photo picked
    // earlier. Identity pictures are only ever added here, without a check for duplicates.
    if (isPhoto)
        _pickedImage = std::move(picked);
    else if (picked)
        _pickedIdentities.append(*picked);
    notify();
}

void DeliveryManController::removeIdentityImage(int index) {
    // An index outside the list is ignored, and the screens are not notified.
    if (index < 0 || index >= _pickedIdentities.size()) return;
    _pickedIdentities.removeAt(index);
    notify();
}
