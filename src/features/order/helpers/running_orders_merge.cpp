/*
 * Works out the next board from the state before and what one refresh fetched; both inputs are
 * const, so the caller decides when the result replaces its state. deliveredToFetch and
 * injectedToFetch choose the ids to ask for, and merge takes the answers back through the maps of
 * the fetch. merge puts the board together in a fixed order: the received list, the orders
 * cancelled here, the delivered ones and the injected ones. The last two steps skip ids already on
 * the board, so an earlier source wins, and addresses come last because they concern the finished
 * board.
 */
#include "features/order/helpers/running_orders_merge.h"

namespace {

// A pending order of the list that no list before it brought and that this PC did not make.
QList<OrderModel> ringingOrders(const RunningOrdersState& state, const QList<OrderModel>& received,
                                const OrderIdSet& vendorCreated) {
    QList<OrderModel> fresh;
    // The first list only teaches the known ids: orders already pending when it arrives do not
    // ring.
    if (!state.firstLoadDone) return fresh;
    for (const OrderModel& o : received) {
        if (o.orderStatus != OrderStatus::pending || !o.id) continue;
        if (state.knownIds.contains(*o.id) || vendorCreated.contains(*o.id)) continue;
        fresh.append(o);
    }
    return fresh;
}

// The remembered delivered orders: one still delivered joins them, any other answer forgets it.
void mergeDelivered(RunningOrdersState& state, const RunningOrdersFetch& fetch) {
    // A copy of the ids, since the loop erases from the set it would otherwise be walking.
    const QList<qint64> ids(state.recentlyDeliveredIds.begin(), state.recentlyDeliveredIds.end());
    for (qint64 id : ids) {
        if (RunningOrdersMerging::hasId(state.recentlyDelivered, id)) continue;
        const auto fetched = fetch.delivered.constFind(id);
        // No answer for this id leaves it remembered, so deliveredToFetch names it again.
        if (fetched == fetch.delivered.constEnd()) continue;
        const std::optional<OrderModel>& order = *fetched;
        if (order && order->orderStatus == OrderStatus::delivered &&
            order->orderType == OrderType::delivery) {
            state.recentlyDelivered.append(*order);
        } else {
            state.recentlyDeliveredIds.erase(id);
        }
    }
}

// The injected orders the board lacks: one that came joins it, one that could not be had is
// forgot; an id the list brought needs injecting no more.
void mergeInjected(RunningOrdersState& state, QList<OrderModel>& board,
                   const RunningOrdersFetch& fetch) {
    const QList<qint64> ids(state.injectedIds.begin(), state.injectedIds.end());
    for (qint64 id : ids) {
        if (RunningOrdersMerging::hasId(board, id)) continue;
        const auto fetched = fetch.injected.constFind(id);
        if (fetched == fetch.injected.constEnd()) continue;
        if (!*fetched) {
            state.injectedIds.erase(id);
        } else {
            // The id stays injected: the next merge starts from a new list, so the order has to be
            // fetched again until a list brings it.
            board.append(**fetched);
        }
    }
    for (const OrderModel& o : *fetch.received)
        if (o.id) state.injectedIds.erase(*o.id);
}

// Take-away orders show the address of their own record once it was fetched.
QList<qint64> completeAddresses(QList<OrderModel>& board,
                                const QHash<qint64, OrderModel>& addressCache) {
    QList<qint64> toFetch;
    for (OrderModel& o : board) {
        if (o.deliveryAddress || o.orderType != OrderType::takeAway || !o.id) continue;
        const auto cached = addressCache.constFind(*o.id);
        if (cached != addressCache.constEnd()) {
            // A cached record without an address still counts as fetched, so it is not asked for
            // again.
            if (cached->deliveryAddress) o.deliveryAddress = cached->deliveryAddress;
        } else if (!toFetch.contains(*o.id)) {
            toFetch.append(*o.id);
        }
    }
    return toFetch;
}

}  // namespace

namespace RunningOrdersMerging {

bool hasId(const QList<OrderModel>& orders, qint64 id) {
    for (const OrderModel& o : orders)
        if (o.id == id) return true;
    return false;
}

QList<qint64> deliveredToFetch(const RunningOrdersState& state) {
    QList<qint64> ids;
    for (qint64 id : state.recentlyDeliveredIds)
        if (!RunningOrdersMerging::hasId(state.recentlyDelivered, id)) ids.append(id);
    return ids;
}

QList<qint64> injectedToFetch(const RunningOrdersState& state, const RunningOrdersFetch& fetch) {
    if (!fetch.received || state.injectedIds.empty()) return {};
    RunningOrdersFetch withoutInjected = fetch;
    withoutInjected.injected.clear();
    // A trial merge without injected answers shows what the board would hold anyway. With injected
    // ids 5 and 9 and a list that brings 5, only 9 is returned. The board has a value here because
    // a received list was checked above.
    const RunningOrdersMerge before = merge(state, withoutInjected, {}, {});
    QList<qint64> ids;
    for (qint64 id : state.injectedIds)
        if (!RunningOrdersMerging::hasId(*before.state.board, id)) ids.append(id);
    return ids;
}

RunningOrdersMerge merge(const RunningOrdersState& state, const RunningOrdersFetch& fetch,
                         const OrderIdSet& vendorCreated,
                         const QHash<qint64, OrderModel>& addressCache) {
    RunningOrdersMerge out;
    out.state = state;
    if (!fetch.received) return out;
    const QList<OrderModel>& received = *fetch.received;
    RunningOrdersState& next = out.state;
    // Must run before the ids below are added to knownIds, or no order of this list would count as
    // new.
    out.newOrders = ringingOrders(state, received, vendorCreated);
    for (const OrderModel& o : received)
        if (o.id) next.knownIds.insert(*o.id);
    next.firstLoadDone = true;

    QList<OrderModel> board = received;
    board.append(next.locallyCanceled);
    if (!next.recentlyDeliveredIds.empty()) {
        mergeDelivered(next, fetch);
        out.deliveredIdsLookedAt = true;
    }
    for (const OrderModel& o : next.recentlyDelivered) {
        if (o.id && RunningOrdersMerging::hasId(board, *o.id)) continue;
        board.append(o);
    }
    if (!next.injectedIds.empty()) mergeInjected(next, board, fetch);
    out.addressesToFetch = completeAddresses(board, addressCache);
    next.board = std::move(board);
    return out;
}

}  // namespace RunningOrdersMerging
