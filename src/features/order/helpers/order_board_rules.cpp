/*
 * Decides what the order board and the kanban show and allow: labels, colours, the next step,
 * lateness, filtering, counting and menus. The functions are static, and the time-dependent ones
 * take the current time as an argument. Lists are first reduced to positions in the caller's list,
 * and copies are made from those positions only for callers that want whole orders. Creation dates
 * pass through two caches, one from text to date and one from text to instant, which are the
 * mutable state kept between calls. No lock guards these caches, so the date functions and those
 * built on them must not run on several threads at once.
 */
#include "features/order/helpers/order_board_rules.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "features/profile/domain/models/profile_model.h"
#include "util/text_normalize_helper.h"

namespace {

// The match is exact and case-sensitive, and an absent text matches no value.
bool boardStatusIs(const std::optional<QString>& status, QLatin1String value) {
    return status && *status == value;
}

// An unreadable creation date sorts and ages as this day.
QDateTime boardFallbackDate() {
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

// The creation instant an order sorts and ages by, in ms since the epoch.
qint64 boardCreatedOrFallbackMs(const OrderModel& order) {
    static const qint64 fallback = boardFallbackDate().toMSecsSinceEpoch();
    // The fallback puts an undated order behind the recent ones in a newest-first list, and makes
    // an undated cancellation old enough to leave the board.
    return OrderBoardRules::createdAtMs(order.createdAt).value_or(fallback);
}

QString boardEatInText(bool eatIn) {
    return eatIn ? QStringLiteral("Comer no local") : QStringLiteral("Para levar");
}

}  // namespace

OrderStatusInfo OrderBoardRules::statusInfo(const std::optional<OrderStatusValue>& status,
                                            const std::optional<OrderTypeValue>& orderType) {
    // Built once, at the first call. A status without an entry here falls back to grey below, so a
    // new status needs its own line to get a colour.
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
    // The flag asks for the delivery wording of the label. An absent order type compares unequal
    // to delivery and so takes the general wording.
    return {shownText(known, orderType == OrderType::delivery), colors.value(known, greyColor)};
}

// Gives the one step the advance action leads to, or nothing at the end of the road. A delivery
// order with own staff that is not from iFood goes pending, confirmed, processing, handover,
// delivered, finalized; without own staff, pickedUp comes between handover and delivered.
std::optional<OrderStatus> OrderBoardRules::nextStatus(
    const std::optional<OrderStatusValue>& status, const std::optional<OrderTypeValue>& orderType,
    const std::optional<QString>& createdVia, bool selfDelivery) {
    if (!status || !status->known()) return std::nullopt;
    switch (*status->known()) {
        case OrderStatus::pending:
        // An accepted order has not been confirmed yet, so it goes to the same step as a pending
        // one.
        case OrderStatus::accepted:
            return OrderStatus::confirmed;
        case OrderStatus::confirmed:
            return OrderStatus::processing;
        case OrderStatus::processing:
            return OrderStatus::handover;
        case OrderStatus::handover:
            // The order type is tested before the origin: a take-away order ends here even when it
            // came from iFood, since nobody carries it out.
            if (orderType == OrderType::takeAway) return OrderStatus::finalized;
            // Tested before selfDelivery, so an iFood delivery goes through pickedUp even at a
            // restaurant with its own staff.
            if (boardStatusIs(createdVia, QLatin1String("ifood"))) return OrderStatus::pickedUp;
            return selfDelivery ? OrderStatus::delivered : OrderStatus::pickedUp;
        case OrderStatus::pickedUp:
            return OrderStatus::delivered;
        case OrderStatus::delivered:
            // Only delivery orders still have a closing step after delivered; for the other types
            // delivered is the last one.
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
    // Only the value 1 counts as own delivery; a profile without a current restaurant gives false.
    return restaurant && restaurant->selfDeliverySystem == 1;
}

// Names the origin from createdVia first and guesses only when that text is none of the three
// known values. Nothing means that no origin badge applies.
std::optional<OrderOriginInfo> OrderBoardRules::originInfo(const OrderModel& order,
                                                           bool vendorCreated) {
    const OrderOriginInfo catalogue{QStringLiteral("Catálogo Online"), 0xFF1565C0,
                                    OrderOriginInfo::Icon::globe, false};
    if (boardStatusIs(order.createdVia, QLatin1String("ifood")))
        return OrderOriginInfo{QStringLiteral("iFood"), 0xFFEA1D2C, OrderOriginInfo::Icon::scooter,
                               true};
    if (boardStatusIs(order.createdVia, QLatin1String("catalog_online"))) return catalogue;
    // This has to return before the guess below; otherwise an order marked vendor_app with a
    // pending text could be labelled as coming from the catalogue.
    if (boardStatusIs(order.createdVia, QLatin1String("vendor_app"))) return std::nullopt;
    // The guess: an order not made here, not a point-of-sale one, and carrying a non-empty pending
    // text is taken for a catalogue order.
    if (!vendorCreated && order.orderType != OrderType::pos &&
        !order.pending.value_or(QString()).isEmpty())
        return catalogue;
    return std::nullopt;
}

// Tries the customer's full name, then the contact of the delivery address, then a fixed word, so
// that a card has a name even without customer data.
QString OrderBoardRules::customerName(const OrderModel& order) {
    if (order.customer) {
        // Trimming removes the joining space when one half is missing: "Ana" with no last name
        // gives "Ana", and two missing halves give an empty text, which moves on to the address.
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
    // A type this program does not know, or one without a label, shows the text it arrived with.
    return shown.isEmpty() ? orderType->text() : shown;
}

// Final here means that the order no longer ages or can be deleted from the menu, not that it has
// no next step: a delivered delivery order is final, yet nextStatus still offers finalized. A
// requested refund is not in the set and counts as open.
bool OrderBoardRules::isFinal(const std::optional<OrderStatusValue>& status) {
    return isOneOf(status, {OrderStatus::delivered, OrderStatus::finalized, OrderStatus::canceled,
                            OrderStatus::refunded, OrderStatus::failed});
}

// Editing ends at handover, and both conditions must hold: the type and a status up to processing.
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
    // Emptying the whole cache bounds its memory; the only cost is that the texts still in use are
    // read once more.
    if (read.size() > 4096) read.clear();
    const QString text = createdAt->trimmed();
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The ISO forms are tried only after the plain form failed, which carries no zone and is read
    // as local time.
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    // A text with a zone is brought to local time, so callers get one kind of date: 12:00 with a
    // trailing Z becomes 09:00 where local time is three hours behind UTC.
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toLocalTime();
    // Unreadable texts are stored too, as invalid dates, so they are not parsed again at every
    // repaint. The key is the untrimmed text, the same one the lookup uses.
    read.insert(*createdAt, parsed);
    return parsed;
}

std::optional<qint64> OrderBoardRules::createdAtMs(const std::optional<QString>& createdAt) {
    if (!createdAt) return std::nullopt;
    // A local time's instant is worked out by the C library, which looks at the zone's file
    // each time; a board of thousands of orders asks it for every order at every poll. The
    // instants are kept per text for as long as the zone stays the one they were worked out in.
    static QHash<QString, std::optional<qint64>> instants;
    static std::optional<std::string> zone;
    const char* tz = std::getenv("TZ");
    const std::optional<std::string> currentZone =
        tz ? std::optional<std::string>(tz) : std::nullopt;
    // An unset TZ and an empty one count as different zones. The check must come before the
    // lookup, or an instant worked out in the former zone would be returned.
    if (currentZone != zone || instants.size() > 4096) {
        instants.clear();
        zone = currentZone;
    }
    const auto known = instants.constFind(*createdAt);
    if (known != instants.constEnd()) return *known;
    const QDateTime created = parseCreatedAt(createdAt);
    const std::optional<qint64> ms =
        created.isValid() ? std::optional<qint64>(created.toMSecsSinceEpoch()) : std::nullopt;
    // An unreadable date is kept as an empty value, so finding an entry does not mean that there
    // is an instant.
    instants.insert(*createdAt, ms);
    return ms;
}

std::optional<qint64> OrderBoardRules::elapsedMinutes(const std::optional<QString>& createdAt,
                                                      const QDateTime& now) {
    return elapsedMinutesSince(createdAtMs(createdAt), now);
}

std::optional<qint64> OrderBoardRules::elapsedMinutesSince(std::optional<qint64> created,
                                                           const QDateTime& now) {
    if (!created) return std::nullopt;
    // Whole minutes, cut towards zero as a duration is: 59 min 59 s is still 59.
    const qint64 ms = now.toMSecsSinceEpoch() - *created;
    // A creation date ahead of this computer's clock gives zero or less: 30 seconds ahead gives 0,
    // 90 seconds ahead gives -1.
    return ms / 60000;
}

QString OrderBoardRules::elapsed(const std::optional<QString>& createdAt, const QDateTime& now) {
    return elapsedText(elapsedMinutes(createdAt, now));
}

// Turns minutes into the card's text: 45 gives "45 min", 60 gives "1h 0min" and 125 gives "2h
// 5min". Hours are not grouped into days, so 1500 gives "25h 0min".
QString OrderBoardRules::elapsedText(std::optional<qint64> minutes) {
    if (!minutes) return QString();
    const qint64 m = *minutes;
    // Also catches the negative counts of orders dated slightly in the future.
    if (m < 1) return QStringLiteral("< 1 min");
    if (m < 60) return QString::number(m) + QStringLiteral(" min");
    return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60) +
           QStringLiteral("min");
}

bool OrderBoardRules::isLate(const OrderModel& order, const QDateTime& now) {
    // Asked before the date is looked up, which spares that work for final orders; isLateAfter
    // asks again because it is also called directly.
    if (isFinal(order.orderStatus)) return false;
    return isLateAfter(order, elapsedMinutes(order.createdAt, now));
}

bool OrderBoardRules::isLateAfter(const OrderModel& order, std::optional<qint64> minutes) {
    if (isFinal(order.orderStatus)) return false;
    if (!minutes) return false;
    const bool ifoodPending = boardStatusIs(order.createdVia, QLatin1String("ifood")) &&
                              order.orderStatus == OrderStatus::pending;
    // The limit itself is still on time: a pending iFood order is late from minute 4, any other
    // open order from minute 31. Once an iFood order leaves pending, the longer limit applies.
    return *minutes > (ifoodPending ? 3 : 30);
}

// Picks the orders that belong on the board and returns their indexes in ascending order, so the
// list's own order is kept.
QList<qsizetype> OrderBoardRules::boardPositions(const QList<OrderModel>& orders,
                                                 const QDateTime& now) {
    QList<qsizetype> kept;
    kept.reserve(orders.size());
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const OrderModel& order = orders[i];
        if (order.orderType == OrderType::dineIn) continue;
        // A table number of 0 is treated as no table.
        if (order.tableNumber && *order.tableNumber != 0) continue;
        if (order.orderStatus == OrderStatus::canceled) {
            // Whole hours, cut down: a cancellation created 11 h 59 min ago gives 11 and stays,
            // one of exactly 12 h goes. The age runs from the order's creation, not from the
            // moment it was cancelled.
            const qint64 hours = (nowMs - boardCreatedOrFallbackMs(order)) / 1000 / 3600;
            if (hours >= 12) continue;
        }
        kept.append(i);
    }
    return kept;
}

