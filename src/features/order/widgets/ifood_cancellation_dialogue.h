#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/cancellation_dialog_parts.h"

class ApiClient;
struct Response;
class CancellationReasonRowWidget;
class OrderController;

// The cancellation of an order that came from iFood: iFood's own reasons, and the cancellation
// sent to iFood through the back end, which records it; this client sends no status change.
class IfoodCancellationDialogue final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IfoodCancellationDialogue)

public:
    // One of iFood's reasons as the dialog uses it.
    struct Reason {
        // The reason's code, sent when it is chosen; none when the answer gave no text.
        std::optional<QString> code;
        // Shown as given; "-" when the reason has none.
        QString description;
        bool operator==(const Reason&) const = default;
    };

    IfoodCancellationDialogue(qint64 orderId, ApiClient* api, OrderController* orders,
                              QWidget* parent = nullptr);
    ~IfoodCancellationDialogue() override;

    bool isLoading() const { return _loading; }
    bool isSending() const { return _sending; }
    const std::optional<QString>& error() const { return _error; }
    const QList<Reason>& reasons() const { return _reasons; }
    const std::optional<QString>& chosenCode() const { return _chosenCode; }
    const CancellationDialogParts& parts() const { return _parts; }
    QList<CancellationReasonRowWidget*> rows() const;

    // The reasons of an answer: a 200 whose body is an object holding a list under "data";
    // none for any other answer.
    static std::optional<QList<Reason>> reasonsOf(const Response& answer);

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
    QPointer<ApiClient> _api;
    QPointer<OrderController> _orders;
    CancellationDialogParts _parts;
    bool _loading = true;
    bool _sending = false;
    std::optional<QString> _error;
    QList<Reason> _reasons;
    std::optional<QString> _chosenCode;
};
