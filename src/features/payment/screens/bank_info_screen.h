#pragma once

#include <QWidget>

class PaymentController;
class ProfileController;
class QStackedWidget;
class QVBoxLayout;

struct BankInfoScreenDeps final {
    PaymentController* payment = nullptr;
    // Null: the screen waits with its spinner.
    ProfileController* profile = nullptr;
};

// "/bank-info": the bank account the restaurant keeps with the platform, read from the profile
// and rebuilt whenever the profile changes: the spinner while none is loaded, the empty state with
// "add_bank" while the profile has no bank name, else the four rows and "edit". Both buttons open
// the editing sheet.
//
// Its parts are "bankInfoBody" (0: the spinner, 1: the page), "bankInfoEmpty", "bankInfoRows",
// "bankInfoRow_0" to "bankInfoRow_3", "addBankButton" and "editBankButton".
class BankInfoScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankInfoScreen)

public:
    explicit BankInfoScreen(BankInfoScreenDeps deps, QWidget* parent = nullptr);
    ~BankInfoScreen() override;

    QStackedWidget* body() const { return _body; }

    // Opens the sheet: empty for "add_bank", with the profile's four values for "edit".
    void openSheet(bool withCurrentValues);

private:
    void refresh();
    QWidget* buildEmpty(QWidget* parent);
    QWidget* buildRows(QWidget* parent);

    BankInfoScreenDeps _d;
    QStackedWidget* _body = nullptr;
    QVBoxLayout* _pageColumn = nullptr;
};