QList<OrderModel> OrderBoardRules::excludeMesa(const QList<OrderModel>& orders,
                                               const QDateTime& now) {
    return copiesAt(orders, boardPositions(orders, now));
}

// Works in one of two modes: a search, which looks through the board's orders in every status and
// ignores the chip, or the chip filter. Both start from boardPositions and end in the same sort.
QList<qsizetype> OrderBoardRules::shownPositions(
    const QList<OrderModel>& orders, const std::optional<OrderStatusValue>& statusFilter,
    const std::optional<QString>& searchQuery, const QDateTime& now) {
    // The positions with their instants: the orders themselves are not copied.
    QList<std::pair<qint64, qsizetype>> kept;
    // The presence of a query decides the mode, not its content, so a caller must pass no value,
    // rather than an empty text, to get the chip filter.
    const bool searching = searchQuery.has_value();
    const SearchTerms terms = SearchTerms::parse(searchQuery.value_or(QString()));
    for (const qsizetype i : boardPositions(orders, now)) {
        const OrderModel& order = orders[i];
        if (searching) {
            const std::optional<QString> id =
                order.id ? std::optional<QString>(QString::number(*order.id)) : std::nullopt;
            const std::optional<QString> address =
                order.deliveryAddress ? order.deliveryAddress->address : std::nullopt;
            // One matching field among number, shown name and address is enough. The name is the
            // one customerName puts on the card, fallbacks included.
            if (!terms.matchesAny({id, customerName(order), address})) continue;
        } else {
            // Cancelled and finalized orders show only under their own chip.
            if (order.orderStatus == OrderStatus::canceled && statusFilter != OrderStatus::canceled)
                continue;
            if (order.orderStatus == OrderStatus::finalized &&
                statusFilter != OrderStatus::finalized)
                continue;
            // Without a filter, everything that passed the two tests above stays. With the
            // canceled chip, cancelled orders pass the first test and this line drops the rest.
            if (statusFilter && order.orderStatus != statusFilter) continue;
        }
        kept.append({boardCreatedOrFallbackMs(order), i});
    }
    // Stable, so orders created at the same instant keep their places from the list and do not
    // swap between repaints.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<qsizetype> shown;
    shown.reserve(kept.size());
    for (const auto& entry : kept) shown.append(entry.second);
    return shown;
}

