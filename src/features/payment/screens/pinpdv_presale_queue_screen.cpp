/*
 * Lists the pending pre-sales of the card terminal as cards in a scrolling column. The queue
 * object holds the data and the loading state; its changed signal leads to redraw(), which throws
 * the body away and builds it again from what the queue reports at that moment. The refresh button
 * only asks the queue to load, so the screen itself never touches the rows.
 * openPinpdvPresaleQueue() is the way in and needs a PinpdvController to be registered.
 */
#include "features/payment/screens/pinpdv_presale_queue_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/card_frame.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/helpers/pinpdv_presentation.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/json_reader.h"

PinpdvPresaleQueueScreen::PinpdvPresaleQueueScreen(PinpdvController& terminal,
                                                   PresaleQueueOptions options, QWidget* parent)
    : QWidget(parent), _queue(terminal.repository(), options) {
    setObjectName(QStringLiteral("pinpdvPresaleQueueScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the "scaffold" role would have no visible backdrop.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* refresh = new QPushButton(MaterialIcons::refresh, this);
    refresh->setObjectName(QStringLiteral("presaleRefresh"));
    refresh->setToolTip(QStringLiteral("Atualizar"));
    refresh->setFont(AppFonts::iconFont(22));
    refresh->setProperty("themeRole", QStringLiteral("iconButton"));
    // With the screen as context the connection ends with it, so the lambda cannot run on a
    // destroyed screen. The load is detached and the click returns at once.
    connect(refresh, &QPushButton::clicked, this,
            [this] { runDetached(_queue._carregar(false), QStringLiteral("fila de pré-vendas")); });
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Pré-vendas pendentes"), true, [this] { Navigation::closeView(this); },
        refresh, this));
    auto* scroll = new QScrollArea(this);
    // The content widget follows the viewport's size, which gives the stretches in redraw() spare
    // height to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(16, 16, 16, 16);
    _body->setSpacing(10);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    // Connected before open(), so a change signalled while the queue opens already reaches
    // redraw(). The direct redraw() call paints the starting state without waiting for a signal.
    connect(&_queue, &PinpdvPresaleQueue::changed, this, &PinpdvPresaleQueueScreen::redraw);
    redraw();
    _queue.open();
}

// The states are tested in a fixed order: loading, error, empty, rows. Loading comes first, so
// during a reload neither an earlier error nor the earlier rows stay on the page.
void PinpdvPresaleQueueScreen::redraw() {
    // Each branch below appends to this layout, so skipping the clearing would stack the new state
    // under the old one.
    clearLayout(_body);
    QWidget* parent = _body->parentWidget();
    if (_queue.loading()) {
        auto* busy = themedLabel(QStringLiteral("Carregando…"), {"hint", 14}, parent);
        busy->setObjectName(QStringLiteral("presaleLoading"));
        busy->setAlignment(Qt::AlignCenter);
        // Equal stretches above and below keep the notice in the vertical middle; the other two
        // notices do the same.
        _body->addStretch(1);
        _body->addWidget(busy);
        _body->addStretch(1);
        return;
    }
    if (_queue.error()) {
        QLabel* error = themedLabel(*_queue.error(), {"hint", 14}, parent);
        error->setObjectName(QStringLiteral("presaleError"));
        error->setAlignment(Qt::AlignCenter);
        _body->addStretch(1);
        _body->addWidget(error);
        _body->addStretch(1);
        return;
    }
    if (_queue.list().empty()) {
        _body->addStretch(1);
        _body->addWidget(glyphLabel(MaterialIcons::checklist, "disabledText", 64, parent));
        QLabel* empty = themedLabel(QStringLiteral("Nenhuma pré-venda nas últimas horas"),
                                    {"hint", 14}, parent);
        empty->setObjectName(QStringLiteral("presaleEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _body->addWidget(empty);
        _body->addStretch(1);
        return;
    }
    // Entries that are not JSON objects are skipped, since tile() reads named fields from each
    // one.
    for (const Json& presale : _queue.list())
        if (presale.is_object()) _body->addWidget(tile(presale, parent));
    // Takes up the spare height, so a short list stays at the top at its natural row height.
    _body->addStretch(1);
}

// Builds one card: badge, texts, amount. The status alone picks the icon and the colour, and a
// missing status is looked up as an empty string. The colour is shared by the card frame, the
// badge and the status line.
QWidget* PinpdvPresaleQueueScreen::tile(const Json& presale, QWidget* parent) const {
    const JsonReader reader(presale);
    const PresaleVisual visual =
        PinpdvPresentation::presaleVisual(reader.asText("status").value_or(QString()));
    QWidget* card = cardFrame(parent, visual.color, 12);
    card->setObjectName(QStringLiteral("presaleTile"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 14, 10);
    row->setSpacing(12);
    QLabel* badge = glyphLabel(visual.icon, "accentIcon", 22, card);
    badge->setFixedSize(40, 40);
    // The disc is the status colour at alpha 36 of 255, about 14%. HexArgb writes the alpha first,
    // so pure red gives "#24ff0000". A radius of 20 on the fixed 40 by 40 label makes a full
    // circle.
    badge->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 20px;")
            .arg(visual.color.name(),
                 QColor(visual.color.red(), visual.color.green(), visual.color.blue(), 36)
                     .name(QColor::HexArgb)));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // A missing description and an empty one both end up as the generic title.
    QString title = reader.asText("descricao").value_or(QString());
    if (title.isEmpty()) title = QStringLiteral("Pré-venda");
    QLabel* titleLabel = themedLabel(title, {"bodyText", 14, QFont::Bold}, card);
    titleLabel->setObjectName(QStringLiteral("presaleTitle"));
    titleLabel->setMinimumWidth(0);
    texts->addWidget(titleLabel);
    // The time is read when the tile is built, so the line does not move on until the next
    // redraw().
    QLabel* status = themedLabel(PinpdvPresentation::presaleStatusLine(presale, Clock::now()),
                                 {"bodyText", 12}, card);
    status->setObjectName(QStringLiteral("presaleStatus"));
    setLabelColour(status, visual.color);
    texts->addWidget(status);
    // The third line is added only when it has text, which avoids an empty row under the status.
    const QString third = PinpdvPresentation::brandAndNsu(presale);
    if (!third.isEmpty()) {
        QLabel* extra = themedLabel(third, {"hint", 11}, card);
        extra->setObjectName(QStringLiteral("presaleBrand"));
        texts->addWidget(extra);
    }
    row->addLayout(texts, 1);
    // A missing amount is shown as a price of zero; the tile is not dropped.
    QLabel* amount =
        themedLabel(PriceConverter::convertPrice(reader.numberOrText("valor").value_or(0)),
                    {"bodyText", 15, QFont::Bold}, card);
    amount->setObjectName(QStringLiteral("presaleAmount"));
    row->addWidget(amount);
    return card;
}

void openPinpdvPresaleQueue() {
    PinpdvController* terminal = Get::tryFind<PinpdvController>();
    if (!terminal) return;
    // The terminal is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement although the coroutine may still be suspended.
    runDetached(
        [](PinpdvController* t) -> QCoro::Task<> {
            ViewFactory factory = [t] { return new PinpdvPresaleQueueScreen(*t); };
            co_await Navigation::showView(ViewKind::page, std::move(factory));
        }(terminal),
        QStringLiteral("pré-vendas pendentes"));
}
