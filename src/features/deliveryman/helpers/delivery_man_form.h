#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/models/delivery_man_model.h"

// What the courier form's fields hold, as typed.
struct DeliveryManFormInput final {
    QString firstName;
    QString lastName;
    QString email;
    // The dialling code before the phone field ("+55"), and the field itself.
    QString dialCode;
    QString phone;
    QString password;
    QString identityNumber;
};

// The stored phone shown in the form: the dialling code and the rest.
struct DeliveryManPhoneSplit final {
    QString dialCode;
    QString phone;
};

// The courier form's rules apart from its widgets: the dialling code it starts with, the stored
// phone split for editing, and the save's checks.
class DeliveryManForm final {
public:
    DeliveryManForm() = delete;

    static constexpr int minimumPasswordLength = 6;

    // The dialling code of a two-letter country code, as the country list has it (its first
    // row for none or an unknown code).
    static QString dialCodeOf(const std::optional<QString>& country);

    // "+" and the calling code of the number as the phone check reads it, and the stored phone
    // without that code at its start; a number that does not read keeps its whole text and no
    // code.
    static QCoro::Task<DeliveryManPhoneSplit> splitPhone(QString storedPhone);

    // The fields without leading and trailing blanks.
    static DeliveryManFormInput trimmed(const DeliveryManFormInput& input);

    // The translation key of the first check that stops the save, on trimmed fields; none when
    // it may go on. phoneValid: the dialling code and phone together are a valid mobile number.
    static std::optional<QString> firstFailure(const DeliveryManFormInput& fields, bool phoneValid,
                                               bool isAdd, bool hasPickedPhoto);

    struct Prepared final {
        std::optional<QString> errorKey;
        DeliveryManModel deliveryMan;
        QString password;
    };
    // The whole check, the phone tested first, and the record filled from the fields on top of
    // the one being edited.
    static QCoro::Task<Prepared> prepare(DeliveryManModel deliveryMan, DeliveryManFormInput input,
                                         QString identityType, bool isAdd, bool hasPickedPhoto);
};
