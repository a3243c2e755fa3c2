/*
 * Turns the known facts about the person at the screen into display text, filling gaps with
 * fallbacks. The employee flag picks the source of name, role and restaurant; the device name is
 * handled alike for both.
 */
#include "features/print_job/helpers/gateway_viewer.h"

namespace {

// Trimming removes the joining space when one part is empty: "Ana" and "" give "Ana", and two
// empty parts give "".
QString joinedName(const QString& first, const QString& last) {
    return (first + QLatin1Char(' ') + last).trimmed();
}

}  // namespace

GatewayViewerRows gatewayViewerRows(const GatewayViewerFacts& facts) {
    GatewayViewerRows rows;
    if (facts.employee) {
        rows.name = joinedName(facts.employeeFirstName, facts.employeeLastName);
        rows.role = facts.employeeRoleName;
        rows.restaurant = facts.linkedVendorName;
    } else {
        rows.name = joinedName(facts.ownerFirstName.value_or(QString()),
                               facts.ownerLastName.value_or(QString()));
        rows.role = QStringLiteral("Dono do restaurante");
        const QString own = facts.ownerRestaurantName.value_or(QString());
        // An absent and an empty restaurant name both fall back to the linked one.
        rows.restaurant = own.isEmpty() ? facts.linkedVendorName : own;
    }
    const QString device = facts.deviceName.value_or(QString());
    rows.device = device.isEmpty() ? QStringLiteral("Sem nome definido") : device;
    return rows;
}

QString gatewayAccountName(const std::optional<QString>& requesterName) {
    // Trimmed before the test, so a name of spaces alone also becomes "Conta".
    const QString name = requesterName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Conta") : name;
}
