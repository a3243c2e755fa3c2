/*
 * Lets the user pick one of the reasons fetched for an iFood order and sends the cancellation with
 * that reason's code. The constructor builds the parts, shows progress and starts the fetch;
 * startSending() checks the choice and starts the request. Both coroutines hold the dialog through
 * a QPointer, change its fields and then call refresh(), which derives the visible face from
 * _loading, _error and _reasons. The choice alone bypasses refresh(): choose() updates the rows in
 * place.
 */
#include "features/order/widgets/ifood_cancellation_dialogue.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/cancellation_reason_row_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

namespace {

const QString ifoodReasonsFailedText =
    QStringLiteral("Não foi possível buscar os motivos do iFood.");
const QString ifoodCancelFailedText =
    QStringLiteral("Não foi possível cancelar no iFood. Tente de novo.");

}  // namespace

IfoodCancellationDialogue::IfoodCancellationDialogue(qint64 orderId, OrderController* orders,
                                                     QWidget* parent)
    : QWidget(parent), _orderId(orderId), _orders(orders) {
    _parts = CancellationDialogParts::build(
        this, "ifoodCancellationDialogue", QStringLiteral("Por que cancelar este pedido do iFood?"),
        [this] { closeDialog(); }, [this] { startSending(); });
    // Must come after the parts are built and before the fetch starts. A QCoro task runs at once
    // up to its first real wait, and without a controller it runs to its end right here, calling
    // refresh() itself.
    refresh();
    runDetached(carregarMotivos(QPointer<IfoodCancellationDialogue>(this)),
                QStringLiteral("motivos de cancelamento do iFood"));
}

IfoodCancellationDialogue::~IfoodCancellationDialogue() = default;

// Static, with a guarded pointer instead of `this`, because the dialog can be closed during the
// fetch; `self` is therefore tested again after the wait.
QCoro::Task<> IfoodCancellationDialogue::carregarMotivos(QPointer<IfoodCancellationDialogue> self) {
    if (!self) co_return;
    QPointer<OrderController> orders = self->_orders;
    const qint64 orderId = self->_orderId;
    // Stays empty when the fetch fails or there is no controller, and both show the error text. A
    // fetched but empty list is no error; refresh() has its own message for it.
    std::optional<QList<Reason>> reasons;
    if (orders) reasons = co_await orders->getIfoodCancelReasons(orderId);
    if (!self) co_return;
    if (reasons) {
        self->_reasons = *reasons;
    } else {
        self->_error = ifoodReasonsFailedText;
    }
    self->_loading = false;
    self->refresh();
}

void IfoodCancellationDialogue::startSending() {
    // enviar() sets _sending before its first wait, so a second press during the request ends
    // here.
    if (_sending) return;
    if (!_chosenCode) {
        showCustomSnackBar(Messages::text(QStringLiteral("you_did_not_select_select_any_reason")),
                           true);
        return;
    }
    runDetached(enviar(QPointer<IfoodCancellationDialogue>(this)),
                QStringLiteral("cancelamento no iFood"));
}

QCoro::Task<> IfoodCancellationDialogue::enviar(QPointer<IfoodCancellationDialogue> self) {
    if (!self || !self->_chosenCode) co_return;
    self->_sending = true;
    self->refresh();
    QPointer<OrderController> orders = self->_orders;
    const qint64 orderId = self->_orderId;
    // A copy in the coroutine's frame: the request keeps its code even if another row is chosen or
    // the dialog is deleted meanwhile.
    const QString code = *self->_chosenCode;
    bool cancelled = false;
    if (orders) cancelled = co_await orders->cancelIfoodOrder(orderId, code);
    if (!self) co_return;
    if (cancelled) {
        self->closeDialog();
        // The controller is tested again, as it too may have gone during the wait. The fetch runs
        // on the controller and does not need the closed dialog.
        if (orders) runDetached(orders->getCurrentOrders(), QStringLiteral("pedidos em andamento"));
        co_return;
    }
    // The chosen code is kept after a failure, so the same reason can be sent again without a new
    // choice.
    self->_sending = false;
    self->refresh();
    showCustomSnackBar(ifoodCancelFailedText, true);
}

// Goes over all rows so that the former choice loses its mark: with A, B and C, choosing B
// unchecks A and C. An empty code unchecks every row, and startSending() then asks for a reason.
void IfoodCancellationDialogue::choose(const std::optional<QString>& code) {
    _chosenCode = code;
    for (qsizetype i = 0; i < _reasons.size(); ++i) {
        const QList<CancellationReasonRowWidget*> shown = rows();
        if (i < shown.size()) shown[i]->setChecked(_chosenCode && _reasons[i].code == _chosenCode);
    }
}

// The layout is the one record of the rows. Items without a widget, or with another kind, give
// null in the cast and are skipped.
QList<CancellationReasonRowWidget*> IfoodCancellationDialogue::rows() const {
    QList<CancellationReasonRowWidget*> out;
    for (int i = 0; i < _parts.rows->count(); ++i)
        if (auto* row =
                qobject_cast<CancellationReasonRowWidget*>(_parts.rows->itemAt(i)->widget()))
            out.append(row);
    return out;
}

void IfoodCancellationDialogue::rebuildRows() {
    _parts.clearRows();
    int at = 0;
    for (const Reason& reason : _reasons) {
        const std::optional<QString> code = reason.code;
        // The handler takes its own copy of the code, since `reason` is a reference that ends with
        // the loop step.
        auto* row = new CancellationReasonRowWidget(
            reason.description, _chosenCode && code == _chosenCode, [this, code] { choose(code); },
            this);
        _parts.rows->insertWidget(at++, row);
    }
}

// The order of the cases matters: the list is also empty during loading and after an error, so
// emptiness may be judged only after those two.
void IfoodCancellationDialogue::refresh() {
    if (_loading) {
        _parts.showFace(CancellationDialogParts::BodyFace::progress);
    } else if (_error) {
        _parts.showFace(CancellationDialogParts::BodyFace::message, *_error);
    } else if (_reasons.isEmpty()) {
        _parts.showFace(CancellationDialogParts::BodyFace::message,
                        Messages::text(QStringLiteral("no_reasons_available")));
    } else {
        // Rows that already match in number are kept, so starting or ending a request does not
        // rebuild them.
        if (rows().size() != _reasons.size()) rebuildRows();
        _parts.showFace(CancellationDialogParts::BodyFace::reasons);
    }
    _parts.showButtonSpinner(_sending);
}

void IfoodCancellationDialogue::closeDialog() {
    Navigation::closeView(this);
}

void IfoodCancellationDialogue::keyPressEvent(QKeyEvent* event) {
    // During a request Escape does not call closeDialog() but goes to QWidget's own handling.
    if (event->key() == Qt::Key_Escape && !_sending) return closeDialog();
    QWidget::keyPressEvent(event);
}

QSize IfoodCancellationDialogue::sizeHint() const {
    return CancellationDialogParts::sizeFor(this);
}
