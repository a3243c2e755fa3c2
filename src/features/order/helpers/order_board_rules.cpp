#include "features/order/helpers/order_board_rules.h"

#include <QHash>

#include <algorithm>

#include "features/profile/domain/models/profile_model.h"
#include "util/text_normalize_helper.h"

namespace {

bool boardStatusIs(const std::optional<QString>& status, QLatin1String value) {
    return status && *status == value;
}

// An unreadable creation date sorts and ages as this day.
QDateTime boardFallbackDate() {
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

QDateTime boardCreatedOrFallback(const OrderModel& order) {
    const QDateTime created = OrderBoardRules::parseCreatedAt(order.createdAt);
    return created.isValid() ? created : boardFallbackDate();
}

QString boardEatInText(bool eatIn) {
    return eatIn ? QStringLiteral("Comer no local") : QStringLiteral("Para levar");
}

}  // namespace

OrderStatusInfo OrderBoardRules::statusInfo(const std::optional<OrderStatusValue>& status,
                                            const std::optional<OrderTypeValue>& orderType) {
    static const QHash<OrderStatus, QRgb> colors{
        {OrderStatus::pending, 0xFFE07A00},
        {OrderStatus::accepted, 0xFF1F6FD0},
        {OrderStatus::confirmed, 0xFF3B4DB5},
        {OrderStatus::processing, 0xFFDD5F0D},
        {OrderStatus::handover, 0xFF00897B},
        {OrderStatus::pickedUp, 0xFF6A3FC0},
        {OrderStatus::delivered, 0xFF2E9E4F},
        {OrderStatus::finalized, 0xFF1F7A44},
        {OrderStatus::canceled, 0xFFD93A2B},
        {OrderStatus::failed, 0xFFC0392B},
        {OrderStatus::refundRequested, 0xFFD2691E},
        {OrderStatus::refundRequestCanceled, 0xFF757575},
        {OrderStatus::refunded, 0xFF9E9E9E},
    };
    // A status this program does not know shows as the back end wrote it.
    if (!status || !status->known()) return {status ? status->text() : QString(), greyColor};
    const OrderStatus known = *status->known();
    return {shownText(known, orderType == OrderType::delivery), colors.value(known, greyColor)};
}

std::optional<OrderStatus> OrderBoardRules::nextStatus(
    const std::optional<OrderStatusValue>& status, const std::optional<OrderTypeValue>& orderType,
    const std::optional<QString>& createdVia, bool selfDelivery) {
    if (!status || !status->known()) return std::nullopt;
    switch (*status->known()) {
        case OrderStatus::pending:
        case OrderStatus::accepted:
            return OrderStatus::confirmed;
        case OrderStatus::confirmed:
            return OrderStatus::processing;
        case OrderStatus::processing:
            return OrderStatus::handover;
        case OrderStatus::handover:
            if (orderType == OrderType::takeAway) return OrderStatus::finalized;
            if (boardStatusIs(createdVia, QLatin1String("ifood"))) return OrderStatus::pickedUp;
            return selfDelivery ? OrderStatus::delivered : OrderStatus::pickedUp;
        case OrderStatus::pickedUp:
            return OrderStatus::delivered;
        case OrderStatus::delivered:
            if (orderType == OrderType::delivery) return OrderStatus::finalized;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<OrderStatus> OrderBoardRules::nextStatus(const OrderModel& order, bool selfDelivery) {
    return nextStatus(order.orderStatus, order.orderType, order.createdVia, selfDelivery);
}

bool OrderBoardRules::isSelfDelivery(const std::optional<ProfileModel>& profile) {
    if (!profile) return false;
    const std::optional<Restaurant> restaurant = profile->currentRestaurant();
    return restaurant && restaurant->selfDeliverySystem == 1;
}

std::optional<OrderOriginInfo> OrderBoardRules::originInfo(const OrderModel& order,
                                                           bool vendorCreated) {
    const OrderOriginInfo catalogue{QStringLiteral("Catálogo Online"), 0xFF1565C0,
                                    OrderOriginInfo::Icon::globe, false};
    if (boardStatusIs(order.createdVia, QLatin1String("ifood")))
        return OrderOriginInfo{QStringLiteral("iFood"), 0xFFEA1D2C, OrderOriginInfo::Icon::scooter,
                               true};
    if (boardStatusIs(order.createdVia, QLatin1String("catalog_online"))) return catalogue;
    if (boardStatusIs(order.createdVia, QLatin1String("vendor_app"))) return std::nullopt;
    if (!vendorCreated && order.orderType != OrderType::pos &&
        !order.pending.value_or(QString()).isEmpty())
        return catalogue;
    return std::nullopt;
}

QString OrderBoardRules::customerName(const OrderModel& order) {
    if (order.customer) {
        const QString name = (order.customer->fName.value_or(QString()) + QLatin1Char(' ') +
                              order.customer->lName.value_or(QString()))
                                 .trimmed();
        if (!name.isEmpty()) return name;
    }
    if (order.deliveryAddress && order.deliveryAddress->contactPersonName)
        return *order.deliveryAddress->contactPersonName;
    return QStringLiteral("Cliente");
}

QString OrderBoardRules::typeLabel(const std::optional<OrderTypeValue>& orderType) {
    if (!orderType) return QString();
    const QString shown = orderType->known() ? shownText(*orderType->known()) : QString();
    return shown.isEmpty() ? orderType->text() : shown;
}

bool OrderBoardRules::isFinal(const std::optional<OrderStatusValue>& status) {
    return isOneOf(status, {OrderStatus::delivered, OrderStatus::finalized, OrderStatus::canceled,
                            OrderStatus::refunded, OrderStatus::failed});
}

bool OrderBoardRules::isEditable(const OrderModel& order) {
    return isOneOf(order.orderType, {OrderType::delivery, OrderType::takeAway}) &&
           isOneOf(order.orderStatus, {OrderStatus::pending, OrderStatus::accepted,
                                       OrderStatus::confirmed, OrderStatus::processing});
}

QDateTime OrderBoardRules::parseCreatedAt(const std::optional<QString>& createdAt) {
    if (!createdAt) return QDateTime();
    // Every repaint reads every order's date several times, and reading a date from text is the
    // dearest step of it; a creation date never changes, so each text is read once.
    static QHash<QString, QDateTime> read;
    const auto known = read.constFind(*createdAt);
    if (known != read.constEnd()) return *known;
    if (read.size() > 4096) read.clear();
    const QString text = createdAt->trimmed();
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toLocalTime();
    read.insert(*createdAt, parsed);
    return parsed;
}

std::optional<qint64> OrderBoardRules::elapsedMinutes(const std::optional<QString>& createdAt,
                                                      const QDateTime& now) {
    const QDateTime created = parseCreatedAt(createdAt);
    if (!created.isValid()) return std::nullopt;
    // Whole minutes, cut towards zero as a duration is: 59 min 59 s is still 59.
    const qint64 ms = created.msecsTo(now);
    return ms / 60000;
}

QString OrderBoardRules::elapsed(const std::optional<QString>& createdAt, const QDateTime& now) {
    const std::optional<qint64> minutes = elapsedMinutes(createdAt, now);
    if (!minutes) return QString();
    const qint64 m = *minutes;
    if (m < 1) return QStringLiteral("< 1 min");
    if (m < 60) return QString::number(m) + QStringLiteral(" min");
    return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60) +
           QStringLiteral("min");
}

bool OrderBoardRules::isLate(const OrderModel& order, const QDateTime& now) {
    if (isFinal(order.orderStatus)) return false;
    const std::optional<qint64> minutes = elapsedMinutes(order.createdAt, now);
    if (!minutes) return false;
    const bool ifoodPending = boardStatusIs(order.createdVia, QLatin1String("ifood")) &&
                              order.orderStatus == OrderStatus::pending;
    return *minutes > (ifoodPending ? 3 : 30);
}

QList<OrderModel> OrderBoardRules::excludeMesa(const QList<OrderModel>& orders,
                                               const QDateTime& now) {
    QList<OrderModel> kept;
    kept.reserve(orders.size());
    for (const OrderModel& order : orders) {
        if (order.orderType == OrderType::dineIn) continue;
        if (order.tableNumber && *order.tableNumber != 0) continue;
        if (order.orderStatus == OrderStatus::canceled) {
            const qint64 hours = boardCreatedOrFallback(order).secsTo(now) / 3600;
            if (hours >= 12) continue;
        }
        kept.append(order);
    }
    return kept;
}

QList<OrderModel> OrderBoardRules::applyFilters(const QList<OrderModel>& orders,
                                                const std::optional<OrderStatusValue>& statusFilter,
                                                const std::optional<QString>& searchQuery,
                                                const QDateTime& now) {
    const QList<OrderModel> excluded = excludeMesa(orders, now);
    QList<std::pair<QDateTime, OrderModel>> kept;
    const bool searching = searchQuery.has_value();
    const SearchTerms terms = SearchTerms::parse(searchQuery.value_or(QString()));
    for (const OrderModel& order : excluded) {
        if (searching) {
            const std::optional<QString> id =
                order.id ? std::optional<QString>(QString::number(*order.id)) : std::nullopt;
            const std::optional<QString> address =
                order.deliveryAddress ? order.deliveryAddress->address : std::nullopt;
            if (!terms.matchesAny({id, customerName(order), address})) continue;
        } else {
            // Cancelled and finalized orders show only under their own chip.
            if (order.orderStatus == OrderStatus::canceled && statusFilter != OrderStatus::canceled)
                continue;
            if (order.orderStatus == OrderStatus::finalized &&
                statusFilter != OrderStatus::finalized)
                continue;
            if (statusFilter && order.orderStatus != statusFilter) continue;
        }
        kept.append({boardCreatedOrFallback(order), order});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<OrderModel> shown;
    shown.reserve(kept.size());
    for (auto& entry : kept) shown.append(std::move(entry.second));
    return shown;
}

QList<QPair<OrderStatusValue, int>> OrderBoardRules::statusCounts(
    const QList<OrderModel>& excluded) {
    QList<QPair<OrderStatusValue, int>> counts;
    QHash<QString, qsizetype> position;
    for (const OrderModel& order : excluded) {
        if (!order.orderStatus) continue;
        const auto found = position.constFind(order.orderStatus->text());
        if (found == position.constEnd()) {
            position.insert(order.orderStatus->text(), counts.size());
            counts.append({*order.orderStatus, 1});
        } else {
            ++counts[*found].second;
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

int OrderBoardRules::allCount(const QList<OrderModel>& excluded) {
    return static_cast<int>(std::count_if(excluded.cbegin(), excluded.cend(), [](const auto& o) {
        return !isOneOf(o.orderStatus, {OrderStatus::canceled, OrderStatus::finalized});
    }));
}

QString OrderBoardRules::chipText(const QString& label, int count) {
    return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QString OrderBoardRules::moveQuestion(std::optional<qint64> id, const QString& label) {
    return QStringLiteral("Mover pedido #") + (id ? QString::number(*id) : QString()) +
           QStringLiteral(" para \"") + label + QStringLiteral("\"?");
}

QString OrderBoardRules::itemsText(qint64 count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" itens"));
}

QString OrderBoardRules::cardTypeText(const OrderModel& order) {
    QString text = typeLabel(order.orderType);
    if (order.orderType == OrderType::takeAway && order.eatIn)
        text += QStringLiteral(" · ") + boardEatInText(*order.eatIn);
    return text;
}

QString OrderBoardRules::detailTypeText(const OrderModel& order) {
    QString text = typeLabel(order.orderType);
    if (order.tableNumber)
        text += QStringLiteral("  —  Mesa ") + QString::number(*order.tableNumber);
    if (order.orderType == OrderType::takeAway && order.eatIn)
        text += QStringLiteral("  —  ") + boardEatInText(*order.eatIn);
    return text;
}

QList<BoardMenuEntry> OrderBoardRules::quickActions(const OrderModel& order, bool selfDelivery) {
    QList<BoardMenuEntry> entries{{QStringLiteral("open"), QStringLiteral("Abrir Pedido")}};
    if (nextStatus(order, selfDelivery))
        entries.append({QStringLiteral("advance"), QStringLiteral("Avançar Etapa")});
    if (isEditable(order))
        entries.append({QStringLiteral("edit"), QStringLiteral("Editar Pedido")});
    entries.append({QStringLiteral("reprint"), QStringLiteral("Reimprimir")});
    if (isOpen(order))
        entries.append({QStringLiteral("delete"), QStringLiteral("Excluir Pedido"), true});
    return entries;
}

const QList<KanbanColumnInfo>& OrderBoardRules::kanbanColumns() {
    using Note = KanbanColumnInfo::NoteIcon;
    static const QList<KanbanColumnInfo> columns{
        {OrderStatus::pending, shownText(OrderStatus::pending), 0xFFF57C00, false, Note::clock,
         QStringLiteral("status inicial do pedido")},
        {OrderStatus::confirmed,
         shownText(OrderStatus::confirmed),
         0xFF283593,
         true,
         Note::none,
         {}},
        {OrderStatus::processing,
         shownText(OrderStatus::processing),
         0xFFE65100,
         true,
         Note::none,
         {}},
        {OrderStatus::handover, QStringLiteral("Pronto"), 0xFF00695C, true, Note::none, {}},
        {OrderStatus::accepted, shownText(OrderStatus::accepted), 0xFF1565C0, false, Note::rider,
         QStringLiteral("controlado pelo entregador")},
        {OrderStatus::pickedUp, shownText(OrderStatus::pickedUp), 0xFF6A1B9A, false, Note::rider,
         QStringLiteral("controlado pelo entregador")},
        {OrderStatus::delivered,
         shownText(OrderStatus::delivered),
         0xFF2E7D32,
         true,
         Note::none,
         {}},
    };
    return columns;
}

double OrderBoardRules::kanbanColumnWidth(double windowWidth) {
    if (windowWidth >= 1200) return (windowWidth - 72) / 7;
    if (windowWidth >= 900) return (windowWidth - 56) / 5;
    if (windowWidth >= 650) return (windowWidth - 40) / 3;
    return 260;
}

QList<OrderModel> OrderBoardRules::kanbanColumnOrders(const QList<OrderModel>& orders,
                                                      OrderStatus status) {
    QList<OrderModel> shown;
    for (const OrderModel& order : orders) {
        if (order.orderStatus != status) continue;
        if (order.orderType == OrderType::dineIn) continue;
        if (order.tableNumber && *order.tableNumber != 0) continue;
        shown.append(order);
    }
    return shown;
}

bool OrderBoardRules::kanbanAccepts(const KanbanColumnInfo& column, const OrderModel& order) {
    return column.takesDrops && order.orderStatus != column.status;
}
