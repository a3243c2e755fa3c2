/*
 * Builds the settings screen's sections from a snapshot of the current settings. Two small helpers
 * make the rows, one for plain rows and one for rows with a switch, and the sections come out in
 * the order they are appended. An owner gets six sections and an employee five, because the
 * connected devices are left out. Nothing is stored here, so a changed setting shows only after
 * another call.
 */
#include "features/profile/helpers/settings_rows.h"

#include "util/messages.h"

namespace SettingsRows {

namespace {

SettingsRow settingsRow(SettingsAction action, const QString& text) {
    SettingsRow row;
    row.action = action;
    row.text = text;
    return row;
}

// Extends the plain row, so the action and text are set in one place; a plain row keeps the
// struct's defaults, with no switch.
SettingsRow switchRow(SettingsAction action, const QString& text, bool on) {
    SettingsRow row = settingsRow(action, text);
    row.hasSwitch = true;
    row.switchOn = on;
    return row;
}

}  // namespace

QList<SettingsSection> sections(const SettingsFacts& facts) {
    QList<SettingsSection> out;
    out.append({QStringLiteral("Aparência"),
                {switchRow(SettingsAction::toggleDarkMode,
                           Messages::text(QStringLiteral("dark_mode")), facts.darkMode),
                 settingsRow(SettingsAction::accentColor, QStringLiteral("Cor do tema"))}});
    out.append({QStringLiteral("Avisos"),
                {switchRow(SettingsAction::toggleNotification,
                           Messages::text(QStringLiteral("notification")), facts.notificationOn)}});
    out.append({QStringLiteral("Navegação"),
                {settingsRow(SettingsAction::customizeNavigation,
                             QStringLiteral("Personalizar Navegação")),
                 settingsRow(SettingsAction::homeViewMode, homeViewModeText(facts.kanban))}});
    out.append({QStringLiteral("Impressão"),
                {switchRow(SettingsAction::toggleAdvancedPrint,
                           QStringLiteral("Ativar configurações avançadas de impressões"),
                           facts.advancedPrint)}});
    // Only this row gets a route; the others are told apart by their action alone.
    if (!facts.isEmployee) {
        SettingsRow devices =
            settingsRow(SettingsAction::deviceSessions, QStringLiteral("Dispositivos Conectados"));
        devices.route = deviceSessionsRoute;
        out.append({QStringLiteral("Aparelhos"), {devices}});
    }
    out.append({QStringLiteral("Diagnóstico"),
                {settingsRow(SettingsAction::logViewer, QStringLiteral("Logs do Sistema"))}});
    return out;
}

// The current mode is part of the row's text rather than a switch: kanban true gives
// "Visualização: Kanban".
QString homeViewModeText(bool kanban) {
    return QStringLiteral("Visualização: ") +
           (kanban ? QStringLiteral("Kanban") : QStringLiteral("Padrão"));
}

}  // namespace SettingsRows
