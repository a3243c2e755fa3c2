#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/payment/helpers/delivery_payment_rules.h"

class CardTerminalCharge;
class OrderController;
class OrderPrinting;
class PixPaymentSheet;
class SaleFinishing;

// One payment entry of the delivery payment sheet: its kind and the amount typed for it.
struct DeliveryPayEntry final {
    // What became of the card terminal's charge of the entry.
    enum class Charge { none, approved, declined };

    DeliveryPayKind kind;
    // The amount as the field holds it, in the Brazilian form.
    QString amountText;
    // Sent to the terminal's pre-sale queue; never goes back.
    bool queued = false;
    // Its pre-sale request is on its way: one press, one pre-sale.
    bool queueing = false;
    Charge charge = Charge::none;

    double amount() const { return DeliveryPaymentRules::readAmount(amountText); }
    // A credit or debit entry: the card terminal charges it.
    bool isCard() const;
    // A charge that was not approved, not queued since: the order cannot close on it.
    bool unpaid() const { return charge == Charge::declined && !queued; }
};

// What the sheet's state works with; everything but the order controller may be absent.
struct DeliveryPaymentDeps final {
    OrderController* orders = nullptr;
    CardTerminalCharge* terminal = nullptr;
    PixPaymentSheet* pix = nullptr;
    // The print at the end of the sale.
    SaleFinishing* saleFinishing = nullptr;
    // Its fiscal guard holds the print back while a product lacks its NCM code.
    OrderPrinting* printing = nullptr;
    std::function<bool()> cashRegisterOpen;
};

// What the state asks the person and how it closes the sheet (dialogs, or fakes in tests).
struct DeliveryPaymentPrompts final {
    // The "Finalizar pedido?" dialog with its text: true for "Finalizar".
    std::function<QCoro::Task<bool>(QString text)> confirmFinalize;
    // Closes the sheet; true once the order was finalised.
    std::function<void(bool finalized)> closeSheet;
};

struct DeliveryPaymentOptions final {
    // A second look for the item lines when the first brought none.
    int reloadDelayMs = 400;
};

// The state of one delivery payment sheet and what it does: the entries and their sums, the card
// charges and pre-sales, and the finalisation. It lives as long as the flows it starts, so it is
// held by a shared pointer; after detach() nothing that answers late touches the sheet.
class DeliveryPaymentModel final : public QObject,
                                   public std::enable_shared_from_this<DeliveryPaymentModel> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryPaymentModel)

public:
    using EntryPtr = std::shared_ptr<DeliveryPayEntry>;

    DeliveryPaymentModel(OrderModel order, DeliveryPaymentDeps deps, DeliveryPaymentPrompts prompts,
                         DeliveryPaymentOptions options = {});
    ~DeliveryPaymentModel() override;

    // Starts loading the item lines, then fills the entry the order's payment kind tells.
    void start();
    // The sheet is gone.
    void detach();
    bool shown() const { return _shown; }
    void setCloseSheet(std::function<void(bool)> close) { _prompts.closeSheet = std::move(close); }

    const OrderModel& order() const { return _order; }
    qint64 orderId() const { return _order.id.value_or(0); }
    const QList<EntryPtr>& entries() const { return _entries; }
    const QList<OrderDetailsModel>& items() const { return _items; }
    bool loading() const { return _loading; }
    bool submitting() const { return _submitting; }
    const QString& note() const { return _note; }
    void setNote(const QString& note) { _note = note; }

    double total() const;
    double totalPaid() const;
    double remaining() const;
    double change() const;
    bool hasUnpaidCard() const;
    // The finalise button is active.
    bool canFinalize() const;

    // Adds an entry starting at what is missing (or the whole total when nothing is); a "Pix"
    // entry opens the PIX code for that amount once the sheet has been drawn.
    EntryPtr addEntry(const DeliveryPayKind& kind);
    // A choice of the card menu: the entry, and with the terminal on, its charge at once.
    void chooseCard(const DeliveryPayKind& kind);
    void removeEntry(const EntryPtr& entry);
    void setEntryText(const EntryPtr& entry, const QString& text);

    QCoro::Task<> loadDetails();
    QCoro::Task<> passarNaMaquininha(EntryPtr entry);
    QCoro::Task<> enviarParaFila(EntryPtr entry);
    QCoro::Task<> finalize();

Q_SIGNALS:
    // Anything changed: the sheet is drawn again.
    void changed();
    // Only an amount typed changed: the figures are drawn again, the fields stay as they are.
    void amountsChanged();

private:
    QCoro::Task<QList<OrderDetailsModel>> fetchLines();
    QList<DeliveryPayLine> lines() const;
    bool refuseBeforeFinalizing() const;
    void finished();

    OrderModel _order;
    DeliveryPaymentDeps _deps;
    DeliveryPaymentPrompts _prompts;
    DeliveryPaymentOptions _options;
    bool _shown = true;
    QList<EntryPtr> _entries;
    QList<OrderDetailsModel> _items;
    QString _note;
    bool _loading = true;
    bool _submitting = false;
    bool _asking = false;
};
