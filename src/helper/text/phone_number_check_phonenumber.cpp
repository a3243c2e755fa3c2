#include "helper/text/phone_number_check.h"

#include <QString>

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include "helper/text/custom_validator.h"

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

PhoneValid checkPhone(const QString& number) {
    PhoneValid result{false, QString(), number};
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    // "ZZ": no default country, so only numbers that carry their own calling code are read.
    if (util->Parse(number.toStdString(), "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
        return result;
    result.countryCode = QString::number(parsed.country_code());
    const auto type = util->GetNumberType(parsed);
    // Where a country's mobile and fixed numbers share one plan the parser cannot tell them apart;
    // such a number may be a mobile one and is accepted.
    result.isValid = util->IsValidNumber(parsed) && (type == PhoneNumberUtil::MOBILE ||
                                                     type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE);
    return result;
}

}  // namespace

// The one symbol the program looks up when it loads this module (see CustomValidator).
extern "C" Q_DECL_EXPORT void quellixCheckPhone(const QString* number, PhoneValid* result) {
    *result = checkPhone(*number);
}
