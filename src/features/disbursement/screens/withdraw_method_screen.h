#pragma once

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

#include "features/disbursement/domain/models/disbursement_method_model.h"

class DisbursementController;
class PaymentController;
class PayoutMethodCheck;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SavedMethodCardWidget;

struct WithdrawMethodScreenDeps final {
    DisbursementController* disbursement = nullptr;
    // Null: the kinds are not asked for ahead of the add screen.
    PaymentController* payment = nullptr;
    // The screen's own payout-method check; null runs none.
    std::shared_ptr<PayoutMethodCheck> check;
};

// "/withdraw-method": the saved payout methods, one card each in the server's order, made the
// default or deleted from there; the floating plus opens the add screen. On opening it asks the
// wallet for the method kinds and runs the payout-method check, whose dialog it lets show only
// when it was not opened from the dashboard's own dialog.
//
// Its parts are "withdrawMethodBody" (0: the spinner, 1: "no_method_found", 2: the list),
// "savedMethodCard_N" and "addMethodButton".
class WithdrawMethodScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WithdrawMethodScreen)

public:
    WithdrawMethodScreen(WithdrawMethodScreenDeps deps, bool isFromDashboard,
                         QWidget* parent = nullptr);
    ~WithdrawMethodScreen() override;

    bool isFromDashboard() const { return _isFromDashboard; }
    QStackedWidget* body() const { return _body; }
    // The cards made so far: a long list is made a window's worth per turn of the event loop.
    const QList<SavedMethodCardWidget*>& cards() const { return _cards; }
    QToolButton* addButton() const { return _add; }

    void makeDefault(int index);
    void confirmDelete(qint64 id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildCards(const QList<Methods>& methods);
    void addCards(int generation);

    WithdrawMethodScreenDeps _d;
    bool _isFromDashboard;
    QStackedWidget* _body = nullptr;
    QVBoxLayout* _listColumn = nullptr;
    QList<SavedMethodCardWidget*> _cards;
    std::optional<QList<Methods>> _built;
    int _cardGeneration = 0;
    QToolButton* _add = nullptr;
};
