/*
 * Maps a field's kind and flags to its filter, keyboard, autofill hint, action and box height. The
 * functions keep no state, and the order of their tests settles conflicting flags.
 */
#include "util/text_input_rules.h"

namespace TextInputRules {

std::optional<QString> formFieldFilter(TextInputType inputType, bool isAmount) {
    // Phone is tested before the amount flag, so a phone field keeps "+" even when both are set.
    if (inputType == TextInputType::phone) return QStringLiteral("[0-9+]");
    if (isAmount) return QStringLiteral("[0-9.]");
    if (inputType == TextInputType::number) return QStringLiteral("[0-9]");
    return std::nullopt;
}

std::optional<QString> textFieldFilter(TextInputType inputType, bool isAmount, bool isNumber) {
    if (inputType == TextInputType::phone) return QStringLiteral("[0-9+]");
    // The number flag counts here, not the number kind, and an amount takes no point, unlike in
    // the form field.
    if (isAmount || isNumber) return QStringLiteral("\\d");
    return std::nullopt;
}

TextInputType keyboardType(TextInputType inputType, bool isAmount) {
    // The amount flag wins over the phone kind here, the reverse of the filters.
    return isAmount ? TextInputType::number : inputType;
}

std::optional<QString> autofillHint(TextInputType inputType) {
    switch (inputType) {
        case TextInputType::name:
            return QStringLiteral("name");
        case TextInputType::emailAddress:
            return QStringLiteral("email");
        case TextInputType::phone:
            return QStringLiteral("telephoneNumber");
        case TextInputType::streetAddress:
            return QStringLiteral("fullStreetAddress");
        case TextInputType::url:
            return QStringLiteral("url");
        case TextInputType::visiblePassword:
            return QStringLiteral("password");
        default:
            return std::nullopt;
    }
}

TextInputAction formFieldAction(bool hasNextFocus, TextInputAction inputAction) {
    return hasNextFocus ? inputAction : TextInputAction::done;
}

int formFieldBoxHeight(int maxLines) {
    return maxLines == 5 ? 100 : 50;
}

}  // namespace TextInputRules
