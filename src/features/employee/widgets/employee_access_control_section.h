/*
 * Declares a form section that works on one employee's access-control settings through a
 * controller it only refers to. Two settings models sit side by side, one loaded and one edited,
 * and two flags tell callers whether a load or a save is under way. The loading flag starts true,
 * matching a checklist pointer that starts null.
 */
#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/access_control_settings_model.h"

class AccessControlChecklist;
class AccessControlController;
class CircularProgressWidget;
class QPushButton;
class QVBoxLayout;

// One employee's access-control settings inside the employee form. It loads them when built and
// saves them with its own button, apart from the employee's save.
class EmployeeAccessControlSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmployeeAccessControlSection)

public:
    EmployeeAccessControlSection(AccessControlController& accessControl, qint64 employeeId,
                                 QWidget* parent = nullptr);
    ~EmployeeAccessControlSection() override;

    qint64 employeeId() const { return _employeeId; }
    bool isLoading() const { return _loading; }
    bool isSaving() const { return _saving; }
    const AccessControlSettingsModel& editedSettings() const { return _edited; }
    // Null while loading.
    AccessControlChecklist* checklist() const { return _checklist; }
    QPushButton* saveButton() const { return _save; }
    void save();

private:
    QCoro::Task<> load();
    // The settings come by value, so the coroutine's frame owns them and edits made while it is
    // suspended do not change its copy.
    QCoro::Task<> runSave(AccessControlSettingsModel settings);
    void refresh();

    // A plain reference: the controller must outlive this widget.
    AccessControlController& _accessControl;
    qint64 _employeeId;
    bool _loading = true;
    bool _saving = false;
    AccessControlSettingsModel _loaded;
    AccessControlSettingsModel _edited;
    QVBoxLayout* _column = nullptr;
    CircularProgressWidget* _loader = nullptr;
    AccessControlChecklist* _checklist = nullptr;
    QPushButton* _save = nullptr;
    CircularProgressWidget* _saveSpinner = nullptr;
};
