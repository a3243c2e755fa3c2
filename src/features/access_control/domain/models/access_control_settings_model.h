#pragma once

#include <QString>

#include <array>

#include "util/json_fwd.h"

// One of the sensitive actions an account's credentials may authorise for another person.
enum class AccessControlFlag {
    cancelItems,
    // Refines cancelItems (items added before the order was confirmed); kept on its own, so it
    // survives cancelItems being switched off.
    cancelItemsUnconfirmed,
    reopenTable,
    reprintConferencia,
    reprintComanda,
    transferOrder,
    groupTables,
};

// Which sensitive actions an account may authorise. A value type that is never edited in place:
// a change builds a new value with with().
class AccessControlSettingsModel final {
public:
    // The empty settings: every flag off.
    AccessControlSettingsModel() = default;

    bool value(AccessControlFlag flag) const { return _flags[index(flag)]; }
    bool cancelItems() const { return value(AccessControlFlag::cancelItems); }
    bool cancelItemsUnconfirmed() const { return value(AccessControlFlag::cancelItemsUnconfirmed); }
    bool reopenTable() const { return value(AccessControlFlag::reopenTable); }
    bool reprintConferencia() const { return value(AccessControlFlag::reprintConferencia); }
    bool reprintComanda() const { return value(AccessControlFlag::reprintComanda); }
    bool transferOrder() const { return value(AccessControlFlag::transferOrder); }
    bool groupTables() const { return value(AccessControlFlag::groupTables); }

    [[nodiscard]] AccessControlSettingsModel with(AccessControlFlag flag, bool on) const;

    // The seven flags in the order their keys are written.
    static const std::array<AccessControlFlag, 7>& flags();
    static QString keyOf(AccessControlFlag flag);

    // Only a JSON true sets a flag (1, "1" and "true" do not). The older "reprint_tickets", when
    // true, sets both reprint flags. Anything that is not an object reads as the empty settings.
    static AccessControlSettingsModel fromJson(const Json& json);
    // Exactly the seven keys, in order, each a JSON boolean; the older key is never written.
    Json toJson() const;

    bool operator==(const AccessControlSettingsModel&) const = default;

    // The single key that once stood for both reprints; it may still be stored.
    static inline const QString legacyReprintTicketsKey = QStringLiteral("reprint_tickets");

private:
    static std::size_t index(AccessControlFlag flag) { return static_cast<std::size_t>(flag); }

    std::array<bool, 7> _flags{};
};
