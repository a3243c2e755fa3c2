#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "features/payment/helpers/delivery_payment_model.h"

class QFrame;
class QLabel;
class QVBoxLayout;

// The sheet in which a delivery or take-away order is paid and closed: the items and totals on
// one side, the payment entries, the note, what is paid and still missing or the change, the
// method buttons and the finalise button on the other. It draws the state and hands it every
// action; while the finalisation is being sent it cannot be closed.
class DeliveryPaymentSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryPaymentSheet)

public:
    static constexpr double sheetHeightShare = 0.95;

    explicit DeliveryPaymentSheet(std::shared_ptr<DeliveryPaymentModel> model,
                                  QWidget* parent = nullptr);
    ~DeliveryPaymentSheet() override;

    DeliveryPaymentModel& model() { return *_model; }
    bool isWide() const { return _wide; }
    // The card menu over the "C – Cartão" button.
    void openCardMenu();
    // The back arrow, a tap outside and Escape: nothing while the finalisation is being sent.
    Q_INVOKABLE void requestDismiss();
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void refreshFigures();
    QWidget* header(QWidget* parent);
    QWidget* itemsPanel(QWidget* parent);
    QWidget* itemCard(const OrderDetailsModel& line, QWidget* parent);
    QWidget* totalsBox(QWidget* parent);
    QWidget* paymentPanel(QWidget* parent);
    QWidget* entriesList(QWidget* parent);
    QWidget* entryCard(const DeliveryPaymentModel::EntryPtr& entry, QWidget* parent);
    QWidget* cardTerminalRow(const DeliveryPaymentModel::EntryPtr& entry, QWidget* parent);
    QWidget* noteField(QWidget* parent);
    QWidget* summary(QWidget* parent);
    QWidget* methodButtons(QWidget* parent);
    QWidget* methodBtn(const QString& caption, const QString& icon, const QColor& color,
                       std::function<void()> onTap, const QString& objectName, QWidget* parent);
    QWidget* finalizeButton(QWidget* parent);

    std::shared_ptr<DeliveryPaymentModel> _model;
    bool _wide = true;
    QFrame* _panel = nullptr;
    QVBoxLayout* _content = nullptr;
    // The parts that follow the amounts typed, drawn again without touching the fields.
    QVBoxLayout* _summaryHost = nullptr;
    QVBoxLayout* _finalizeHost = nullptr;
    QPointer<QWidget> _cardButton;
};

// What opening the sheet needs besides its state's neighbours: the two refusals' facts and the
// cash register's opening page.
struct DeliveryPaymentSheetDeps final {
    DeliveryPaymentDeps model;
    // The signed-in person is an employee without the cashier module.
    std::function<bool()> withoutCashierAccess;
    // Opens the cash register's opening page and completes when it closes.
    std::function<QCoro::Task<>()> openCaixaAbertura;
};

// Opens the sheet for an order when the person may take the payment and the cash register is
// open; true only when the order was finalised in it.
QCoro::Task<bool> showOrderPaymentSheetForDelivery(DeliveryPaymentSheetDeps deps, OrderModel order);
