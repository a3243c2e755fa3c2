#include "features/chat/helpers/chat_input_rules.h"

namespace ChatInputRules {

bool sendReadyNeedsToggle(const QString& text, bool sendReady) {
    if (!text.trimmed().isEmpty()) return !sendReady;
    if (text.isEmpty()) return sendReady;
    return false;
}

QString cutToLimit(const QString& text) {
    if (text.size() <= maxMessageLength) return text;
    // Half of a character outside the basic plane would be no character at all.
    const int keep =
        text.at(maxMessageLength - 1).isHighSurrogate() ? maxMessageLength - 1 : maxMessageLength;
    return text.left(keep);
}

}  // namespace ChatInputRules
