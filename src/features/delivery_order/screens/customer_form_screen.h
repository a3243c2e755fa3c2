#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/delivery_order/helpers/order_customer_data.h"
#include "util/json.h"

class AddressSearchService;
class CrediarioController;
class CustomerController;
class DebounceTimer;
class PixPaymentSheet;
class PosController;
class ProfileController;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// What the customer step works with, built in the delivery entry's routes.
struct CustomerFormDeps final {
    PosController* pos = nullptr;
    ProfileController* profile = nullptr;
    CustomerController* customers = nullptr;
    CrediarioController* crediario = nullptr;
    AddressSearchService* addressSearch = nullptr;
    PixPaymentSheet* pix = nullptr;
    // The waits of the phone lookup and the address search; the program's timer when none.
    std::function<std::unique_ptr<DebounceTimer>()> timers;
};

// The delivery entry's customer step: the caller's phone looked up on the platform and in the
// customer register, the name, delivered or taken away, the address, a note and the payment
// label, handed on as one record when the operator goes on.
class CustomerFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerFormScreen)

public:
    using NextAction = std::function<void(const OrderCustomerData&)>;

    CustomerFormScreen(CustomerFormDeps deps, NextAction next, QWidget* parent = nullptr);
    ~CustomerFormScreen() override;

    bool lookingUp() const { return _lookingUp; }
    bool found() const { return _found; }
    std::optional<qint64> platformCustomerId() const { return _platformCustomerId; }
    const std::optional<CrediarioCliente>& linkedAccount() const { return _linked; }
    const QStringList& referencePoints() const { return _referencePoints; }
    QString paymentMethod() const { return _payment; }
    // The cart as the order will carry it, for the PIX code.
    double calculateTotal() const;

    // "Próximo  →".
    QCoro::Task<> onNext();
    void applyCustomer(const CrediarioCliente& account);
    void applyEndereco(const CrediarioEndereco& saved);
    void unlink();
    QCoro::Task<> showCustomerPickerSheet();
    QCoro::Task<> searchAddressSheet();
    QCoro::Task<> addNovoEndereco();
    void pullExternalCustomerData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _phoneCard();
    QWidget* _nameCard();
    QWidget* _addressCard();
    QWidget* _noteCard();
    QWidget* _paymentCard();
    QWidget* _bottomBar();
    void _refresh();
    void _refreshPhoneStatus();
    void _refreshLinked();
    void _refreshAddressExtras();
    void _refreshSuggestions();
    void _onPhoneChanged();
    QCoro::Task<> _performPhoneLookup(QString digits);
    QCoro::Task<> _saveAccount();
    void _choosePayment(const QString& key);
    QCoro::Task<> _showAddressPickerSheet(QList<CrediarioEndereco> saved);

    CustomerFormDeps _deps;
    NextAction _next;
    std::unique_ptr<DebounceTimer> _lookupTimer;
    QString _payment = QStringLiteral("dinheiro");
    QString _orderType = QStringLiteral("delivery");
    std::optional<bool> _eatIn;
    std::optional<CrediarioCliente> _linked;
    QStringList _referencePoints;
    std::optional<qint64> _platformCustomerId;
    bool _lookingUp = false;
    bool _found = false;
    std::optional<Json> _foundCustomer;
    bool _saveCustomer = true;
    bool _going = false;
    // The phone is being put in from an account, without the mask.
    bool _settingPhone = false;

    QLineEdit* _phone = nullptr;
    QLineEdit* _name = nullptr;
    QLineEdit* _address = nullptr;
    QPlainTextEdit* _note = nullptr;
    QWidget* _phoneStatus = nullptr;
    QWidget* _suggestions = nullptr;
    QWidget* _linkedCard = nullptr;
    QWidget* _eatInRow = nullptr;
    QWidget* _addressCardBox = nullptr;
    QWidget* _savedChips = nullptr;
    QWidget* _referenceChips = nullptr;
    QPushButton* _novoEndereco = nullptr;
    QCheckBox* _saveBox = nullptr;
    QList<QPushButton*> _typeChips;
    QList<QPushButton*> _eatInChips;
    QList<QPushButton*> _paymentChips;
};
