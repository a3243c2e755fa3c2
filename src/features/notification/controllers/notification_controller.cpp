/*
 * Keeps the sorted notification list in memory and leaves the seen count to the service. Loading
 * and deleting wait on the service and touch the controller afterwards only if it still exists.
 */
#include "features/notification/controllers/notification_controller.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

#include "features/notification/domain/services/notification_service_interface.h"
#include "helper/text/date_converter_helper.h"

namespace {

// Newest first. The repository passes on only items whose time reads; the order among equal
// times is the server's.
QList<NotificationModel> newestFirst(QList<NotificationModel> list) {
    // Pairs each time with its index, so each text is parsed once and not at every comparison.
    std::vector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        // A missing or unreadable time stays 0, the epoch, and sorts behind later times.
        qint64 ms = 0;
        try {
            if (list[i].createdAt)
                ms = DateConverter::dateTimeStringToDate(*list[i].createdAt).toMSecsSinceEpoch();
        } catch (const DateFormatError&) {
        }
        keys.emplace_back(ms, i);
    }
    // Times 5, 9, 5 come out as indexes 1, 0, 2: the stable sort keeps equal times in order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<NotificationModel> out;
    out.reserve(list.size());
    for (const auto& key : keys) out.append(std::move(list[key.second]));
    return out;
}

}  // namespace

NotificationController::NotificationController(NotificationServiceInterface& service,
                                               QObject* parent)
    : Controller(parent), _service(service) {}

NotificationController::~NotificationController() = default;

QCoro::Task<> NotificationController::getNotificationList() {
    // Becomes null if the controller is destroyed during the wait.
    QPointer<NotificationController> self(this);
    std::optional<QList<NotificationModel>> list = co_await _service.getNotificationList();
    if (!self) co_return;
    if (list) _notificationList = newestFirst(std::move(*list));
    notify();
}

QCoro::Task<bool> NotificationController::deleteNotification(NotificationModel notification) {
    if (!notification.id) co_return false;
    QPointer<NotificationController> self(this);
    const bool deleted = co_await _service.deleteNotification(*notification.id);
    // The caller still learns the result, but the list is gone with the controller.
    if (!self) co_return deleted;
    if (deleted && _notificationList) {
        // Searched after the wait, since a load may have replaced the list meanwhile.
        const auto it =
            std::find(_notificationList->begin(), _notificationList->end(), notification);
        if (it != _notificationList->end()) _notificationList->erase(it);
        notify();
    }
    co_return deleted;
}

std::optional<qint64> NotificationController::getSeenNotificationCount() const {
    return _service.getSeenNotificationCount();
}

void NotificationController::saveSeenNotificationCount(qint64 count) {
    // An unchanged count is neither stored again nor signalled.
    if (_service.getSeenNotificationCount() == count) return;
    _service.saveSeenNotificationCount(count);
    Q_EMIT seenCountChanged();
}

bool NotificationController::hasUnseenNotifications() const {
    // Before the first load there is nothing to compare, so nothing counts as unseen.
    if (!_notificationList) return false;
    const std::optional<qint64> seen = _service.getSeenNotificationCount();
    return !seen || *seen != _notificationList->size();
}
