#pragma once

#include <QList>
#include <QString>

// What a row of the settings screen does when it is tapped; a row with a switch flips it first.
enum class SettingsAction {
    toggleDarkMode,
    accentColor,
    toggleNotification,
    customizeNavigation,
    homeViewMode,
    toggleAdvancedPrint,
    deviceSessions,
    logViewer,
};

struct SettingsRow final {
    SettingsAction action = SettingsAction::toggleDarkMode;
    QString text;
    bool hasSwitch = false;
    bool switchOn = false;
    // The route the row opens, when it opens one by name.
    QString route;

    bool operator==(const SettingsRow&) const = default;
};

// A titled group of rows; the screen shows the title in capitals.
struct SettingsSection final {
    QString title;
    QList<SettingsRow> rows;

    bool operator==(const SettingsSection&) const = default;
};

// The settings as their owners hold them now.
struct SettingsFacts final {
    bool isEmployee = false;
    bool darkMode = false;
    bool notificationOn = true;
    bool kanban = false;
    bool advancedPrint = false;
};

// The rows of the settings screen by who is signed in, free of widgets.
namespace SettingsRows {

inline const QString deviceSessionsRoute = QStringLiteral("/device-sessions");

QList<SettingsSection> sections(const SettingsFacts& facts);

// "Visualização: " followed by "Padrão" or "Kanban".
QString homeViewModeText(bool kanban);

}  // namespace SettingsRows
