/*
 * Holds the form logic that needs no widget. When the form opens, dialCodeOf gives a starting code
 * and splitPhone parts a stored number; when it is saved, prepare trims the input, has the joined
 * number checked, asks firstFailure for the first broken rule and only then fills the record.
 * Nothing is kept between calls, and the checks rely on input that trimmed has already been
 * through.
 */
#include "features/deliveryman/helpers/delivery_man_form.h"

#include "helper/text/custom_validator.h"
#include "util/country_code_list.h"
#include "util/email_address.h"

QString DeliveryManForm::dialCodeOf(const std::optional<QString>& country) {
    const QList<CountryCode>& countries = CountryCodeList::rows();
    // QList::value returns a default-built row for an index outside the list, so a missing row
    // gives no crash but that row's default code.
    return countries.value(CountryCodeList::selectedIndex(countries, country)).dialCode;
}

QCoro::Task<DeliveryManPhoneSplit> DeliveryManForm::splitPhone(QString storedPhone) {
    // Starts as no code and the whole number, which is the answer when the number does not read.
    DeliveryManPhoneSplit split{QString(), storedPhone};
    const PhoneValid checked = co_await CustomValidator::isPhoneValid(storedPhone);
    // A number the check cannot read has no calling code; the field keeps it whole.
    if (checked.countryCode.isEmpty()) co_return split;
    split.dialCode = QStringLiteral("+") + checked.countryCode;
    // The code is cut only where the text really starts with it: "+5511987654321" with code 55
    // gives "+55" and "11987654321", while the same digits without "+" stay whole.
    if (storedPhone.startsWith(split.dialCode))
        split.phone = storedPhone.mid(split.dialCode.size());
    co_return split;
}

DeliveryManFormInput DeliveryManForm::trimmed(const DeliveryManFormInput& input) {
    DeliveryManFormInput out;
    out.firstName = input.firstName.trimmed();
    out.lastName = input.lastName.trimmed();
    out.email = input.email.trimmed();
    out.dialCode = input.dialCode.trimmed();
    out.phone = input.phone.trimmed();
    out.password = input.password.trimmed();
    out.identityNumber = input.identityNumber.trimmed();
    return out;
}

// The order of the tests decides which message the user sees, one at a time and from the top of
// the form down. Each emptiness test comes before the format test of the same field, so a blank
// field is reported as missing, not as invalid.
std::optional<QString> DeliveryManForm::firstFailure(const DeliveryManFormInput& f, bool phoneValid,
                                                     bool isAdd, bool hasPickedPhoto) {
    if (f.firstName.isEmpty()) return QStringLiteral("enter_delivery_man_first_name");
    if (f.lastName.isEmpty()) return QStringLiteral("enter_delivery_man_last_name");
    if (f.email.isEmpty()) return QStringLiteral("enter_delivery_man_email_address");
    if (!EmailAddress::isValid(f.email)) return QStringLiteral("enter_a_valid_email_address");
    if (f.phone.isEmpty()) return QStringLiteral("enter_delivery_man_phone_number");
    if (!phoneValid) return QStringLiteral("enter_a_valid_phone_number");
    if (f.password.isEmpty()) return QStringLiteral("enter_password_for_delivery_man");
    // Counted after trimming: five characters stop the save and six pass, and blanks around them
    // do not help.
    if (f.password.size() < minimumPasswordLength) return QStringLiteral("password_should_be");
    if (f.identityNumber.isEmpty()) return QStringLiteral("enter_delivery_man_identity_number");
    // An update may go without a new photo; a new courier may not.
    if (isAdd && !hasPickedPhoto) return QStringLiteral("upload_delivery_man_image");
    return std::nullopt;
}

QCoro::Task<DeliveryManForm::Prepared> DeliveryManForm::prepare(DeliveryManModel deliveryMan,
                                                                DeliveryManFormInput input,
                                                                QString identityType, bool isAdd,
                                                                bool hasPickedPhoto) {
    const DeliveryManFormInput f = trimmed(input);
    // Joined without a separator, so "+55" and "11987654321" are checked and stored as
    // "+5511987654321".
    const QString fullPhone = f.dialCode + f.phone;
    const PhoneValid checked = co_await CustomValidator::isPhoneValid(fullPhone);
    Prepared prepared;
    prepared.errorKey = firstFailure(f, checked.isValid, isAdd, hasPickedPhoto);
    // On a failure the record and password in the result are left at their defaults, so callers
    // must look at errorKey first.
    if (prepared.errorKey) co_return prepared;
    // Only the form's fields are overwritten; the id, the stored picture names and the rest keep
    // the values of the record passed in.
    deliveryMan.fName = f.firstName;
    deliveryMan.lName = f.lastName;
    deliveryMan.email = f.email;
    deliveryMan.phone = fullPhone;
    deliveryMan.identityType = identityType;
    deliveryMan.identityNumber = f.identityNumber;
    prepared.deliveryMan = std::move(deliveryMan);
    prepared.password = f.password;
    co_return prepared;
}
