#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/pos/helpers/table_payment_model.h"
#include "features/table/controllers/table_payment_sheet_opener.h"

class PaymentMethodController;
class QFrame;
class QLabel;
class QVBoxLayout;

// The sheet in which a table's bill is paid: the items and totals with the fee switches, the
// payments already booked, the entries being typed, what is paid and still due, the method tiles
// and the cashier's or the waiter's buttons. It draws the model and hands it every action.
class TablePaymentSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablePaymentSheet)

public:
    // The body is narrow below this width: the items pane goes and the totals stand on top.
    static constexpr int wideBodyWidth = 520;
    static constexpr double sheetHeightShare = 0.95;

    TablePaymentSheet(std::shared_ptr<TablePaymentModel> model, PaymentMethodController* methods,
                      QWidget* parent = nullptr);
    ~TablePaymentSheet() override;

    TablePaymentModel& model() { return *_model; }
    bool isWide() const { return _wide; }
    void openCardMenu();
    QCoro::Task<> editEntryNote(TablePaymentModel::EntryPtr entry);
    QCoro::Task<> showOtherMethods(QList<PaymentMethodModel> methods,
                                   std::optional<double> amountHint);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void refreshFigures();
    QWidget* header(QWidget* parent);
    QWidget* itemsPane(QWidget* parent);
    QWidget* itemCard(const TableOrderItem& item, QWidget* parent);
    QWidget* totalsBox(QWidget* parent);
    void feeRows(QVBoxLayout* into, QWidget* parent);
    QWidget* paymentPane(QWidget* parent);
    QWidget* partialHistory(QWidget* parent);
    QWidget* historyRow(const PartialPayment& payment, QWidget* parent);
    QWidget* entriesList(QWidget* parent);
    QWidget* entryCard(const TablePaymentModel::EntryPtr& entry, QWidget* parent);
    void entryCardExtras(const TablePaymentModel::EntryPtr& entry, QVBoxLayout* card,
                         QWidget* parent);
    QWidget* paidBox(QWidget* parent);
    QWidget* methodTiles(QWidget* parent);
    QWidget* waiterBanner(QWidget* parent);
    QWidget* footButtons(QWidget* parent);
    QWidget* methodTile(const QString& caption, const QString& icon, const QColor& color,
                        std::function<void()> onTap, bool large, std::optional<double> amount,
                        QWidget* parent);

    std::shared_ptr<TablePaymentModel> _model;
    QPointer<PaymentMethodController> _methods;
    bool _wide = true;
    QFrame* _panel = nullptr;
    QVBoxLayout* _content = nullptr;
    // The parts that follow the amounts typed, drawn again without touching the entries.
    QVBoxLayout* _totalsHost = nullptr;
    QVBoxLayout* _paidHost = nullptr;
    QVBoxLayout* _tilesHost = nullptr;
    QVBoxLayout* _footHost = nullptr;
    QPointer<QWidget> _cardTile;
};

// What the sheet as the floor opens it works with: the model's neighbours, the methods for the
// card menu and what the fiscal check before a closing reads. The order-taking routes build it.
struct TablePaymentSheetDeps final {
    TablePaymentDeps model;
    PaymentMethodController* methods = nullptr;
    FiscalClosingGateDeps fiscal;
};

// The sheet opened the way the floor opens it: the dialogs of the sheet as its prompts, and after
// a closing the floor's steps (free, close, toast, print).
QCoro::Task<> showTablePaymentSheet(TablePaymentSheetDeps deps, qint64 orderId,
                                    RestaurantTableModel table, TablePaymentSheetHost host);
