#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/ifood_cancellation_reason.h"
#include "features/order/widgets/cancellation_dialog_parts.h"

class CancellationReasonRowWidget;
class OrderController;

// The cancellation of an order that came from iFood: iFood's own reasons, and the cancellation
// sent to iFood through the back end, which records it; this client sends no status change.
class IfoodCancellationDialogue final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IfoodCancellationDialogue)

public:
    using Reason = IfoodCancellationReason;

    // The reasons are fetched once, as the dialog opens.
    IfoodCancellationDialogue(qint64 orderId, OrderController* orders, QWidget* parent = nullptr);
    ~IfoodCancellationDialogue() override;

    bool isLoading() const { return _loading; }
    bool isSending() const { return _sending; }
    const std::optional<QString>& error() const { return _error; }
    const QList<Reason>& reasons() const { return _reasons; }
    const std::optional<QString>& chosenCode() const { return _chosenCode; }
    const CancellationDialogParts& parts() const { return _parts; }
    QList<CancellationReasonRowWidget*> rows() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> carregarMotivos(QPointer<IfoodCancellationDialogue> self);
    static QCoro::Task<> enviar(QPointer<IfoodCancellationDialogue> self);
    void startSending();
    void choose(const std::optional<QString>& code);
    void refresh();
    void rebuildRows();
    void closeDialog();

    qint64 _orderId;
    QPointer<OrderController> _orders;
    CancellationDialogParts _parts;
    bool _loading = true;
    bool _sending = false;
    std::optional<QString> _error;
    QList<Reason> _reasons;
    std::optional<QString> _chosenCode;
};
