#pragma once

#include <QtGui/qrgb.h>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "features/order/domain/models/order_model.h"

struct ProfileModel;

// The look of one status on the board.
struct OrderStatusInfo final {
    QString label;
    QRgb color = 0;
    bool operator==(const OrderStatusInfo&) const = default;
};

// Where an order came from.
struct OrderOriginInfo final {
    enum class Icon { scooter, globe };
    QString label;
    QRgb color = 0;
    Icon icon = Icon::globe;
    bool isMarketplace = false;
    bool operator==(const OrderOriginInfo&) const = default;
};

// One column of the kanban layout.
struct KanbanColumnInfo final {
    enum class NoteIcon { none, clock, rider };
    OrderStatus status = OrderStatus::pending;
    QString title;
    QRgb color = 0;
    bool takesDrops = false;
    NoteIcon noteIcon = NoteIcon::none;
    QString note;
};

// One entry of a card's quick-actions menu.
struct BoardMenuEntry final {
    QString value;
    QString text;
    bool destructive = false;
    bool operator==(const BoardMenuEntry&) const = default;
};

// The rules the home board and the kanban share. Everything that depends on the time takes "now",
// so the same order always reads the same at the same moment.
class OrderBoardRules final {
public:
    OrderBoardRules() = delete;

    static constexpr QRgb greyColor = 0xFF9E9E9E;
    static constexpr int wideLayoutMinWidth = 600;

    static OrderStatusInfo statusInfo(
        const std::optional<OrderStatusValue>& status,
        const std::optional<OrderTypeValue>& orderType = std::nullopt);
    static std::optional<OrderStatus> nextStatus(const std::optional<OrderStatusValue>& status,
                                                 const std::optional<OrderTypeValue>& orderType,
                                                 const std::optional<QString>& createdVia,
                                                 bool selfDelivery);
    static std::optional<OrderStatus> nextStatus(const OrderModel& order, bool selfDelivery);
    // The first restaurant of the profile delivers with its own staff; false with no profile.
    static bool isSelfDelivery(const std::optional<ProfileModel>& profile);
    // vendorCreated: this PC made the order.
    static std::optional<OrderOriginInfo> originInfo(const OrderModel& order, bool vendorCreated);
    static QString customerName(const OrderModel& order);
    static QString typeLabel(const std::optional<OrderTypeValue>& orderType);

    static bool isFinal(const std::optional<OrderStatusValue>& status);
    static bool isOpen(const OrderModel& order) { return !isFinal(order.orderStatus); }
    static bool isEditable(const OrderModel& order);

    // "yyyy-MM-dd HH:mm:ss" as local time, or an ISO date and time; invalid when neither.
    static QDateTime parseCreatedAt(const std::optional<QString>& createdAt);
    // The same date as an instant, in ms since the epoch; empty when it cannot be read.
    static std::optional<qint64> createdAtMs(const std::optional<QString>& createdAt);
    static std::optional<qint64> elapsedMinutes(const std::optional<QString>& createdAt,
                                                const QDateTime& now);
    // The same from the instant createdAtMs gave.
    static std::optional<qint64> elapsedMinutesSince(std::optional<qint64> createdMs,
                                                     const QDateTime& now);
    static QString elapsed(const std::optional<QString>& createdAt, const QDateTime& now);
    // The elapsed text of a count of whole minutes (elapsedMinutes); empty for none.
    static QString elapsedText(std::optional<qint64> minutes);
    static bool isLate(const OrderModel& order, const QDateTime& now);
    // The same once its elapsed minutes are known (elapsedMinutes).
    static bool isLateAfter(const OrderModel& order, std::optional<qint64> minutes);

    // Drops table orders and cancellations 12 hours old or more.
    static QList<OrderModel> excludeMesa(const QList<OrderModel>& orders, const QDateTime& now);
    // The same, as the positions in `orders` of the orders kept: a board of thousands of orders
    // reads them where they are instead of copying them at every poll.
    static QList<qsizetype> boardPositions(const QList<OrderModel>& orders, const QDateTime& now);
    // What the list shows, newest first, from the whole current list.
    static QList<OrderModel> applyFilters(const QList<OrderModel>& orders,
                                          const std::optional<OrderStatusValue>& statusFilter,
                                          const std::optional<QString>& searchQuery,
                                          const QDateTime& now);
    // The same, as positions in `orders`.
    static QList<qsizetype> shownPositions(const QList<OrderModel>& orders,
                                           const std::optional<OrderStatusValue>& statusFilter,
                                           const std::optional<QString>& searchQuery,
                                           const QDateTime& now);
    static QList<OrderModel> copiesAt(const QList<OrderModel>& orders,
                                      const QList<qsizetype>& positions);
    // The status chips after "Todos", most orders first; ties keep the list's order.
    static QList<QPair<OrderStatusValue, int>> statusCounts(const QList<OrderModel>& excluded);
    // The same, of the orders at `positions` (boardPositions).
    static QList<QPair<OrderStatusValue, int>> statusCounts(const QList<OrderModel>& orders,
                                                            const QList<qsizetype>& positions);
    static int allCount(const QList<OrderModel>& excluded);
    static int allCount(const QList<OrderModel>& orders, const QList<qsizetype>& positions);
    static QString chipText(const QString& label, int count);

    // "Mover pedido #12 para "Em preparo"?"
    static QString moveQuestion(std::optional<qint64> id, const QString& label);
    static QString itemsText(qint64 count);
    // The card's type line: the label and, for a take-away with eat_in set, how it is eaten.
    static QString cardTypeText(const OrderModel& order);
    // The panel's "Tipo" row.
    static QString detailTypeText(const OrderModel& order);
    static QList<BoardMenuEntry> quickActions(const OrderModel& order, bool selfDelivery);

    // --- Kanban ---
    static const QList<KanbanColumnInfo>& kanbanColumns();
    static double kanbanColumnWidth(double windowWidth);
    // The orders of one column, in the list's order.
    static QList<OrderModel> kanbanColumnOrders(const QList<OrderModel>& orders,
                                                OrderStatus status);
    // The same, as positions in `orders`.
    static QList<qsizetype> kanbanColumnPositions(const QList<OrderModel>& orders,
                                                  OrderStatus status);
    static bool kanbanAccepts(const KanbanColumnInfo& column, const OrderModel& order);
};
