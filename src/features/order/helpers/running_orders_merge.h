#pragma once

#include <QHash>
#include <QList>

#include <optional>

#include <tsl/ordered_set.h>

#include "features/order/domain/models/order_model.h"

// Ids in the order they were added.
using OrderIdSet = tsl::ordered_set<qint64>;

// What the board keeps between two refreshes of the running orders.
struct RunningOrdersState final {
    // None until a list came.
    std::optional<QList<OrderModel>> board;
    // Orders this PC cancelled and delivered: the server's list no longer holds them.
    QList<OrderModel> locallyCanceled;
    QList<OrderModel> recentlyDelivered;
    OrderIdSet recentlyDeliveredIds;
    // Every id of a list that came, for the new-order alert.
    OrderIdSet knownIds;
    bool firstLoadDone = false;
    // Orders made or edited here that the server's list may not hold yet.
    OrderIdSet injectedIds;
};

// What one refresh fetched. An id of the maps holds the order, or none when it could not be had
// (a failed request or an unreadable record); an id the refresh did not ask for is absent.
struct RunningOrdersFetch final {
    // None when the list's request failed.
    std::optional<QList<OrderModel>> received;
    QHash<qint64, std::optional<OrderModel>> delivered;
    QHash<qint64, std::optional<OrderModel>> injected;
};

struct RunningOrdersMerge final {
    RunningOrdersState state;
    // Pending orders of the list that ring the new-order alert.
    QList<OrderModel> newOrders;
    // The remembered delivered ids were looked at: the stored list is written again.
    bool deliveredIdsLookedAt = false;
    // Take-away orders of the board without an address that the cache does not hold.
    QList<qint64> addressesToFetch;
};

// The pure half of the refresh: what was fetched, merged with what the board keeps. A failed list
// keeps the board as it was and is not the first list of the alert.
namespace RunningOrdersMerging {

bool hasId(const QList<OrderModel>& orders, qint64 id);

// The remembered delivered orders whose record is not held yet.
QList<qint64> deliveredToFetch(const RunningOrdersState& state);
// The injected orders that neither the list nor the kept orders bring.
QList<qint64> injectedToFetch(const RunningOrdersState& state, const RunningOrdersFetch& fetch);

// `vendorCreated`: orders made on this PC, which never ring. `addressCache`: orders fetched one by
// one, whose address completes a take-away order of the list.
RunningOrdersMerge merge(const RunningOrdersState& state, const RunningOrdersFetch& fetch,
                         const OrderIdSet& vendorCreated,
                         const QHash<qint64, OrderModel>& addressCache);

}  // namespace RunningOrdersMerging
