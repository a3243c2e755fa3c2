#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "features/access_control/domain/models/access_control_settings_model.h"

class QCheckBox;

// The sensitive actions an account's credentials may authorise for another person, one ticked
// row each. It starts from the settings it is given and keeps its own flags from then on; each
// change hands the whole new settings to onChanged. Read-only, it shows a banner and reacts to
// nothing.
class AccessControlChecklist final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessControlChecklist)

public:
    AccessControlChecklist(const AccessControlSettingsModel& settings, bool readOnly,
                           std::function<void(const AccessControlSettingsModel&)> onChanged,
                           QWidget* parent = nullptr);
    ~AccessControlChecklist() override;

    // The rows' labels, in the order shown ("cancel_items_unconfirmed" under "cancel_items").
    static QString labelOf(AccessControlFlag flag);

    AccessControlSettingsModel settings() const { return _settings; }
    bool isReadOnly() const { return _readOnly; }
    QCheckBox* checkBox(AccessControlFlag flag) const { return _boxes.at(slot(flag)); }
    // The row a tap anywhere on toggles its flag; the sub-row's label does not react.
    QWidget* row(AccessControlFlag flag) const { return _rows.at(slot(flag)); }
    // Taps the row, as a person would.
    void tapRow(AccessControlFlag flag);

private:
    static std::size_t slot(AccessControlFlag flag) { return static_cast<std::size_t>(flag); }
    void set(AccessControlFlag flag, bool on);
    void refresh();

    AccessControlSettingsModel _settings;
    bool _readOnly;
    std::function<void(const AccessControlSettingsModel&)> _onChanged;
    std::array<QCheckBox*, 7> _boxes{};
    std::array<QWidget*, 7> _rows{};
};
