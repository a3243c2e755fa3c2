#pragma once

#include <QString>

#include <optional>

// Compares dotted version texts ("2.3.1") by their first three parts.
class VersionHelper final {
public:
    VersionHelper() = delete;

    // Whether current is older than other. An empty current, or an absent or empty other, is never
    // older: a server that names no version must not force an update.
    static bool isOlderThan(const QString& current, const std::optional<QString>& other);
};
