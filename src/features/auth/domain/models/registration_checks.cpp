/*
 * Checks the registration form step by step and returns at the first rule that fails, so the order
 * of the tests decides which message the user sees first. The two step functions answer with
 * message keys, the dialog's test with a plain yes or no. They work on the passed values alone and
 * keep no state.
 */
#include "features/auth/domain/models/registration_checks.h"

#include "util/email_address.h"

namespace {

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// An absent text is not missing: it skips the rule, while a blank one fails it.
bool missing(const std::optional<QString>& text) {
    return text && text->trimmed().isEmpty();
}

}  // namespace

std::optional<QString> storeStepFailure(const StoreStepInput& input) {
    if (!input.hasLogo) return QStringLiteral("select_restaurant_logo");
    if (!input.hasCover) return QStringLiteral("select_restaurant_cover_photo");
    if (missing(input.englishName)) return QStringLiteral("enter_restaurant_name");
    if (missing(input.englishAddress)) return QStringLiteral("enter_restaurant_address");
    if (input.vat.trimmed().isEmpty()) return QStringLiteral("enter_vat_amount");
    if (input.minTime.isEmpty()) return QStringLiteral("enter_minimum_delivery_time");
    if (input.maxTime.isEmpty()) return QStringLiteral("enter_maximum_delivery_time");
    // A time of spaces only passes the untrimmed isEmpty() tests above and is caught here, as it
    // gives no number.
    const std::optional<double> min = numberOf(input.minTime);
    const std::optional<double> max = numberOf(input.maxTime);
    if (!min || !max) return QStringLiteral("please_enter_the_max_min_delivery_time");
    // Equal times pass: 30 and 30 go on, 40 and 30 stop.
    if (*min > *max)
        return QStringLiteral(
            "maximum_delivery_time_can_not_be_smaller_then_minimum_delivery_time");
    if (!input.hasLocation) return QStringLiteral("set_restaurant_location");
    return std::nullopt;
}

std::optional<QString> ownerStepFailure(const OwnerStepInput& input) {
    const QString email = input.email.trimmed();
    const QString password = input.password.trimmed();
    if (input.firstName.trimmed().isEmpty()) return QStringLiteral("enter_your_first_name");
    if (input.lastName.trimmed().isEmpty()) return QStringLiteral("enter_your_last_name");
    if (input.phone.trimmed().isEmpty()) return QStringLiteral("enter_your_phone_number");
    if (email.isEmpty()) return QStringLiteral("enter_your_email_address");
    if (!EmailAddress::isValid(email)) return QStringLiteral("enter_a_valid_email_address");
    if (password.isEmpty()) return QStringLiteral("enter_password");
    // Measured after trimming, so " abcde " counts as five and fails.
    if (password.size() < 6) return QStringLiteral("password_should_be");
    if (password != input.confirmPassword.trimmed())
        return QStringLiteral("confirm_password_does_not_matched");
    if (input.joinUsStopped) return QString();
    return std::nullopt;
}

// toInt() refuses decimals, so "10.5" fails here though the store step accepts it; 30 and 30 fail
// too.
bool deliveryTimesSavable(const QString& minTime, const QString& maxTime) {
    bool minOk = false, maxOk = false;
    const int min = minTime.toInt(&minOk);
    const int max = maxTime.toInt(&maxOk);
    return minOk && maxOk && min < max;
}
