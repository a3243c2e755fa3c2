#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/customer_register/screens/add_customer_screen_deps.h"

class AddressSuggestionField;
class CustomButtonWidget;
class CustomerPhotoWidget;
class CustomTextFieldWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The form that adds a customer to the register or edits one: photo, name, e-mail, phone (looked
// up among the platform's accounts while a new customer's is typed), credit limit, an address with
// its nickname and reference points and, for a stored customer, the way into its delivery
// addresses. It saves through the credit controller and closes once the customer is stored.
class AddCustomerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddCustomerScreen)

public:
    // cliente: the customer to edit; none adds one.
    AddCustomerScreen(AddCustomerScreenDeps deps, std::optional<CrediarioCliente> cliente,
                      QWidget* parent = nullptr);
    ~AddCustomerScreen() override;

    bool isEdit() const { return _cliente.has_value(); }
    bool lookingUp() const { return _lookingUp; }
    bool found() const { return _found; }
    const QStringList& referencePoints() const { return _referencePoints; }
    const QString& pickedPhoto() const { return _photo; }
    CustomTextFieldWidget* nameField() const { return _name; }
    CustomTextFieldWidget* emailField() const { return _email; }
    CustomTextFieldWidget* phoneField() const { return _phone; }
    CustomTextFieldWidget* limitField() const { return _limit; }
    CustomTextFieldWidget* nicknameField() const { return _nickname; }
    CustomTextFieldWidget* referenceField() const { return _reference; }
    AddressSuggestionField* addressField() const { return _address; }

    QCoro::Task<> save();
    void chooseNickname(const QString& chip);
    void addReferencePoint();
    void removeReferencePoint(int index);

private:
    QWidget* buildPhoto(QWidget* body);
    void buildIdentity(QWidget* body, QVBoxLayout* column);
    void buildAddress(QWidget* body, QVBoxLayout* column);
    void buildReferencePoints(QWidget* body, QVBoxLayout* column);
    void buildDeliveryAddresses(QWidget* body, QVBoxLayout* column);
    QWidget* buildBottomBar();
    void fillFromCliente();
    void refreshBottomBar();
    void refreshPhoneStatus();
    void refreshNicknameChips();
    void refreshReferenceChips();
    void onTelefoneChanged();
    QCoro::Task<> performLookup(QString digits);
    QCoro::Task<> pickImage();
    void openDeliveryAddresses();

    AddCustomerScreenDeps _deps;
    std::optional<CrediarioCliente> _cliente;
    std::unique_ptr<DebounceTimer> _lookupTimer;
    QStringList _referencePoints;
    QString _photo;
    bool _lookingUp = false;
    bool _found = false;

    CustomerPhotoWidget* _photoView = nullptr;
    CustomTextFieldWidget* _name = nullptr;
    CustomTextFieldWidget* _email = nullptr;
    CustomTextFieldWidget* _phone = nullptr;
    CustomTextFieldWidget* _limit = nullptr;
    CustomTextFieldWidget* _nickname = nullptr;
    CustomTextFieldWidget* _reference = nullptr;
    AddressSuggestionField* _address = nullptr;
    QWidget* _phoneStatus = nullptr;
    QList<QPushButton*> _nicknameChips;
    QWidget* _referenceChips = nullptr;
    QWidget* _saveHolder = nullptr;
    CustomButtonWidget* _saveButton = nullptr;
    QWidget* _saveSpinner = nullptr;
};
