#pragma once

#include <QString>

struct StringCasingExtension final {
    StringCasingExtension() = delete;

    // "pIX" → "Pix": the first character in upper case, the rest in lower case; "" stays "".
    static QString toCapitalized(const QString& text);
};
