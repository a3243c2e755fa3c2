#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class PreferencesStore;

// The reports hub's card order, one list of card keys per user on this PC.
class ReportsOrderRepository final {
public:
    explicit ReportsOrderRepository(PreferencesStore& store) : _store(store) {}

    // None when nothing is stored under the key.
    std::optional<QStringList> read(const QString& key) const;
    // False when the settings file could not take it.
    bool write(const QString& key, const QStringList& order);

private:
    PreferencesStore& _store;
};
