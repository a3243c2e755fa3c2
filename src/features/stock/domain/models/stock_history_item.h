#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One change of an item's stock: goods in, goods out, a manual entry, a count's adjustment, an
// order or its cancellation, with the stock before and after it.
struct StockHistoryItem final {
    qint64 id = 0;
    QString itemType;
    // "item_name", else "name".
    QString itemName;
    // "order", "cancel", "manual_entry", "entry", "exit", "adjustment" or one the back end adds.
    QString movementType;
    // Signed: what it added to or took from the stock.
    qint64 quantity = 0;
    qint64 stockBefore = 0;
    qint64 stockAfter = 0;
    std::optional<QString> reason;
    std::optional<QString> image;
    // Local time; the moment of reading when the answer gives none that reads.
    QDateTime createdAt;

    // An "item_id" that is not an integer, or a "user_type" that is not a text, makes the record
    // unreadable (JsonReadError).
    static StockHistoryItem fromJson(const Json& json);
    // A quantity as the history reads it: an integer as it is, else its text read as a whole
    // number, else 0 (so 2.5 and "2.5" give 0, "7" gives 7).
    static qint64 quantityOf(const Json& json, const char* key);
};

// One page of movements.
struct StockHistoryModel final {
    qint64 totalSize = 0;
    // Under "movements", else "history", else "data".
    QList<StockHistoryItem> historyItems;

    static StockHistoryModel fromJson(const Json& json);
};
