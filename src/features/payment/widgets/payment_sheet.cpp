/*
 * Shows the bottom sheet in which an order is paid, and awaits it until it closes with a yes or
 * no. The widget draws from a shared model and answers two signals: one rebuilds everything, the
 * other redraws only the summary and the finalise button while amounts are being typed. The model
 * can close the sheet through a callback, and the value handed to closeView is what the awaiting
 * function turns into its bool. The order of calls matters: the sheet is requested, then the model
 * is started, and the model is detached when the widget is destroyed.
 */
#include "features/payment/widgets/payment_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/widgets/back_request.h"
#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/payment/widgets/delivery_finalize_dialog.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "theme/material_icons.h"

// Sets up what lasts as long as the sheet: the panel, one holder whose layout rebuild() empties
// and refills, and the links to the model. The model is used without a check, so it must not be
// null.
DeliveryPaymentSheet::DeliveryPaymentSheet(std::shared_ptr<DeliveryPaymentModel> model,
                                           QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
    setObjectName(QStringLiteral("deliveryPaymentSheet"));
    setFocusPolicy(Qt::StrongFocus);
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("deliveryPaymentPanel"));
    _panel = sheetPanel.panel;
    auto* holder = new QWidget(_panel);
    _content = new QVBoxLayout(holder);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(8);
    sheetPanel.column->addWidget(holder, 1);
    // A finalised order closes with true, any other ending with an invalid QVariant. The callback
    // holds a bare pointer to this sheet, while the model is shared and can live longer than it.
    _model->setCloseSheet([this](bool finalized) {
        Navigation::closeView(this, finalized ? QVariant(true) : QVariant());
    });
    // This signal replaces the input fields too, so focus and cursor are lost; the one below
    // leaves the fields alone and is the one to use for typing.
    connect(_model.get(), &DeliveryPaymentModel::changed, this, &DeliveryPaymentSheet::rebuild);
    connect(_model.get(), &DeliveryPaymentModel::amountsChanged, this,
            &DeliveryPaymentSheet::refreshFigures);
    onBackRequest(this, [this] { requestDismiss(); });
    rebuild();
}

DeliveryPaymentSheet::~DeliveryPaymentSheet() {
    // The model may still be held elsewhere, together with the callback that captured this sheet,
    // so it has to be told that the sheet is going.
    _model->detach();
}

void DeliveryPaymentSheet::requestDismiss() {
    // A finalisation on its way ends with its print and its message, or its error, in the sheet.
    if (_model->submitting()) return;
    // Closing without a value makes the awaiting caller report the order as not finalised.
    Navigation::closeView(this);
}

// As tall as the window lets a sheet be: the navigator caps it.
QSize DeliveryPaymentSheet::sizeHint() const {
    // Without a parent 900 takes the place of the window height, which gives 900 * 0.95 = 855.
    const int tall = parentWidget() ? parentWidget()->height() : 900;
    return {QWidget::sizeHint().width(), static_cast<int>(tall * sheetHeightShare)};
}

// The width that counts is the one inside the panel's margins. The body is rebuilt only when the
// answer flips between wide and narrow, since a rebuild on each resize step would throw away the
// field being typed in. _wide starts as true, so a sheet that opens narrow is rebuilt on its first
// resize.
void DeliveryPaymentSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _panel->setFixedHeight(height());
    const QMargins margins = _panel->layout()->contentsMargins();
    const bool wide =
        _panel->width() - margins.left() - margins.right() >= DeliveryPaymentRules::wideBodyWidth;
    if (wide != _wide) {
        _wide = wide;
        rebuild();
    }
}

