/*
 * Fills the edit-profile fields from a held profile and checks what was typed before an update.
 * The checks stop at the first problem, so their order decides which message is shown.
 */
#include "features/profile/helpers/profile_edit_form.h"

#include "features/profile/domain/models/profile_model.h"
#include "util/email_address.h"

ProfileEditFields ProfileEditFields::trimmed() const {
    // The values are matched by position, so they must follow the struct's field order; as all
    // four are texts, a swap would still compile.
    return {firstName.trimmed(), lastName.trimmed(), email.trimmed(), phone.trimmed()};
}

namespace ProfileEditForm {

ProfileEditFields fromProfile(const ProfileModel& profile) {
    return {profile.fName.value_or(QString()), profile.lName.value_or(QString()),
            profile.email.value_or(QString()), profile.phone.value_or(QString())};
}

std::optional<QString> firstProblem(const ProfileEditFields& typed,
                                    const std::optional<ProfileModel>& held, bool photoPicked) {
    const ProfileEditFields fields = typed.trimmed();
    // The typed side is trimmed, so "Ana " typed over a held "Ana" is no change.
    if (held && !photoPicked && fields == fromProfile(*held))
        return QStringLiteral("change_something_to_update");
    if (fields.firstName.isEmpty()) return QStringLiteral("enter_your_first_name");
    if (fields.lastName.isEmpty()) return QStringLiteral("enter_your_last_name");
    if (fields.email.isEmpty()) return QStringLiteral("enter_email_address");
    if (!isEmailAddress(fields.email)) return QStringLiteral("enter_a_valid_email_address");
    if (fields.phone.isEmpty()) return QStringLiteral("enter_phone_number");
    // Five characters are refused and six pass; emptiness was tested above to give its own
    // message.
    if (fields.phone.size() < minimumPhoneLength)
        return QStringLiteral("enter_a_valid_phone_number");
    return std::nullopt;
}

bool isEmailAddress(const QString& text) {
    return EmailAddress::isValid(text);
}

}  // namespace ProfileEditForm
