#pragma once

#include <QString>

namespace ChatInputRules {

// Longer input is cut to this many characters.
inline constexpr int maxMessageLength = 250;

// Whether the send control's ready flag must turn over for this text: on for text with a
// character that is not blank, off for no text at all. Blank-only text leaves the flag as it is,
// so a message of images only can still go.
bool sendReadyNeedsToggle(const QString& text, bool sendReady);

// The text an input that went past the limit keeps.
QString cutToLimit(const QString& text);

}  // namespace ChatInputRules
