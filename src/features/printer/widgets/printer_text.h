#pragma once

#include <QString>

#include "util/messages.h"

// The printer screens' words that are keys of the language table.
inline QString printerText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}
