/*
 * Reads and writes a card order under the caller's key, handing back the store's own result
 * unchanged.
 */
#include "features/reports/domain/repositories/reports_order_repository.h"

#include "util/preferences_store.h"

std::optional<QStringList> ReportsOrderRepository::read(const QString& key) const {
    return _store.getStringList(key);
}

bool ReportsOrderRepository::write(const QString& key, const QStringList& order) {
    return _store.setStringList(key, order);
}
