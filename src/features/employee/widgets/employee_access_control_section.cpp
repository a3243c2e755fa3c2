/*
 * Loads one employee's access-control flags, lets them be edited in a checklist and saves them
 * with a button of its own. The constructor shows a loader and starts the load, which then puts
 * the checklist and the save button in its place. Edits collect in _edited, and saving sends a
 * copy of that. Both requests are coroutines that may outlast the widget, so each checks that it
 * still exists before touching it again.
 */
#include "features/employee/widgets/employee_access_control_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/widgets/access_control_checklist.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

EmployeeAccessControlSection::EmployeeAccessControlSection(AccessControlController& accessControl,
                                                           qint64 employeeId, QWidget* parent)
    : QWidget(parent), _accessControl(accessControl), _employeeId(employeeId) {
    setObjectName(QStringLiteral("employeeAccessControlSection"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(14, 12, 14, 12);
    _column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Controle de Acesso"), this);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(15));
    _column->addWidget(title);
    auto* note = new QLabel(QStringLiteral("Quais ações restritas as credenciais desse funcionário "
                                           "podem autorizar pra outra pessoa."),
                            this);
    note->setProperty("themeRole", QStringLiteral("hint"));
    note->setFont(robotoRegular(12));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    _column->addWidget(note);
    _loader = new CircularProgressWidget(this);
    _loader->setObjectName(QStringLiteral("employeeAccessControlLoader"));
    _column->addWidget(_loader, 0, Qt::AlignCenter);
    // Must come last: a QCoro task runs at once up to its first suspension, and load() uses the
    // column and the loader.
    runDetached(load(), QStringLiteral("employee access control load"));
}

EmployeeAccessControlSection::~EmployeeAccessControlSection() = default;

QCoro::Task<> EmployeeAccessControlSection::load() {
    // Taken before the wait, as it turns null when the widget is destroyed. After the wait no
    // member may be used until it has been checked.
    QPointer<EmployeeAccessControlSection> self(this);
    const std::optional<AccessControlSettingsModel> answer =
        co_await _accessControl.employeeSettings(_employeeId);
    if (!self) co_return;
    // A failed load starts from every flag off.
    _loaded = answer.value_or(AccessControlSettingsModel());
    // Starts equal to the loaded settings, so saving without a change sends those back.
    _edited = _loaded;
    _loading = false;
    delete _loader;
    _loader = nullptr;
    // Each callback brings a full set of settings, which replaces _edited as a whole.
    _checklist = new AccessControlChecklist(
        _loaded, false, [this](const AccessControlSettingsModel& s) { _edited = s; }, this);
    _column->addWidget(_checklist);
    _save = new QPushButton(this);
    _save->setObjectName(QStringLiteral("employeeAccessControlSave"));
    _save->setProperty("themeRole", QStringLiteral("outlinedButton"));
    _save->setFont(robotoMedium(14));
    _save->setFixedHeight(42);
    _save->setCursor(Qt::PointingHandCursor);
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    // The layout sits inside the button, placing the spinner at its left edge while the button
    // draws its own text.
    auto* inside = new QHBoxLayout(_save);
    inside->setContentsMargins(16, 0, 0, 0);
    _saveSpinner = new CircularProgressWidget(_save);
    _saveSpinner->setObjectName(QStringLiteral("employeeAccessControlSaveSpinner"));
    _saveSpinner->setFixedSize(16, 16);
    inside->addWidget(_saveSpinner);
    inside->addStretch(1);
    _column->addWidget(_save);
    refresh();
}

// The flag is set before the task starts, so a second call during a save returns here and one
// request runs at a time.
void EmployeeAccessControlSection::save() {
    if (_loading || _saving) return;
    _saving = true;
    refresh();
    runDetached(runSave(_edited), QStringLiteral("employee access control save"));
}

// The settings are taken by value, so edits made during the save do not alter what is sent; they
// stay in _edited for the next one.
QCoro::Task<> EmployeeAccessControlSection::runSave(AccessControlSettingsModel settings) {
    QPointer<EmployeeAccessControlSection> self(this);
    const bool saved = co_await _accessControl.saveEmployeeSettings(_employeeId, settings);
    if (!self) co_return;
    // Cleared on success and failure alike, so the button can be used again for another try.
    _saving = false;
    refresh();
    if (saved)
        showCustomSnackBar(QStringLiteral("Controle de Acesso salvo."), false);
    else
        showCustomSnackBar(QStringLiteral("Não foi possível salvar. Tente de novo."), true);
}

// Does nothing until load() has made the button. After that the text, the enabled state and the
// spinner all follow _saving, so call this whenever that flag changes.
void EmployeeAccessControlSection::refresh() {
    if (!_save) return;
    _save->setText(_saving ? QStringLiteral("Salvando...")
                           : MaterialIcons::save + QStringLiteral("  Salvar Controle de Acesso"));
    _save->setEnabled(!_saving);
    _saveSpinner->setVisible(_saving);
}
