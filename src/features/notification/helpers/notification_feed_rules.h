#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/notification/domain/models/notification_model.h"

class NotificationController;

// What opening a notification leads to.
enum class NotificationTarget { orderDetails, tables, dialog };

// One line of the feed as the screen lays it out: the date above the first notification of each
// calendar day, then each notification in list order.
struct NotificationFeedRow final {
    // "dd MMM yyyy"; none for a notification's own row.
    std::optional<QString> dayHeader;
    // The notification's place in the list; meaningless on a header row.
    qsizetype index = -1;
};

namespace NotificationFeedRules {

// An order's notification with its order opens the order; a waiter's payment opens the tables,
// whatever else it names; anything else shows the notification itself.
NotificationTarget targetOf(const NotificationModel& notification);
// The route a target other than the dialog opens.
std::optional<QString> routeOf(const NotificationModel& notification);

// "notification_swipe_" + id + "_" + type, an absent value written "null": a card of another
// notification, or of the same one with another kind, is another card.
QString swipeKey(const NotificationModel& notification);

// The rows of a list, headers included, in list order.
QList<NotificationFeedRow> feedRows(const QList<NotificationModel>& notifications);

// Asks the controller to delete; when that does not succeed, the snackbar "Erro" tells the
// operator.
QCoro::Task<> deleteReporting(NotificationController* controller, NotificationModel notification);

inline const QString deleteFailedTitle = QStringLiteral("Erro");
inline const QString deleteFailedMessage =
    QStringLiteral("Não foi possível excluir esta notificação.");

}  // namespace NotificationFeedRules