QList<OrderModel> OrderBoardRules::applyFilters(const QList<OrderModel>& orders,
                                                const std::optional<OrderStatusValue>& statusFilter,
                                                const std::optional<QString>& searchQuery,
                                                const QDateTime& now) {
    return copiesAt(orders, shownPositions(orders, statusFilter, searchQuery, now));
}

// The positions must come from this same list, unchanged since: they are used as indexes without a
// check.
QList<OrderModel> OrderBoardRules::copiesAt(const QList<OrderModel>& orders,
                                            const QList<qsizetype>& positions) {
    QList<OrderModel> copies;
    copies.reserve(positions.size());
    for (const qsizetype i : positions) copies.append(orders[i]);
    return copies;
}

QList<QPair<OrderStatusValue, int>> OrderBoardRules::statusCounts(
    const QList<OrderModel>& excluded) {
    QList<qsizetype> every(excluded.size());
    // Fills in 0, 1, 2 and so on, so that the other overload counts the whole list. No order is
    // filtered out here; the caller passes a list already reduced.
    std::iota(every.begin(), every.end(), qsizetype(0));
    return statusCounts(excluded, every);
}

QList<QPair<OrderStatusValue, int>> OrderBoardRules::statusCounts(
    const QList<OrderModel>& orders, const QList<qsizetype>& positions) {
    QList<QPair<OrderStatusValue, int>> counts;
    // Maps a status text to its index in counts, which spares a search through the list for each
    // order.
    QHash<QString, qsizetype> position;
    for (const qsizetype i : positions) {
        const OrderModel& order = orders[i];
        if (!order.orderStatus) continue;
        // Keyed by text, so statuses this program does not know each get their own count instead
        // of falling together.
        const auto found = position.constFind(order.orderStatus->text());
        if (found == position.constEnd()) {
            position.insert(order.orderStatus->text(), counts.size());
            counts.append({*order.orderStatus, 1});
        } else {
            ++counts[*found].second;
        }
    }
    // Sorted only after counting, because the indexes kept in the map would be wrong once entries
    // move. For pending, confirmed, confirmed the list is pending 1, confirmed 2 before the sort
    // and confirmed 2, pending 1 after it.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

int OrderBoardRules::allCount(const QList<OrderModel>& excluded) {
    QList<qsizetype> every(excluded.size());
    std::iota(every.begin(), every.end(), qsizetype(0));
    return allCount(excluded, every);
}

// Leaves out cancelled and finalized orders, as the unfiltered list does, so this number can be
// smaller than the sum of the status chips.
int OrderBoardRules::allCount(const QList<OrderModel>& orders, const QList<qsizetype>& positions) {
    return static_cast<int>(std::count_if(positions.cbegin(), positions.cend(), [&](qsizetype i) {
        return !isOneOf(orders[i].orderStatus, {OrderStatus::canceled, OrderStatus::finalized});
    }));
}

QString OrderBoardRules::chipText(const QString& label, int count) {
    return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QString OrderBoardRules::moveQuestion(std::optional<qint64> id, const QString& label) {
    // Without an id the number sign stands alone.
    return QStringLiteral("Mover pedido #") + (id ? QString::number(*id) : QString()) +
           QStringLiteral(" para \"") + label + QStringLiteral("\"?");
}

QString OrderBoardRules::itemsText(qint64 count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" itens"));
}

