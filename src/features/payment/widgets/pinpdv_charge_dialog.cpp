/*
 * Shows one card-terminal charge from start to end and hands its outcome to an awaiting caller.
 * The session owned by the dialog does the work: its `changed` signal refreshes the widgets from
 * its state, and its `finished` signal delivers the result and closes the view. The single button
 * only tells the session to cancel or close. A dialog destroyed before the session finishes
 * reports none from its destructor.
 */
#include "features/payment/widgets/pinpdv_charge_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/widgets/payment_colours.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

PinpdvChargeDialog::PinpdvChargeDialog(
    PinpdvController& terminal, PinpdvChargeRequest request, PinpdvChargeOptions options,
    std::function<void(std::optional<PinpdvChargeResult>)> onFinished, QWidget* parent)
    : QWidget(parent),
      _session(std::make_unique<PinpdvChargeSession>(terminal, request, options)),
      _onFinished(std::move(onFinished)) {
    setObjectName(QStringLiteral("pinpdvChargeDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 20);
    column->setSpacing(12);
    _icon = glyphLabel(MaterialIcons::contactless, "accentIcon", 64, this);
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    _title = themedLabel(QString(), {"bodyText", 18, QFont::Bold}, this);
    _title->setObjectName(QStringLiteral("pinpdvChargeTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    QLabel* amount = themedLabel(PriceConverter::convertPrice(request.valor),
                                 {"bodyText", 30, QFont::Bold}, this);
    amount->setObjectName(QStringLiteral("pinpdvChargeAmount"));
    amount->setAlignment(Qt::AlignCenter);
    column->addWidget(amount);
    _progress = new QProgressBar(this);
    // A minimum and maximum of 0 turn the bar into a busy indicator with no percentage.
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(4);
    column->addWidget(_progress);
    _message = themedLabel(QString(), {"secondaryText", 14}, this);
    _message->setObjectName(QStringLiteral("pinpdvChargeMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    column->addWidget(_message);
    _action = themedButton(QString(), "outlinedButton", this, {}, 46);
    _action->setObjectName(QStringLiteral("pinpdvChargeAction"));
    // One button, two meanings, decided at click time: after a failure it closes the session,
    // before that it asks for a cancel. It does not close the view itself.
    connect(_action, &QPushButton::clicked, this, [this] {
        if (_session->isFailed())
            _session->close();
        else
            _session->cancel();
    });
    column->addWidget(_action);

    // Both signals are connected before `start()`, so nothing the session emits from there on is
    // missed.
    connect(_session.get(), &PinpdvChargeSession::changed, this, &PinpdvChargeDialog::redraw);
    connect(_session.get(), &PinpdvChargeSession::finished, this,
            [this](std::optional<PinpdvChargeResult> result) {
                // The callback is emptied before it is called, so it runs at most once and the
                // destructor finds nothing left to report.
                if (_onFinished) std::exchange(_onFinished, {})(std::move(result));
                Navigation::closeView(this);
            });
    redraw();
    _session->start();
}

PinpdvChargeDialog::~PinpdvChargeDialog() {
    // Closed from outside: the outcome is none, and nothing more is followed. The dialog is on
    // its way out, so the session's end must not ask the navigator to close it again.
    _session->disconnect(this);
    _session->close();
    // Still set only when the session did not finish first, so a delivered result is not
    // overwritten by none.
    if (_onFinished) std::exchange(_onFinished, {})(std::nullopt);
}

// Reads the session afresh on each call and keeps no state of its own, so it can run at any time
// once the widgets exist.
void PinpdvChargeDialog::redraw() {
    const bool failed = _session->isFailed();
    _icon->setText(failed ? MaterialIcons::error : MaterialIcons::contactless);
    setLabelColour(_icon, failed ? PaymentColours::red : PaymentColours::teal);
    _title->setText(_session->title());
    _message->setText(_session->hint());
    // The busy bar runs in the `processando` status alone, and a failure hides it whatever the
    // status says.
    _progress->setVisible(!failed && _session->status() == QStringLiteral("processando"));
    if (failed) {
        _action->setText(QStringLiteral("Fechar"));
        _action->setEnabled(true);
    } else {
        _action->setText(_session->cancelando() ? QStringLiteral("Cancelando…")
                                                : QStringLiteral("Cancelar"));
        // Disabled while a cancel is under way, so a second one can't be requested from here.
        _action->setEnabled(!_session->cancelando());
    }
}

QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao,
                                                                int tipoPagamento, double valor,
                                                                PinpdvChargeOptions options) {
    PinpdvController* terminal = Get::tryFind<PinpdvController>();
    if (!terminal) co_return std::nullopt;
    PinpdvChargeRequest request;
    request.descricao = descricao;
    request.tipoPagamento = tipoPagamento;
    request.valor = valor;
    // Held by the coroutine and the callback together, so the result can be read after the dialog
    // is destroyed. It starts empty, which is also the answer for a dialog closed from outside.
    auto outcome = std::make_shared<std::optional<PinpdvChargeResult>>();
    // A named factory: a lambda made inside the awaited expression would not outlive it.
    ViewFactory factory = [terminal, request, options, outcome] {
        return new PinpdvChargeDialog(
            *terminal, request, options,
            [outcome](std::optional<PinpdvChargeResult> result) { *outcome = std::move(result); });
    };
    co_await Navigation::showView(ViewKind::dialog, std::move(factory));
    co_return *outcome;
}
