/*
 * Lists the configured payment gateways as tappable rows and starts a cash-in-hand payment with
 * the chosen one. The constructor reads the configuration once, filling two parallel lists, the
 * gateway keys and their mark labels. A tap goes through chooseGateway, which stores the key and
 * has showMarks redraw each mark; pressSelect then hands that key and the profile's current cash
 * to the payment controller as a detached task.
 */
#include "features/business/widgets/payment_method_bottom_sheet_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QString sheetText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The gateway is taken by value so that the coroutine frame owns its copy: the task is detached,
// and the sheet's own key may change or be destroyed before it ends. The controller is a bare
// pointer and has to outlive the payment.
QCoro::Task<> startPayment(PaymentController* payment, QString gateway, double amount) {
    co_await payment->makeCollectCashPayment(std::move(gateway), amount);
}

QWidget* heading(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(themedLabel(sheetText("payment_method"), {"bodyText", 18, QFont::Bold},
                                  holder, QStringLiteral("gatewayHeading")),
                      0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(themedLabel(sheetText("pay_via_online"), {"bodyText", 14, QFont::Bold}, holder));
    row->addWidget(themedLabel(
        QStringLiteral("(") + sheetText("faster_and_secure_way_to_pay_bill") + QStringLiteral(")"),
        {"hint", 13, QFont::Normal}, holder, QStringLiteral("gatewaySubheading")));
    row->addStretch(1);
    column->addLayout(row);
    return holder;
}

}  // namespace

// The profile and the configuration may be null, but the payment controller may not, as
// pressSelect uses it unchecked. The configuration is read only here, so gateways that change
// later do not appear in a sheet already built.
PaymentMethodBottomSheetWidget::PaymentMethodBottomSheetWidget(PaymentController* payment,
                                                               ProfileController* profile,
                                                               const ServerConfig* config,
                                                               QWidget* parent)
    : QWidget(parent), _payment(payment), _profile(profile) {
    setObjectName(QStringLiteral("paymentMethodSheet"));
    setProperty("maxHeightFraction", heightFraction);
    BottomSheetLook look;
    look.margins = QMargins(20, 8, 20, 20);
    look.spacing = 14;
    const BottomSheetPanel sheet =
        setUpBottomSheet(this, QStringLiteral("gatewaySheetPanel"), look);
    sheet.column->addWidget(heading(this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("gatewayScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(10);
    // Without a configuration or a loaded model this stays null, the gateway list is empty and the
    // sheet shows just its heading and button. The pointer looks into the configuration's own
    // model, so it is used during construction and never stored.
    const ConfigModel* model = config && config->configModel() ? &*config->configModel() : nullptr;
    const QString imageBase =
        model && model->baseUrls ? model->baseUrls->gatewayImageUrl.value_or(QString()) : QString();
    const QList<PaymentBody> gateways =
        model ? model->activePaymentMethodList.value_or(QList<PaymentBody>())
              : QList<PaymentBody>();
    // The index ties together the key in _gateways, the label in _marks and the numbers in the
    // object names. Each turn must append to both lists, also for a gateway without a key, or
    // later taps would mark the wrong row.
    for (int i = 0; i < gateways.size(); ++i) {
        const PaymentBody& gateway = gateways.at(i);
        _gateways.append(gateway.gateway.value_or(QString()));
        // The row captures its index and not the gateway, because the list it is read from is
        // local to the constructor.
        auto* entry = new TapArea([this, i] { chooseGateway(i); }, list);
        entry->setObjectName(QStringLiteral("gatewayEntry_%1").arg(i));
        entry->setProperty("themeRole", QStringLiteral("walletGatewayEntry"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        QLabel* mark = glyphLabel(MaterialIcons::radioButtonUnchecked, "disabledText", 22, entry);
        mark->setObjectName(QStringLiteral("gatewayMark_%1").arg(i));
        _marks.append(mark);
        row->addWidget(mark);
        row->addWidget(themedLabel(gateway.gatewayTitle.value_or(QString()),
                                   {"bodyText", 15, QFont::Medium}, entry),
                       1);
        auto* logo = new CustomImageWidget(
            imageBase + QLatin1Char('/') + gateway.gatewayImage.value_or(QString()), 60, 24,
            BoxFit::contain, CustomImageWidget::defaultPlaceholder, entry);
        logo->setObjectName(QStringLiteral("gatewayLogo_%1").arg(i));
        row->addWidget(logo);
        entries->addWidget(entry);
    }
    entries->addStretch(1);
    // The list needs its layout before it is handed over here. setWidget also takes ownership of
    // it and turns its autoFillBackground on, so the flag can only be cleared afterwards.
    scroll->setWidget(list);
    // The scroll area paints what it is given; the entries stand on the sheet itself.
    list->setAutoFillBackground(false);
    sheet.column->addWidget(scroll, 1);

    _select = new CustomButtonWidget(
        sheetText("select"), [this] { pressSelect(); }, this);
    _select->setObjectName(QStringLiteral("gatewaySelect"));
    sheet.column->addWidget(_select);
    // Gives every mark its "chosen" property from the start, false for all of them as nothing is
    // chosen yet.
    showMarks();
}

PaymentMethodBottomSheetWidget::~PaymentMethodBottomSheetWidget() = default;

// An index outside the list is ignored and keeps the earlier choice. Tapping the chosen row again
// leaves it chosen; there is no way back to no choice.
void PaymentMethodBottomSheetWidget::chooseGateway(int index) {
    if (index < 0 || index >= _gateways.size()) return;
    _chosen = _gateways.at(index);
    showMarks();
}

void PaymentMethodBottomSheetWidget::showMarks() {
    for (int i = 0; i < _marks.size(); ++i) {
        // Rows are compared by key and not by index, so two gateways with the same key are marked
        // together.
        const bool chosen = _chosen && *_chosen == _gateways.at(i);
        QLabel* mark = _marks.at(i);
        mark->setText(chosen ? MaterialIcons::checkCircle : MaterialIcons::radioButtonUnchecked);
        mark->setProperty("themeRole",
                          chosen ? QStringLiteral("successText") : QStringLiteral("disabledText"));
        mark->setProperty("chosen", chosen);
        // Qt does not re-evaluate style sheet rules that depend on a dynamic property when that
        // property changes; unpolishing and polishing again makes the new role show.
        mark->style()->unpolish(mark);
        mark->style()->polish(mark);
    }
}

void PaymentMethodBottomSheetWidget::pressSelect() {
    if (!_chosen || _payment->isLoading()) return;
    // The cash is read at the press, not when the sheet opened, so a profile refreshed meanwhile
    // counts. A missing profile or amount gives 0.
    const double cash = _profile && _profile->profileModel()
                            ? _profile->profileModel()->cashInHands.value_or(0)
                            : 0;
    runDetached(startPayment(_payment, *_chosen, cash), QStringLiteral("pagar o dinheiro em mãos"));
}
