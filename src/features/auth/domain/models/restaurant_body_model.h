#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "api/multipart_parts.h"
#include "common/models/language.h"

// The restaurant part of the registration request: its text fields in the order they are sent.
struct RestaurantBodyModel final {
    QString translation;  // JSON text of the name and address translations
    QString vat;
    QString minDeliveryTime;
    QString maxDeliveryTime;
    QString lat;
    QString lng;
    QString fName;
    QString lName;
    QString phone;
    QString email;
    QString password;
    QString zoneId;
    QStringList cuisineId;
    QString deliveryTimeType;

    FormFields toJson() const;
};

// What the registration form holds when its owner step passes; the screen fills it from its
// fields, the location state and the chosen cuisines.
struct RegistrationInput final {
    QList<Language> languages;
    // Per language, at the same positions.
    QStringList names;
    QStringList addresses;
    QString vat;
    QString minTime;
    QString maxTime;
    QString timeUnit;
    double latitude = 0;
    double longitude = 0;
    qint64 zoneId = 0;
    QString firstName;
    QString lastName;
    std::optional<QString> dialCode;
    QString phone;
    QString email;
    QString password;
    QList<qint64> cuisineIds;
    QString additionalData = QStringLiteral("{}");
};

// A language's name and address, each falling back to the first language's when left empty.
QString registrationTranslations(const QList<Language>& languages, const QStringList& names,
                                 const QStringList& addresses);
// The request's text fields: the restaurant body's fourteen, then "additional_data".
FormFields registrationBody(const RegistrationInput& input);
