#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The outcome of a phone check: whether the number counts as valid, its country calling code
// (digits without "+", empty when unreadable) and the text that was checked, unchanged.
struct PhoneValid final {
    bool isValid = false;
    QString countryCode;
    QString phone;
};

class CustomValidator final {
public:
    CustomValidator() = delete;

    // Whether a full international number ("+" and the calling code included) is a valid mobile
    // number. A text the phone-number parser cannot read is not valid and has no calling code.
    static QCoro::Task<PhoneValid> isPhoneValid(QString number);
};