QString OrderBoardRules::cardTypeText(const OrderModel& order) {
    QString text = typeLabel(order.orderType);
    // The eating place is added only when it is known; an absent value is not taken as "Para
    // levar".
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

// Builds the menu from the order's state; opening and reprinting are offered for any order. A
// pending delivery order gets all five entries, a delivered one only open, advance and reprint,
// and a cancelled one only open and reprint.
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

// The columns from left to right. Only confirmed, processing, handover and delivered take drops;
// the others are shown but cannot be dropped on. Finalized and cancelled orders have no column and
// so do not appear. The list is built once and handed out by reference.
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
    // The divisor equals the number of columns above, so a change there affects this width. At
    // 1200 a column is about 161 wide.
    if (windowWidth >= 1200) return (windowWidth - 72) / 7;
    // Fewer columns share the window here, so a narrower window can have wider columns: 1199 gives
    // about 229 each.
    if (windowWidth >= 900) return (windowWidth - 56) / 5;
    if (windowWidth >= 650) return (windowWidth - 40) / 3;
    return 260;
}

QList<OrderModel> OrderBoardRules::kanbanColumnOrders(const QList<OrderModel>& orders,
                                                      OrderStatus status) {
    return copiesAt(orders, kanbanColumnPositions(orders, status));
}

// Takes the full list, so it repeats the table tests of boardPositions. It keeps the list's order
// and does not sort by date.
QList<qsizetype> OrderBoardRules::kanbanColumnPositions(const QList<OrderModel>& orders,
                                                        OrderStatus status) {
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const OrderModel& order = orders[i];
        // An order without a status differs from every column's status and lands in none.
        if (order.orderStatus != status) continue;
        if (order.orderType == OrderType::dineIn) continue;
        if (order.tableNumber && *order.tableNumber != 0) continue;
        shown.append(i);
    }
    return shown;
}

bool OrderBoardRules::kanbanAccepts(const KanbanColumnInfo& column, const OrderModel& order) {
    // A drop on the card's own column is refused. nextStatus is not asked, so a card may skip
    // steps, for example from pending straight to handover.
    return column.takesDrops && order.orderStatus != column.status;
}
