/*
 * Maps the chat partner's kind to a text and back; a new kind needs an entry in both functions, or
 * its name cannot be read back.
 */
#pragma once

#include <QString>

#include <optional>

// With whom a chat conversation is held.
enum class UserType { user, customer, delivery_man };

inline QString userTypeName(UserType type) {
    switch (type) {
        case UserType::user:
            return QStringLiteral("user");
        case UserType::customer:
            return QStringLiteral("customer");
        case UserType::delivery_man:
            return QStringLiteral("delivery_man");
    }
    return QString();
}

// The match is exact and case-sensitive: "Customer" gives none.
inline std::optional<UserType> userTypeFromName(const QString& name) {
    if (name == QLatin1String("user")) return UserType::user;
    if (name == QLatin1String("customer")) return UserType::customer;
    if (name == QLatin1String("delivery_man")) return UserType::delivery_man;
    return std::nullopt;
}
