#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/verified_account.h"
#include "features/auth/domain/models/authorized_account_option.h"

class AccessControlController;
class CircularProgressWidget;
class CustomDropdownWidget;
class CustomTextFieldWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Another account authorises one sensitive action on the spot: the accounts that may are listed,
// the chosen one's password is checked by the back end, and the dialog closes with the account it
// accepted, or with nothing after "Cancelar". A tap outside never closes it; the password lives
// only in its field and goes when the dialog goes.
class AuthorizationDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthorizationDialog)

public:
    static constexpr int dialogWidth = 420;

    AuthorizationDialog(AccessControlController& controller, QString actionKey,
                        QWidget* parent = nullptr);
    ~AuthorizationDialog() override;

    // Opens the dialog through the navigator and completes with the account it closes with. The
    // controller lives for the process.
    static QCoro::Task<std::optional<VerifiedAccount>> show(AccessControlController* controller,
                                                            QString actionKey);

    bool isLoading() const { return _loading; }
    bool isSubmitting() const { return _submitting; }
    const QList<AuthorizedAccountOption>& accounts() const { return _accounts; }
    std::optional<AuthorizedAccountOption> selected() const;
    QString errorText() const { return _error; }
    void selectAccount(int index);
    void submit();

    // " (Dono)" after the owner's name.
    static QString entryText(const AuthorizedAccountOption& account);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<> loadAccounts();
    QCoro::Task<> verify(AuthorizedAccountOption account, QString password);
    void buildAccountsArea();
    void refresh();
    void closeWith(const std::optional<VerifiedAccount>& account);

    AccessControlController& _controller;
    QString _actionKey;
    bool _loading = true;
    bool _submitting = false;
    QString _error;
    QList<AuthorizedAccountOption> _accounts;
    int _selected = -1;

    QVBoxLayout* _column = nullptr;
    CircularProgressWidget* _loader = nullptr;
    QLabel* _noAccounts = nullptr;
    QWidget* _accountsArea = nullptr;
    CustomDropdownWidget* _dropdown = nullptr;
    CustomTextFieldWidget* _password = nullptr;
    QLabel* _errorLabel = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _authorize = nullptr;
    CircularProgressWidget* _authorizeSpinner = nullptr;
};
