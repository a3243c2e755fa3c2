/*
 * Capitalizes a text by splitting it after its first UTF-16 unit.
 */
#include "helper/text/extensions_helper.h"

QString StringCasingExtension::toCapitalized(const QString& text) {
    if (text.isEmpty()) return text;
    return QString(text.at(0)).toUpper() + text.mid(1).toLower();
}
