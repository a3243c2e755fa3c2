#pragma once

#include <QString>

#include <optional>

// The kinds of text a field asks for. On a PC they choose the input method's hints and the
// characters a field keeps when its caller gives no formatters of its own.
enum class TextInputType {
    text,
    multiline,
    number,
    numberSigned,
    numberDecimal,
    phone,
    datetime,
    emailAddress,
    url,
    visiblePassword,
    name,
    streetAddress,
    none,
};

// The action key a field offers.
enum class TextInputAction { none, done, go, search, send, next, previous, newline };

// Automatic capitalisation of typed text, where the input method does it.
enum class TextCapitalization { none, words, sentences, characters };

// The rules the two shared text inputs apply to their parameters, free of widgets.
namespace TextInputRules {

// The characters kept when no formatters are given: a pattern matching one character, or none for
// no filter at all.
std::optional<QString> formFieldFilter(TextInputType inputType, bool isAmount);
std::optional<QString> textFieldFilter(TextInputType inputType, bool isAmount, bool isNumber);

// The keyboard asked for: a plain number keyboard for amounts, else the field's own kind.
TextInputType keyboardType(TextInputType inputType, bool isAmount);

// "name", "email", "telephoneNumber", "fullStreetAddress", "url", "password"; none for any other.
std::optional<QString> autofillHint(TextInputType inputType);

// The labelled field offers "done" when focus has nowhere to go on submit.
TextInputAction formFieldAction(bool hasNextFocus, TextInputAction inputAction);

// The labelled field's box: twice as high only for five lines.
int formFieldBoxHeight(int maxLines);

}  // namespace TextInputRules
