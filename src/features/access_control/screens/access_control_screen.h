#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/access_control_settings_model.h"

class AccessControlChecklist;
class AccessControlController;
class CircularProgressWidget;
class CustomAppBarWidget;
class QPushButton;
class QVBoxLayout;

// Which sensitive actions the signed-in account's credentials may authorise for another person.
// The owner changes and saves his own; an employee only sees what the restaurant set for him.
class AccessControlScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessControlScreen)

public:
    // isOwner: every account but an employee's.
    AccessControlScreen(AccessControlController& controller, bool isOwner,
                        QWidget* parent = nullptr);
    ~AccessControlScreen() override;

    bool isLoading() const { return _loading; }
    bool isOwner() const { return _isOwner; }
    const AccessControlSettingsModel& editedSettings() const { return _edited; }
    // Null until the settings have loaded.
    AccessControlChecklist* checklist() const { return _checklist; }
    QPushButton* saveButton() const { return _saveButton; }
    void save();

private:
    QCoro::Task<> load();
    QCoro::Task<> runSave(AccessControlSettingsModel settings);
    void buildCard();
    void refreshSaveArea();

    AccessControlController& _controller;
    bool _isOwner;
    bool _loading = true;
    AccessControlSettingsModel _edited;

    QVBoxLayout* _body = nullptr;
    CircularProgressWidget* _loader = nullptr;
    AccessControlChecklist* _checklist = nullptr;
    QPushButton* _saveButton = nullptr;
    CircularProgressWidget* _saveSpinner = nullptr;
};
