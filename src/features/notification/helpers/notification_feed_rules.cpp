/*
 * Holds the feed's decisions apart from its widgets: where a notification leads, how its card is
 * keyed, which rows the list has and how a failed deletion is told. routeOf builds on targetOf, so
 * the kinds are sorted in one place. feedRows returns positions in the list it was given, so its
 * rows are valid only together with that same list.
 */
#include "features/notification/helpers/notification_feed_rules.h"

#include <QDate>
#include <QSet>

#include "features/notification/controllers/notification_controller.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/route_helper.h"
#include "helper/text/date_converter_helper.h"

namespace NotificationFeedRules {

NotificationTarget targetOf(const NotificationModel& notification) {
    const QString type = notification.type.value_or(QString());
    // Both conditions are needed: an order kind without an order id falls through to the dialog,
    // as there is no order to open.
    if ((type == QLatin1String("new_order") || type == QLatin1String("order_status")) &&
        notification.orderId)
        return NotificationTarget::orderDetails;
    if (type == QLatin1String("payment_request") || type == QLatin1String("payment_saved"))
        return NotificationTarget::tables;
    return NotificationTarget::dialog;
}

std::optional<QString> routeOf(const NotificationModel& notification) {
    switch (targetOf(notification)) {
        case NotificationTarget::orderDetails:
            // targetOf answers orderDetails only when the order id is present, which is what
            // permits this dereference.
            return RouteHelper::getOrderDetailsRoute(*notification.orderId);
        case NotificationTarget::tables:
            return RouteHelper::tables;
        case NotificationTarget::dialog:
            break;
    }
    return std::nullopt;
}

QString swipeKey(const NotificationModel& notification) {
    const QString null = QStringLiteral("null");
    return QStringLiteral("notification_swipe_") +
           (notification.id ? QString::number(*notification.id) : null) + QLatin1Char('_') +
           notification.type.value_or(null);
}

// Two notifications of 5 May followed by one of 4 May give five rows: header, 0, 1, header, 2.
QList<NotificationFeedRow> feedRows(const QList<NotificationModel>& notifications) {
    QList<NotificationFeedRow> rows;
    rows.reserve(notifications.size() + 8);
    // A set of all days so far, not just the last one: with 5 May, 4 May and 5 May again, the
    // third item gets no second header.
    QSet<QDate> daysShown;
    for (qsizetype i = 0; i < notifications.size(); ++i) {
        const QString createdAt = notifications[i].createdAt.value_or(QString());
        try {
            const QDate day = DateConverter::dateTimeStringToDate(createdAt).date();
            if (!daysShown.contains(day)) {
                rows.append({DateConverter::dateTimeStringToDateOnly(createdAt), -1});
                daysShown.insert(day);
            }
        } catch (const DateFormatError&) {
            // The repository passes no such item on; one that came another way has no day.
        }
        // Outside the try block, so an item whose time cannot be read still gets its row, only
        // without a header.
        rows.append({std::nullopt, i});
    }
    return rows;
}

// The notification is taken by value so that the coroutine owns it across the wait. The controller
// is a bare pointer, which this task does not keep alive.
QCoro::Task<> deleteReporting(NotificationController* controller, NotificationModel notification) {
    QCoro::Task<bool> deleting = controller->deleteNotification(std::move(notification));
    if (!co_await std::move(deleting)) showAppSnackbar(deleteFailedTitle, deleteFailedMessage);
}

}  // namespace NotificationFeedRules
