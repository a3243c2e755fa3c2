#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/employee/domain/models/employee_model.h"
#include "features/employee/screens/employee_screen_deps.h"

class AccessControlController;
class CustomButtonWidget;
class SaveBarWidget;
class CustomImageWidget;
class CustomTextFormFieldWidget;
class EmployeeAccessControlSection;
class EmployeeController;
class QLabel;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The form in which an employee is added or edited: photo, names, e-mail, phone, password, role,
// commission and, for a stored employee whose role grants "access_control", that employee's
// access-control settings, which save on their own.
class AddEmployeeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddEmployeeScreen)

public:
    // employee: the one to edit; none adds a new one. The dependencies' employee controller must
    // be there.
    AddEmployeeScreen(EmployeeScreenDeps deps, std::optional<EmployeeModel> employee,
                      QWidget* parent = nullptr);
    ~AddEmployeeScreen() override;

    bool isUpdate() const { return _isUpdate; }
    CustomTextFormFieldWidget* field(const QString& name) const;
    EmployeeAccessControlSection* accessControlSection() const { return _section; }
    QPushButton* commissionButton(const QString& type) const;
    QWidget* rolePicker() const { return _rolePicker; }
    void save();

private:
    QWidget* buildPhoto(QWidget* body);
    void buildIdentityFields(QWidget* body, QVBoxLayout* column);
    void buildCommission(QWidget* body, QVBoxLayout* column);
    QPushButton* commissionTypeButton(const QString& text, const QString& type, const char* name,
                                      QWidget* body);
    QWidget* buildBottomBar();
    void fillFromRecord(const std::optional<EmployeeModel>& employee);
    void refresh();
    void rebuildRolePicker();
    void refreshAccessControlSection();
    void refreshPhoto();

    EmployeeController& _controller;
    AccessControlController* _accessControl;
    bool _isUpdate;
    EmployeeModel _employee;

    CustomImageWidget* _storedPhoto = nullptr;
    QLabel* _pickedPhoto = nullptr;
    CustomTextFormFieldWidget* _firstName = nullptr;
    CustomTextFormFieldWidget* _lastName = nullptr;
    CustomTextFormFieldWidget* _email = nullptr;
    CustomTextFormFieldWidget* _phone = nullptr;
    CustomTextFormFieldWidget* _password = nullptr;
    CustomTextFormFieldWidget* _percentageValue = nullptr;
    CustomTextFormFieldWidget* _fixedValue = nullptr;
    QVBoxLayout* _roleHolder = nullptr;
    QWidget* _rolePicker = nullptr;
    // What the picker was built from, so a notification that changed neither keeps it.
    QString _roleSignature;
    QVBoxLayout* _sectionHolder = nullptr;
    EmployeeAccessControlSection* _section = nullptr;
    QPushButton* _percentage = nullptr;
    QPushButton* _fixed = nullptr;
    CustomButtonWidget* _saveButton = nullptr;
    SaveBarWidget* _saveBar = nullptr;
};
