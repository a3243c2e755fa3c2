#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The restaurant a profile names first: the one a PC is linked to after its owner signs in.
struct ProfileRestaurantLink final {
    qint64 id = 0;
    QString name;
};

// The signed-in account's profile as the sign-in reaches it. The profile stands above the sign-in
// (its screens ask who is signed in), so the sign-in finds it under this interface in the
// container instead of including it.
class ProfileLoader {
public:
    virtual ~ProfileLoader() = default;

    // Loads the owner's profile; a failed load keeps what was held.
    virtual QCoro::Task<> getProfile() = 0;
    // The account's own accent colour, for an employee, who has no profile.
    virtual QCoro::Task<> loadMyThemeColor() = 0;
    // The held profile's first restaurant; none without a profile, without restaurants, or when
    // that restaurant has no id.
    virtual std::optional<ProfileRestaurantLink> firstRestaurantLink() const = 0;
};
