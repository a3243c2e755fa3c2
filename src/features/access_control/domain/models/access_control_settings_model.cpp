/*
 * Converts the per-action flags between JSON and a fixed array of booleans indexed by the enum's
 * value. Reading and writing walk the same flags() list and take their keys from keyOf(), so a new
 * flag needs an entry in both, and the array sizes must grow with it.
 */
#include "features/access_control/domain/models/access_control_settings_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

bool isTrue(const JsonReader& reader, const QString& key) {
    const Json* v = reader.value(json::toStd(key));
    return v && v->is_boolean() && v->get<bool>();
}

}  // namespace

AccessControlSettingsModel AccessControlSettingsModel::with(AccessControlFlag flag, bool on) const {
    AccessControlSettingsModel changed = *this;
    // Only the copy changes, so the call has no effect unless its result is used.
    changed._flags[index(flag)] = on;
    return changed;
}

const std::array<AccessControlFlag, 7>& AccessControlSettingsModel::flags() {
    // Positions here set the order of the walk only; storage goes by the enum's value.
    static const std::array<AccessControlFlag, 7> all{
        AccessControlFlag::cancelItems,    AccessControlFlag::cancelItemsUnconfirmed,
        AccessControlFlag::reopenTable,    AccessControlFlag::reprintConferencia,
        AccessControlFlag::reprintComanda, AccessControlFlag::transferOrder,
        AccessControlFlag::groupTables};
    return all;
}

QString AccessControlSettingsModel::keyOf(AccessControlFlag flag) {
    switch (flag) {
        case AccessControlFlag::cancelItems:
            return QStringLiteral("cancel_items");
        case AccessControlFlag::cancelItemsUnconfirmed:
            return QStringLiteral("cancel_items_unconfirmed");
        case AccessControlFlag::reopenTable:
            return QStringLiteral("reopen_table");
        case AccessControlFlag::reprintConferencia:
            return QStringLiteral("reprint_conferencia");
        case AccessControlFlag::reprintComanda:
            return QStringLiteral("reprint_comanda");
        case AccessControlFlag::transferOrder:
            return QStringLiteral("transfer_order");
        case AccessControlFlag::groupTables:
            return QStringLiteral("group_tables");
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return QString();
}

AccessControlSettingsModel AccessControlSettingsModel::fromJson(const Json& json) {
    const JsonReader r(json);
    AccessControlSettingsModel settings;
    for (AccessControlFlag flag : flags()) settings._flags[index(flag)] = isTrue(r, keyOf(flag));
    // Must come after the loop, which would otherwise overwrite it: "reprint_conferencia" false
    // with "reprint_tickets" true ends as both reprint flags on. A false or missing older key
    // changes nothing.
    if (isTrue(r, legacyReprintTicketsKey)) {
        settings._flags[index(AccessControlFlag::reprintConferencia)] = true;
        settings._flags[index(AccessControlFlag::reprintComanda)] = true;
    }
    return settings;
}

Json AccessControlSettingsModel::toJson() const {
    Json out = Json::object();
    // Flags that are off are written as false, not left out.
    for (AccessControlFlag flag : flags()) out[json::toStd(keyOf(flag))] = value(flag);
    return out;
}
