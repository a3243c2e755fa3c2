/*
 * Gives the profile's tests one way to build a ProfileModel and one set of request paths to script
 * and compare.
 */
#pragma once

// Pieces the profile's tests share.

#include <QString>

#include "features/profile/domain/models/profile_model.h"

// The edit screen's carrier of the edited values.
inline ProfileModel editedProfile(const QString& first, const QString& last, const QString& phone,
                                  const QString& email = {}) {
    ProfileModel p;
    p.fName = first;
    p.lName = last;
    p.phone = phone;
    // An empty email leaves the model's own default in place instead of storing an empty text.
    if (!email.isEmpty()) p.email = email;
    return p;
}

// Being inline, these constants may be included by several sources without clashing definitions.
inline const QString profilePath = QStringLiteral("/api/v1/vendor/profile");
inline const QString updateProfilePath = QStringLiteral("/api/v1/vendor/update-profile");
inline const QString removeAccountPath = QStringLiteral("/api/v1/vendor/remove-account");
inline const QString myThemePath = QStringLiteral("/api/v1/vendor/my-theme-color");
inline const QString updateThemePath = QStringLiteral("/api/v1/vendor/update-theme-color");
inline const QString mariaToken = QStringLiteral("token-da-maria");
