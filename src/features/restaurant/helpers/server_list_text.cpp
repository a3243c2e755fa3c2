/*
 * Joins in one pass, with absent entries as empty text: "a b", none, "c" gives "ab,,c".
 */
#include "features/restaurant/helpers/server_list_text.h"

QString joinedWithoutSpaces(const QList<std::optional<QString>>& entries) {
    QString out;
    for (const std::optional<QString>& entry : entries) {
        if (!out.isEmpty()) out += u',';
        out += entry.value_or(QString()).remove(u' ');
    }
    return out;
}
