/*
 * Lets the user pick one of the controller's cancellation reasons and closes with that text as the
 * result, or with an invalid QVariant when dismissed. The controller holds the reasons, the choice
 * and the loading state; refresh copies them to the widgets whenever it signals a change. A tap
 * writes the choice to the controller, and submit reads it back from there, so the rows are never
 * the source of the answer.
 */
#include "features/order/widgets/cancellation_reasons_dialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/cancellation_reason_row_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

CancellationReasonsDialog::CancellationReasonsDialog(OrderController& orders, QWidget* parent)
    : QWidget(parent), _orders(&orders) {
    _parts = CancellationDialogParts::build(
        this, "cancellationReasonsDialog",
        Messages::text(QStringLiteral("select_cancellation_reasons")),
        [this] { closeWith(QVariant()); }, [this] { submit(); });
    // Connected before the request below starts, so that changes it signals reach refresh.
    connect(&orders, &Controller::changed, this, &CancellationReasonsDialog::refresh);
    connect(&orders, &OrderController::isLoadingChanged, this, &CancellationReasonsDialog::refresh);
    refresh();
    // Once per opening, not on every repaint of the controller.
    runDetached(orders.getOrderCancelReasons(), QStringLiteral("motivos de cancelamento"));
}

CancellationReasonsDialog::~CancellationReasonsDialog() = default;

QList<CancellationReasonRowWidget*> CancellationReasonsDialog::rows() const {
    QList<CancellationReasonRowWidget*> out;
    for (int i = 0; i < _parts.rows->count(); ++i)
        if (auto* row =
                qobject_cast<CancellationReasonRowWidget*>(_parts.rows->itemAt(i)->widget()))
            out.append(row);
    return out;
}

void CancellationReasonsDialog::refresh() {
    if (!_orders) return;
    const auto& reasons = _orders->orderCancelReasons();
    const QString& chosen = _orders->cancelReason();
    // No list means the reasons have not arrived and shows the progress page; an empty list is an
    // answer and shows the message.
    if (!reasons) {
        _parts.showFace(CancellationDialogParts::BodyFace::progress);
    } else if (reasons->isEmpty()) {
        _parts.showFace(CancellationDialogParts::BodyFace::message,
                        Messages::text(QStringLiteral("no_reasons_available")));
    } else {
        QStringList texts;
        for (const CancellationData& reason : *reasons)
            texts.append(reason.reason.value_or(QString()));
        // Rows are rebuilt only when their texts differ. A mere change of choice keeps them, and
        // with them the row whose tap is still being handled.
        if (!_rowsBuilt || texts != _shownReasons) {
            _parts.clearRows();
            int at = 0;
            for (const QString& text : texts) {
                auto* row = new CancellationReasonRowWidget(
                    text, false,
                    [this, text] {
                        if (_orders) _orders->setOrderCancelReason(text);
                    },
                    this);
                // Rising indexes keep the order of the reasons and leave the stretch last: three
                // rows take 0, 1 and 2, and the stretch moves to 3.
                _parts.rows->insertWidget(at++, row);
            }
            _shownReasons = texts;
            _rowsBuilt = true;
        }
        for (CancellationReasonRowWidget* row : rows())
            row->setChecked(!chosen.isEmpty() && row->text() == chosen);
        _parts.showFace(CancellationDialogParts::BodyFace::reasons);
    }
    _parts.showButtonSpinner(_orders->isLoading());
}

void CancellationReasonsDialog::submit() {
    if (!_orders) return;
    const QString chosen = _orders->cancelReason();
    // Without a choice the dialog stays open after the message, so the user can still pick one.
    if (chosen.isEmpty()) {
        showCustomSnackBar(Messages::text(QStringLiteral("you_did_not_select_select_any_reason")),
                           true);
        return;
    }
    closeWith(QVariant(chosen));
}

void CancellationReasonsDialog::closeWith(const QVariant& result) {
    Navigation::closeView(this, result);
}

void CancellationReasonsDialog::keyPressEvent(QKeyEvent* event) {
    // Escape gives the same result as the cancel button and is not passed on to the base class.
    if (event->key() == Qt::Key_Escape) return closeWith(QVariant());
    QWidget::keyPressEvent(event);
}

QSize CancellationReasonsDialog::sizeHint() const {
    return CancellationDialogParts::sizeFor(this);
}
