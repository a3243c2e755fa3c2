#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/secret_store.h"

// Secrets kept in memory; records the order of writes and removals.
class FakeSecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        const auto it = values.constFind(key);
        if (it == values.constEnd()) return std::nullopt;
        return *it;
    }
    bool write(const QString& key, const QString& value) override {
        operations.append(QStringLiteral("write ") + key);
        if (beforeWrite) beforeWrite(key);
        if (failWrites) return false;
        values.insert(key, value);
        return true;
    }
    bool remove(const QString& key) override {
        operations.append(QStringLiteral("remove ") + key);
        values.remove(key);
        return true;
    }

    QHash<QString, QString> values;
    QStringList operations;
    bool failWrites = false;
    // Called as each write begins, so a test can see what else was stored by then.
    std::function<void(const QString& key)> beforeWrite;
};
