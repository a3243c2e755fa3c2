#pragma once

#include <QString>

#include <optional>

struct ProfileModel;

// The four texts of the edit-profile screen.
struct ProfileEditFields final {
    QString firstName;
    QString lastName;
    QString email;
    QString phone;

    // Each text without blanks at either end, as the update takes them.
    ProfileEditFields trimmed() const;
    bool operator==(const ProfileEditFields&) const = default;
};

// The checks of the edit-profile screen's update button, free of widgets.
namespace ProfileEditForm {

// The fields as they are filled from a held profile: its "f_name", "l_name", "email" and "phone",
// an empty text for each absent value.
ProfileEditFields fromProfile(const ProfileModel& profile);

// The translation key of the first problem, in the screen's order, or none when the update may go
// out. With a profile held, texts equal to it and no picked photo there is nothing to update.
std::optional<QString> firstProblem(const ProfileEditFields& typed,
                                    const std::optional<ProfileModel>& held, bool photoPicked);

// Whether the whole text is an e-mail address: a dotted local part of plain characters or a
// quoted text, "@", and a domain of labels ending in two or more letters or four groups of one to
// three digits in square brackets.
bool isEmailAddress(const QString& text);

// The shortest phone the update accepts.
inline constexpr int minimumPhoneLength = 6;

}  // namespace ProfileEditForm
