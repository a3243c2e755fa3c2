/*
 * Keeps the sign-in page's state in a few plain members, apart from the widgets that show it: the
 * tab, the link, the accounts and the selected index. Public calls change that state or start a
 * sign-in, and the private build methods run from the constructor. The accessors give out the
 * state and the live field widgets, so other code can fill in and submit the page much as a user
 * does.
 */
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "features/auth/domain/models/authorized_account_option.h"

// These types appear here only as pointers or references, so naming them is enough. The account
// type is used by value and needs its header.
class AuthController;
class CircularProgressWidget;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFieldWidget;
class QCheckBox;
class QLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "/sign-in": the e-mail form on a PC of no restaurant, or, on a PC linked to one, the pick of
// that restaurant's account with its password. The screen checks what was typed and starts the
// controller's sign-in, whose state it shows; the sign-in itself, to the dashboard, is the
// controller's.
class SignInScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInScreen)

public:
    static constexpr int logoWidth = 250;
    static constexpr int maximumContentWidth = 1170;
    // Both minimums are inclusive and count characters after outer spaces are cut.
    static constexpr int ownerMinimumPassword = 6;
    static constexpr int employeeMinimumPassword = 3;
    static inline const QString unlinkText = QStringLiteral("Desvincular restaurante");
    static inline const QString pickAccountLine =
        QStringLiteral("Selecione a conta e digite a senha");
    static inline const QString noAccountMessage = QStringLiteral("Selecione uma conta");

    // The controller is kept by reference and must outlive the screen.
    explicit SignInScreen(AuthController& auth, QWidget* parent = nullptr);
    ~SignInScreen() override;

    // The presence of the id alone decides the face; its value does not matter here.
    bool showsSimplifiedForm() const { return _linkedId.has_value(); }
    bool employeeTab() const { return _employeeTab; }
    void selectTab(bool employee);
    bool accountsLoading() const { return _accountsLoading; }
    // A reference to the live list, which changes when accounts arrive or the link is dropped.
    // Copy it to keep it.
    const QList<AuthorizedAccountOption>& accounts() const { return _accounts; }
    std::optional<AuthorizedAccountOption> selectedAccount() const;
    void selectAccount(int index);
    QString linkedName() const { return _linkedName; }

    void signIn();
    void signInByAccount();
    void unlink();

    CustomTextFieldWidget* emailField() const { return _email; }
    CustomTextFieldWidget* passwordField() const { return _password; }
    CustomTextFieldWidget* accountPasswordField() const { return _accountPassword; }
    // Null while accounts load, when there are none, and after unlinking. Each rebuild makes a new
    // widget, so ask again rather than keep the pointer.
    CustomDropdownWidget* accountPicker() const { return _picker; }

private:
    // Lets the coroutine reach the private controller reference and accountsArrived.
    friend struct SignInScreenFlows;

    QWidget* buildFullForm();
    QLayout* buildTabs(QWidget* form);
    QWidget* buildCredentialsCard(QWidget* form);
    QLayout* buildRememberRow(QWidget* form);
    QWidget* buildRegistrationLink(QWidget* form);
    QWidget* buildSimplifiedForm();
    QWidget* buildLogo(QWidget* parent);
    void loadAccounts();
    void accountsArrived(const std::optional<QList<AuthorizedAccountOption>>& accounts);
    void rebuildPicker();
    void forgetLink();
    void refresh();

    AuthController& _auth;
    bool _employeeTab = false;
    std::optional<qint64> _linkedId;
    QString _linkedName;
    bool _accountsLoading = false;
    QList<AuthorizedAccountOption> _accounts;
    // An index into _accounts, so it has to be set anew or reset whenever that list changes.
    std::optional<int> _selected;

    QStackedWidget* _faces = nullptr;
    QWidget* _fullForm = nullptr;
    QWidget* _simplifiedForm = nullptr;
    QPushButton* _ownerTab = nullptr;
    QPushButton* _employeeTabButton = nullptr;
    CustomTextFieldWidget* _email = nullptr;
    CustomTextFieldWidget* _password = nullptr;
    QCheckBox* _rememberMe = nullptr;
    QPushButton* _forgotPassword = nullptr;
    CircularProgressWidget* _signInProgress = nullptr;
    CustomButtonWidget* _signInButton = nullptr;
    QWidget* _registrationGap = nullptr;
    QPushButton* _registration = nullptr;

    QLabel* _restaurantTitle = nullptr;
    QVBoxLayout* _pickerSlot = nullptr;
    CircularProgressWidget* _accountsProgress = nullptr;
    // The one widget here that comes and goes; the others are created in the constructor and stay.
    CustomDropdownWidget* _picker = nullptr;
    CustomTextFieldWidget* _accountPassword = nullptr;
    CircularProgressWidget* _accountSignInProgress = nullptr;
    CustomButtonWidget* _accountSignInButton = nullptr;
};
