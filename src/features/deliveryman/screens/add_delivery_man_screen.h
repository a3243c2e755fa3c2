#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/models/delivery_man_model.h"
#include "features/deliveryman/screens/delivery_man_screen_deps.h"

class CustomButtonWidget;
class SaveBarWidget;
class CustomDropdownWidget;
class CustomImageWidget;
class CustomTextFieldWidget;
class DeliveryManController;
class IdentityImageStripWidget;
class QLabel;
class QVBoxLayout;

// The form that adds a courier or changes one: photo, names, e-mail, phone after its dialling
// code, password (asked on every save), identity document type, number and pictures. The
// picked files and the identity type are the controller's; the typed texts stay in the form.
class AddDeliveryManScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddDeliveryManScreen)

public:
    // deliveryMan: the courier to edit; none adds a new one.
    AddDeliveryManScreen(DeliveryManScreenDeps deps, std::optional<DeliveryManModel> deliveryMan,
                         QWidget* parent = nullptr);
    ~AddDeliveryManScreen() override;

    bool isUpdate() const { return _isUpdate; }
    const QString& dialCode() const { return _dialCode; }
    CustomTextFieldWidget* field(const QString& name) const;
    CustomDropdownWidget* identityTypePicker() const { return _identityType; }
    IdentityImageStripWidget* pickedIdentityStrip() const { return _picked; }
    CustomButtonWidget* saveButton() const { return _saveButton; }
    // The stored phone has been split into its dialling code and the rest.
    bool phoneReady() const { return _phoneReady; }
    void save();

private:
    QWidget* buildPhoto(QWidget* body);
    void buildFields(QWidget* body, QVBoxLayout* column);
    void buildIdentity(QWidget* body, QVBoxLayout* column);
    QWidget* buildBottomBar();
    void fillFromRecord();
    QCoro::Task<> splitStoredPhone();
    QCoro::Task<> runSave();
    void refresh();

    DeliveryManController& _controller;
    bool _isUpdate;
    DeliveryManModel _man;
    QString _dialCode;
    bool _phoneReady = false;
    bool _checking = false;

    CustomImageWidget* _storedPhoto = nullptr;
    QLabel* _pickedPhoto = nullptr;
    CustomTextFieldWidget* _firstName = nullptr;
    CustomTextFieldWidget* _lastName = nullptr;
    CustomTextFieldWidget* _email = nullptr;
    CustomTextFieldWidget* _phone = nullptr;
    CustomTextFieldWidget* _password = nullptr;
    CustomTextFieldWidget* _identityNumber = nullptr;
    CustomDropdownWidget* _identityType = nullptr;
    IdentityImageStripWidget* _picked = nullptr;
    CustomButtonWidget* _saveButton = nullptr;
    SaveBarWidget* _saveBar = nullptr;
};
