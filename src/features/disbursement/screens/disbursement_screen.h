#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DisbursementController;
class ProfileController;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

struct DisbursementScreenDeps final {
    DisbursementController* disbursement = nullptr;
    // The owner's picture at the bar's right; none leaves the placeholder.
    ProfileController* profile = nullptr;
    // The configuration's vendor image address; empty without a configuration.
    std::function<QString()> vendorImageBase;
    // Whether a sign-in token is stored.
    std::function<bool()> isLoggedIn;
};

// "/disbursement": the platform's payouts to the restaurant: the pending, completed and canceled
// totals as three cards in a row that scrolls sideways, then the payouts of the report's first
// page in the server's order; a tap on one opens its payment information. The report loaded
// before shows at once and is replaced when the new one arrives.
//
// Its parts are "disbursementBody" (0: the spinner, 1: the report), "statusCard_pending",
// "statusCard_completed", "statusCard_canceled", "noHistoryAvailable", "payoutRow_N" and
// "ownerPicture".
class DisbursementScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisbursementScreen)

public:
    explicit DisbursementScreen(DisbursementScreenDeps deps, QWidget* parent = nullptr);
    ~DisbursementScreen() override;

    QStackedWidget* body() const { return _body; }
    // Opens the payment information of the payout at that position.
    void openPayout(int index);

private:
    void refresh();
    void refreshPicture();
    QString pictureAddress() const;

    DisbursementScreenDeps _d;
    QStackedWidget* _body = nullptr;
    QVBoxLayout* _reportColumn = nullptr;
    QVBoxLayout* _pictureHolder = nullptr;
    QString _shownPicture;
};
