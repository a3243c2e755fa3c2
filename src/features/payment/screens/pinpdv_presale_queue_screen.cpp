#include "features/payment/screens/pinpdv_presale_queue_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/payment/helpers/pinpdv_presentation.h"
#include "features/payment/widgets/payment_widget_kit.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/json_reader.h"

namespace {

void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

}  // namespace

PinpdvPresaleQueueScreen::PinpdvPresaleQueueScreen(std::unique_ptr<PinpdvPresaleQueue> queue,
                                                   QWidget* parent)
    : QWidget(parent), _queue(std::move(queue)) {
    setObjectName(QStringLiteral("pinpdvPresaleQueueScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* refresh = new QPushButton(MaterialIcons::refresh, this);
    refresh->setObjectName(QStringLiteral("presaleRefresh"));
    refresh->setToolTip(QStringLiteral("Atualizar"));
    refresh->setFont(AppFonts::iconFont(22));
    refresh->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        runDetached(_queue->_carregar(false), QStringLiteral("fila de pré-vendas"));
    });
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Pré-vendas pendentes"), true, [this] { Navigation::closeView(this); },
        refresh, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(16, 16, 16, 16);
    _body->setSpacing(10);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    connect(_queue.get(), &PinpdvPresaleQueue::changed, this, &PinpdvPresaleQueueScreen::redraw);
    redraw();
    _queue->open();
}

PinpdvPresaleQueueScreen::~PinpdvPresaleQueueScreen() = default;

void PinpdvPresaleQueueScreen::redraw() {
    clearLayout(_body);
    QWidget* parent = _body->parentWidget();
    if (_queue->loading()) {
        auto* busy = PaymentKit::text(QStringLiteral("Carregando…"), 14, parent, "hint");
        busy->setObjectName(QStringLiteral("presaleLoading"));
        busy->setAlignment(Qt::AlignCenter);
        _body->addStretch(1);
        _body->addWidget(busy);
        _body->addStretch(1);
        return;
    }
    if (_queue->error()) {
        QLabel* error = PaymentKit::text(*_queue->error(), 14, parent, "hint");
        error->setObjectName(QStringLiteral("presaleError"));
        error->setAlignment(Qt::AlignCenter);
        _body->addStretch(1);
        _body->addWidget(error);
        _body->addStretch(1);
        return;
    }
    if (_queue->list().empty()) {
        _body->addStretch(1);
        _body->addWidget(PaymentKit::icon(MaterialIcons::checklist, 64, parent, "disabledText"));
        QLabel* empty = PaymentKit::text(QStringLiteral("Nenhuma pré-venda nas últimas horas"), 14,
                                         parent, "hint");
        empty->setObjectName(QStringLiteral("presaleEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _body->addWidget(empty);
        _body->addStretch(1);
        return;
    }
    for (const Json& presale : _queue->list())
        if (presale.is_object()) _body->addWidget(tile(presale, parent));
    _body->addStretch(1);
}

QWidget* PinpdvPresaleQueueScreen::tile(const Json& presale, QWidget* parent) const {
    const JsonReader reader(presale);
    const PresaleVisual visual =
        PinpdvPresentation::presaleVisual(reader.asText("status").value_or(QString()));
    QWidget* card = PaymentKit::card(parent, visual.color, 12);
    card->setObjectName(QStringLiteral("presaleTile"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 14, 10);
    row->setSpacing(12);
    QLabel* badge = PaymentKit::icon(visual.icon, 22, card);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 20px;")
            .arg(visual.color.name(),
                 QColor(visual.color.red(), visual.color.green(), visual.color.blue(), 36)
                     .name(QColor::HexArgb)));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QString title = reader.asText("descricao").value_or(QString());
    if (title.isEmpty()) title = QStringLiteral("Pré-venda");
    QLabel* titleLabel = PaymentKit::text(title, 14, card, "bodyText", true);
    titleLabel->setObjectName(QStringLiteral("presaleTitle"));
    titleLabel->setMinimumWidth(0);
    texts->addWidget(titleLabel);
    QLabel* status =
        PaymentKit::text(PinpdvPresentation::presaleStatusLine(presale, Clock::now()), 12, card);
    status->setObjectName(QStringLiteral("presaleStatus"));
    PaymentKit::paint(status, visual.color);
    texts->addWidget(status);
    const QString third = PinpdvPresentation::brandAndNsu(presale);
    if (!third.isEmpty()) {
        QLabel* extra = PaymentKit::text(third, 11, card, "hint");
        extra->setObjectName(QStringLiteral("presaleBrand"));
        texts->addWidget(extra);
    }
    row->addLayout(texts, 1);
    QLabel* amount =
        PaymentKit::text(PriceConverter::convertPrice(reader.numberOrText("valor").value_or(0)), 15,
                         card, "bodyText", true);
    amount->setObjectName(QStringLiteral("presaleAmount"));
    row->addWidget(amount);
    return card;
}