// Discards the whole content and draws it again from the model; new fields take their text from
// there, not from the old widgets.
void DeliveryPaymentSheet::rebuild() {
    clearLayout(_content);
    // Both pointed into the content just cleared. They stay null until paymentPanel() sets them
    // again, and refreshFigures() skips a null host.
    _summaryHost = _finalizeHost = nullptr;
    QWidget* holder = _content->parentWidget();
    _content->addWidget(header(holder));
    _content->addWidget(horizontalDivider(holder));
    auto* body = new QWidget(holder);
    body->setObjectName(QStringLiteral("deliveryPaymentBody"));
    if (_wide) {
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Items and payment share the width 5 to 6 as far as their minimum sizes allow: a body
        // 1125 wide loses 12 + 1 + 12 to the gaps and the line, and the remaining 1100 split into
        // 500 and 600.
        row->addWidget(itemsPanel(body), 5);
        auto* split = new QFrame(body);
        split->setFixedWidth(1);
        split->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 0.35);"));
        row->addWidget(split);
        row->addWidget(paymentPanel(body), 6);
    } else {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        // Only the items scroll here and take the spare height; the payment panel below keeps the
        // height it needs.
        auto* scroll = new QScrollArea(body);
        scroll->setObjectName(QStringLiteral("deliveryItemsScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(itemsPanel(scroll));
        // setWidget() switches the widget's background fill on, so this must come after it for the
        // sheet's own background to show through.
        scroll->widget()->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
        column->addWidget(horizontalDivider(body));
        column->addWidget(paymentPanel(body));
    }
    _content->addWidget(body, 1);
    // paymentPanel() leaves its two hosts empty, so they get their first content here.
    refreshFigures();
    // The pressed button gave way to the spinner: the keys stay with the sheet, which holds.
    if (_model->submitting()) setFocus(Qt::OtherFocusReason);
}

// Everything an amount typed changes, drawn again around the fields being typed into.
void DeliveryPaymentSheet::refreshFigures() {
    const auto refill = [](QVBoxLayout* host, QWidget* part) {
        if (!host) return;
        clearLayout(host);
        host->addWidget(part);
    };
    // The host is tested before the call because its parentWidget() is read while the arguments
    // are being built.
    if (_summaryHost) refill(_summaryHost, summary(_summaryHost->parentWidget()));
    if (_finalizeHost) refill(_finalizeHost, finalizeButton(_finalizeHost->parentWidget()));
}

QWidget* DeliveryPaymentSheet::header(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(squareGlyphButton(MaterialIcons::arrowBack,
                                        QStringLiteral("deliveryPaymentBack"), row,
                                        [this] { requestDismiss(); }));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(themedLabel(QStringLiteral("Pagamento"), {"bodyText", 20, QFont::Bold}, row,
                                  QStringLiteral("deliveryPaymentTitle")));
    titles->addWidget(themedLabel(QStringLiteral("Pedido #") + QString::number(_model->orderId()),
                                  {"secondaryText", 14}, row,
                                  QStringLiteral("deliveryPaymentOrder")));
    layout->addLayout(titles, 1);
    return row;
}

// Does nothing unless methodButtons() has made a card button that still exists and is visible; the
// QPointer turns null once a rebuild has deleted it.
void DeliveryPaymentSheet::openCardMenu() {
    if (!_cardButton || !_cardButton->isVisible()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("deliveryCardMenu"));
    // The menu is a child of the sheet, so without this each opening would leave one more behind
    // until the sheet closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(_cardButton->width());
    for (const DeliveryPayKind& kind : DeliveryPaymentRules::cardMenu()) {
        auto* item = new QWidgetAction(menu);
        auto* row = new QWidget(menu);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 8, 12, 8);
        QLabel* icon = glyphLabel(kind.icon, "accentIcon", 20, row);
        setLabelColour(icon, kind.color);
        layout->addWidget(icon);
        QLabel* text = themedLabel(kind.label, {"bodyText", 15, QFont::Bold}, row);
        setLabelColour(text, kind.color);
        layout->addWidget(text, 1);
        // The action takes ownership of the row and deletes it along with itself.
        item->setDefaultWidget(row);
        item->setObjectName(QStringLiteral("deliveryCardMenu_") +
                            DeliveryPaymentRules::caixaKey(kind.label, kind.method));
        // The kind is captured by copy, as the loop variable is gone by the time an item is
        // chosen.
        connect(item, &QAction::triggered, this, [this, kind] { _model->chooseCard(kind); });
        menu->addAction(item);
    }
    // popup() returns at once, so the choice arrives through triggered and not as a result here.
    menu->popup(_cardButton->mapToGlobal(QPoint(0, 0)));
}

// ---- the sheet as the order screens open it --------------------------------------------------

QCoro::Task<bool> showOrderPaymentSheetForDelivery(DeliveryPaymentSheetDeps deps,
                                                   OrderModel order) {
    // An unset check means no restriction, whereas an unset cashRegisterOpen below counts as a
    // closed register.
    if (deps.withoutCashierAccess && deps.withoutCashierAccess()) {
        showCustomSnackBar(QStringLiteral(
            "Você não tem permissão de caixa. Peça pro responsável finalizar este pedido."));
        co_return false;
    }
    if (!deps.model.cashRegisterOpen || !deps.model.cashRegisterOpen()) {
        showCustomSnackBar(QStringLiteral("Abra o seu caixa para finalizar este pedido."));
        // Opened there or not, the cashier opens the sheet again.
        if (deps.openCaixaAbertura) {
            QCoro::Task<> opening = deps.openCaixaAbertura();
            co_await std::move(opening);
        }
        co_return false;
    }
    DeliveryPaymentPrompts prompts;
    prompts.confirmFinalize = [](QString text) {
        return DeliveryFinalizeDialog::ask(std::move(text));
    };
    // Shared between this coroutine and the sheet, so the model outlasts whichever of the two ends
    // first.
    auto model =
        std::make_shared<DeliveryPaymentModel>(std::move(order), deps.model, std::move(prompts));
    // The task is kept and awaited further down, so that start() runs once the sheet has been
    // requested and not after it has closed.
    QCoro::Task<QVariant> sheet = Navigation::showView(
        ViewKind::bottomSheet, [model] { return new DeliveryPaymentSheet(model); });
    model->start();
    const QVariant result = co_await std::move(sheet);
    co_return result.isValid() && result.toBool();
}
