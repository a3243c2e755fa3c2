/*
 * Shows the sales made directly on the card terminal, as a list and as a summary for a chosen
 * period, and lets the user act on a single sale. The data lives in the _sales member: user
 * actions call it, its changed signal runs redraw(), and redraw() rebuilds both tabs from scratch.
 * The period picker and the action sheets are coroutines, so they check that the screen still
 * exists after waiting and before they touch it again. Figures arrive as loose JSON and are read
 * with defaults, so a missing field gives a zero or leaves out a label. The two free functions at
 * the end open the page from the container's controllers.
 */
#include "features/payment/screens/pinpdv_express_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/widgets/card_frame.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/helpers/pinpdv_presentation.h"
#include "features/payment/widgets/payment_colours.h"
#include "features/payment/widgets/payment_sheets.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/json_reader.h"

namespace {

// Fills the tab with a scroll area and returns the inner column, not the outer layout. Callers add
// their widgets to that column and get the widget to use as parent from its parentWidget().
QVBoxLayout* scrolledColumn(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tab);
    // Lets the content grow to the size of the view. Without it the rows would not fill the width
    // and the stretches in the column would have no spare height to share.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

// Draws a small rounded label whose background is the text colour at alpha 36 of 255, about 14
// percent, so one colour is enough to style it.
QLabel* tag(const QString& text, const QColor& color, QWidget* parent) {
    QLabel* label = themedLabel(text, {"bodyText", 11, QFont::Bold}, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 8px; "
                       "padding: 1px 8px;")
            .arg(color.name(),
                 QColor(color.red(), color.green(), color.blue(), 36).name(QColor::HexArgb)));
    return label;
}

// `_bigStat` and `_miniStat`: a figure with its caption and a line under it.
QWidget* stat(const QString& caption, const QString& value, const QString& sub, const QColor& color,
              bool big, QWidget* parent) {
    // An invalid colour, as passed for the small figures, leaves the value in its themed text
    // colour. An empty sub adds no third line, so the card is shorter.
    QWidget* card = cardFrame(parent, color, 12);
    card->setObjectName(big ? QStringLiteral("expressBigStat") : QStringLiteral("expressMiniStat"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    QLabel* captionLabel = themedLabel(caption, {"secondaryText", big ? 14 : 12}, card);
    column->addWidget(captionLabel);
    QLabel* valueLabel = themedLabel(value, {"bodyText", big ? 26 : 17, QFont::Bold}, card);
    if (color.isValid()) setLabelColour(valueLabel, color);
    column->addWidget(valueLabel);
    if (!sub.isEmpty()) column->addWidget(themedLabel(sub, {"hint", 12}, card));
    return card;
}

// A figure of the terminal's report: absent or unreadable counts as nothing.
double amountOf(const JsonReader& reader, std::string_view key) {
    return reader.numberOrText(key).value_or(0);
}

}  // namespace

// The screen owns its sales model and builds it on the terminal's repository, so the terminal
// controller has to outlive the page. The options are moved into the model and are not kept here.
PinpdvExpressScreen::PinpdvExpressScreen(PinpdvController& terminal, ExpressSalesOptions options,
                                         QWidget* parent)
    : QWidget(parent), _sales(terminal.repository(), std::move(options)) {
    setObjectName(QStringLiteral("pinpdvExpressScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    // The button has no text yet; redraw() writes the period on it, and the constructor calls that
    // before it ends.
    _period = new QPushButton(actions);
    _period->setObjectName(QStringLiteral("expressPeriod"));
    _period->setProperty("themeRole", QStringLiteral("textButton"));
    connect(_period, &QPushButton::clicked, this,
            [this] { runDetached(_escolherPeriodo(), QStringLiteral("período das vendas")); });
    actionRow->addWidget(_period);
    auto* refresh = new QPushButton(MaterialIcons::refresh, actions);
    refresh->setObjectName(QStringLiteral("expressRefresh"));
    refresh->setToolTip(QStringLiteral("Atualizar"));
    refresh->setFont(AppFonts::iconFont(22));
    refresh->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        runDetached(_sales._carregar(false), QStringLiteral("vendas na maquininha"));
    });
    actionRow->addWidget(refresh);
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Vendas na maquininha"), true, [this] { Navigation::closeView(this); },
        actions, this));

    auto* holder = new QWidget(this);
    _stack = new QStackedLayout(holder);
    _status = themedLabel(QString(), {"hint", 14}, holder);
    _status->setObjectName(QStringLiteral("expressStatus"));
    _status->setAlignment(Qt::AlignCenter);
    _status->setWordWrap(true);
    _stack->addWidget(_status);
    _tabs = new QTabWidget(holder);
    _tabs->setObjectName(QStringLiteral("expressTabs"));
    // The tabs are created without a parent because addTab() takes them over. The columns inside
    // them are kept as members, since each redraw refills them.
    auto* listTab = new QWidget();
    auto* resumoTab = new QWidget();
    _list = scrolledColumn(listTab);
    _resumo = scrolledColumn(resumoTab);
    _tabs->addTab(listTab, QStringLiteral("Lista"));
    _tabs->addTab(resumoTab, QStringLiteral("Resumo"));
    _stack->addWidget(_tabs);
    page->addWidget(holder, 1);

    // The order matters: the signal is connected first, then the starting state is drawn, and only
    // then does open() set the model going, so the changes it reports find a complete page.
    connect(&_sales, &PinpdvExpressSales::changed, this, &PinpdvExpressScreen::redraw);
    redraw();
    _sales.open();
}

void PinpdvExpressScreen::redraw() {
    // The period is written before the early return below, so the button is right while loading
    // and after an error too.
    _period->setFont(robotoMedium(14));
    _period->setText(
        PinpdvPresentation::periodLabel(_sales.start(), _sales.end(), Clock::now().date()));
    // Loading is tested before the error, so a retry shows the waiting text even if an old error
    // is still set. The error is dereferenced only when loading is false, and then this condition
    // guarantees that it has a value.
    if (_sales.loading() || _sales.error()) {
        _status->setText(_sales.loading() ? QStringLiteral("Carregando…") : *_sales.error());
        // The tabs keep their old content while the status covers them; they are rebuilt once
        // there is neither loading nor error.
        _stack->setCurrentWidget(_status);
        return;
    }
    _stack->setCurrentWidget(_tabs);
    _listaTab();
    _resumoTab();
}

void PinpdvExpressScreen::_listaTab() {
    // The column is emptied first, as this runs on each redraw and would otherwise add a second
    // header and list below the first.
    clearLayout(_list);
    QWidget* parent = _list->parentWidget();
    const JsonReader resumo(_sales.resumo());
    QWidget* header = cardFrame(parent, QColor(), 12);
    header->setObjectName(QStringLiteral("expressHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    auto* texts = new QVBoxLayout();
    texts->addWidget(
        themedLabel(QStringLiteral("Total aprovado no período"), {"secondaryText", 13}, header));
    QLabel* total = themedLabel(PriceConverter::convertPrice(amountOf(resumo, "total_aprovado")),
                                {"bodyText", 24, QFont::Bold}, header);
    total->setObjectName(QStringLiteral("expressTotal"));
    texts->addWidget(total);
    headerRow->addLayout(texts, 1);
    // The helper turns the number of pending sales into the text, and an empty text means no tag.
    // A missing count is passed as 0.
    const QString chip =
        PinpdvPresentation::pendingChip(resumo.integerOrText("qtd_pendente").value_or(0));
    if (!chip.isEmpty()) {
        QLabel* pending = tag(chip, PaymentColours::orange, header);
        pending->setObjectName(QStringLiteral("expressPendingChip"));
        headerRow->addWidget(pending);
    }
    _list->addWidget(header);
    if (_sales.list().empty()) {
        // This stretch and the one at the end of the method share the spare height, which centres
        // the empty message. With sales in the list only the last one exists and keeps the rows at
        // the top.
        _list->addStretch(1);
        _list->addWidget(glyphLabel(MaterialIcons::pointOfSale, "disabledText", 56, parent));
        QLabel* empty =
            themedLabel(QStringLiteral("Nenhuma venda feita direto na maquininha no período"),
                        {"hint", 14}, parent);
        empty->setObjectName(QStringLiteral("expressEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _list->addWidget(empty);
    } else {
        // Entries that are not JSON objects are skipped, because _linha() reads named fields from
        // the sale.
        for (const Json& sale : _sales.list())
            if (sale.is_object()) _list->addWidget(_linha(sale, parent));
    }
    _list->addStretch(1);
}

QWidget* PinpdvExpressScreen::_linha(const Json& sale, QWidget* parent) {
    const JsonReader reader(sale);
    const QString status = reader.asText("status").value_or(QString());
    // Red with the crossed glyph is the starting value, so it stands for each status other than
    // the two tested below, a missing one included. A sale with status "aprovada" turns green, and
    // "cancelada" grey.
    QColor color(0xE5, 0x39, 0x35);
    QString glyph = MaterialIcons::highlightOff;
    if (status == QStringLiteral("aprovada")) {
        color = QColor(0x43, 0xA0, 0x47);
        glyph = MaterialIcons::checkCircle;
    } else if (status == QStringLiteral("cancelada")) {
        color = QColor(0x75, 0x75, 0x75);
        glyph = MaterialIcons::block;
    }
    // The whole row is one button with a layout inside, so a click or the keyboard can open the
    // actions. The minimum height is needed because a QPushButton takes its size hint from its own
    // text and icon, which are empty here, and not from the layout.
    auto* card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("expressSale"));
    card->setProperty("themeRole", QStringLiteral("sheetEntry"));
    card->setMinimumHeight(68);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    QLabel* badge = glyphLabel(glyph, "accentIcon", 24, card);
    setLabelColour(badge, color);
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(themedLabel(PriceConverter::convertPrice(amountOf(reader, "valor")),
                                 {"bodyText", 15, QFont::Bold}, card));
    // Optional texts are added only when they are not empty, so a sale without terminal or details
    // gets a shorter card and no blank lines.
    const QString line = PinpdvPresentation::expressSaleLine(sale);
    if (!line.isEmpty()) texts->addWidget(themedLabel(line, {"secondaryText", 12}, card));
    const QString terminal = reader.asText("terminal").value_or(QString());
    if (!terminal.isEmpty()) texts->addWidget(themedLabel(terminal, {"hint", 11}, card));
    auto* tags = new QHBoxLayout();
    // The same reading of the sale decides the entries of the sheet in _abrirAcoes(), so the tags
    // and the offered actions agree.
    const ExpressSaleActions state = ExpressSaleActions::of(sale);
    if (state.conciliado)
        tags->addWidget(tag(QStringLiteral("conferida"), QColor(0x43, 0xA0, 0x47), card));
    if (state.linked) tags->addWidget(tag(QStringLiteral("mesa"), PaymentColours::teal, card));
    if (reader.optionalFlag("no_caixa").value_or(false))
        tags->addWidget(tag(QStringLiteral("no caixa"), PaymentColours::teal, card));
    tags->addStretch(1);
    texts->addLayout(tags);
    row->addLayout(texts, 1);
    row->addWidget(glyphLabel(MaterialIcons::chevronRight, "disabledText", 22, card));
    // Mouse events pass through the labels to the button below them. This must come after the last
    // label is added, since findChildren() returns only those that exist at this moment.
    for (QLabel* label : card->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The sale is captured by value: a reload may replace the model's list while the row or its
    // sheet is still in use.
    connect(card, &QPushButton::clicked, this,
            [this, sale] { runDetached(_abrirAcoes(sale), QStringLiteral("ações da venda")); });
    return card;
}

void PinpdvExpressScreen::_resumoTab() {
    clearLayout(_resumo);
    QWidget* parent = _resumo->parentWidget();
    // redraw() gets here once the list is loaded, and the report may still be absent then. The tab
    // shows its own waiting text until a later redraw finds the report.
    if (!_sales.report()) {
        _resumo->addWidget(themedLabel(QStringLiteral("Carregando…"), {"hint", 14}, parent));
        _resumo->addStretch(1);
        return;
    }
    const JsonReader report(*_sales.report());
    _resumo->addWidget(stat(
        QStringLiteral("Total aprovado"), PriceConverter::convertPrice(amountOf(report, "total")),
        QStringLiteral("%1 venda(s)").arg(report.integerOrText("qtd").value_or(0)),
        PaymentColours::teal, true, parent));
    // Stands in for missing sections. It has to be a local that lives as long as the method,
    // because objectAt() returns a reference to it.
    const Json none = Json::object();
    // Gives the section under the key, or the empty object if the key is absent or holds something
    // else. The readers below can then ask for fields without testing the section first, and get
    // their defaults.
    const auto objectAt = [&](std::string_view key) -> const Json& {
        const Json* v = report.value(key);
        return v && v->is_object() ? *v : none;
    };
    const JsonReader naoContabilizadas(objectAt("nao_contabilizadas"));
    // One of the two figures is enough to show the warning: an amount of 0 with a count of 2 still
    // gives a card saying 2 sales. With both at zero or missing, the card is left out.
    if (naoContabilizadas.numberOrText("valor").value_or(0) > 0 ||
        naoContabilizadas.integerOrText("qtd").value_or(0) != 0) {
        QWidget* warn = stat(QStringLiteral("Não contabilizadas"),
                             PriceConverter::convertPrice(amountOf(naoContabilizadas, "valor")),
                             QStringLiteral("%1 venda(s) — nem no caixa, nem em pedido")
                                 .arg(naoContabilizadas.integerOrText("qtd").value_or(0)),
                             PaymentColours::orange, true, parent);
        warn->setObjectName(QStringLiteral("expressNaoContabilizadas"));
        _resumo->addWidget(warn);
    }
    auto* pair1 = new QHBoxLayout();
    // std::pair deduces two const char pointers here, so captions of different lengths share one
    // type and fit in the list. The captions contain accented letters, which is why they are read
    // with fromUtf8.
    for (const auto& [caption, key] : {std::pair{"Vinculadas a pedido", "vinculadas_pedido"},
                                       std::pair{"Lançadas no caixa", "lancadas_caixa"}}) {
        const JsonReader part(objectAt(key));
        pair1->addWidget(
            stat(QString::fromUtf8(caption), PriceConverter::convertPrice(amountOf(part, "valor")),
                 QString::number(part.integerOrText("qtd").value_or(0)), QColor(), false, parent));
    }
    _resumo->addLayout(pair1);
    auto* pair2 = new QHBoxLayout();
    pair2->addWidget(stat(QStringLiteral("Conferidas"),
                          QString::number(report.integerOrText("conferidas").value_or(0)),
                          QString(), QColor(), false, parent));
    pair2->addWidget(stat(QStringLiteral("Canceladas/negadas"),
                          QString::number(report.integerOrText("qtd_cancelada").value_or(0)),
                          QString(), QColor(), false, parent));
    _resumo->addLayout(pair2);
    // Each breakdown is an object whose keys are the row names and whose values are the amounts,
    // such as one entry per card brand under "por_bandeira".
    for (const auto& [title, key] :
         {std::pair{"Por bandeira", "por_bandeira"}, std::pair{"Por forma", "por_tipo"},
          std::pair{"Por maquininha", "por_terminal"}, std::pair{"Por dia", "por_dia"}}) {
        const Json& breakdown = objectAt(key);
        // A breakdown that is missing or empty loses its title as well, so no heading stands
        // without rows.
        if (breakdown.empty()) continue;
        _resumo->addWidget(
            themedLabel(QString::fromUtf8(title), {"bodyText", 14, QFont::Bold}, parent));
        for (auto it = breakdown.begin(); it != breakdown.end(); ++it) {
            auto* line = new QHBoxLayout();
            line->addWidget(
                themedLabel(QString::fromStdString(it.key()), {"bodyText", 13}, parent));
            line->addStretch(1);
            line->addWidget(
                themedLabel(PinpdvPresentation::fmtValor(it.value()), {"bodyText", 13}, parent));
            _resumo->addLayout(line);
        }
    }
    // Takes the spare height, so that the cards and rows keep their own height at the top.
    _resumo->addStretch(1);
}

QCoro::Task<> PinpdvExpressScreen::_escolherPeriodo() {
    // The page can be closed while the picker is open. The guarded pointer becomes null then, and
    // the test after the wait stops the coroutine before it touches _sales.
    QPointer<PinpdvExpressScreen> self(this);
    const QDate today = Clock::now().date();
    // The picker accepts the last 180 days up to today: on 30 June of a common year the first day
    // offered is 1 January. It starts from the period now shown.
    const auto picked =
        co_await showPeriodPicker(today.addDays(-180), today, _sales.start(), _sales.end());
    // No value means the picker was dismissed, and the period stays as it is.
    if (!self || !picked) co_return;
    _sales.setPeriod(picked->first, picked->second);
}

// The sale is taken by value because a coroutine keeps its parameters in its frame: the reader and
// the later calls still need it after the sheet closes, when the row that started this may be
// gone.
QCoro::Task<> PinpdvExpressScreen::_abrirAcoes(Json sale) {
    QPointer<PinpdvExpressScreen> self(this);
    const JsonReader reader(sale);
    const ExpressSaleActions state = ExpressSaleActions::of(sale);
    // The subtitle joins the parts that are present, so a sale with only brand and terminal shows
    // those two with one separator between them.
    QStringList sub;
    const QString brand = reader.asText("bandeira").value_or(QString());
    const QString nsu = reader.asText("nsu").value_or(QString());
    const QString terminal = reader.asText("terminal").value_or(QString());
    if (!brand.isEmpty()) sub.append(brand);
    if (!nsu.isEmpty()) sub.append(QStringLiteral("NSU ") + nsu);
    if (!terminal.isEmpty()) sub.append(terminal);

    // choices and kinds grow together, one entry each, so the index the sheet returns also finds
    // the action. The index cannot be used as the enum value, because entries are left out. For a
    // linked sale that cannot go into the caixa but can change table, kinds is reconcile, link,
    // unlink: index 1 then means link, although link has the value 2.
    enum Action { reconcile, include, link, unlink };
    QList<SheetChoice> choices;
    QList<Action> kinds;
    // Offered for each sale, so the sheet is never empty. The wording follows the current state,
    // while the action behind both texts is the same reconcile().
    choices.append({state.conciliado ? QStringLiteral("Desmarcar conferência")
                                     : QStringLiteral("Marcar como conferida"),
                    QStringLiteral("Bate com o extrato da adquirente")});
    kinds.append(reconcile);
    if (state.canIncludeInCaixa) {
        choices.append({QStringLiteral("Incluir no fechamento do caixa"),
                        QStringLiteral("Pra bater com o total de cartão do caixa")});
        kinds.append(include);
    }
    if (state.canLinkTable) {
        choices.append({state.linked ? QStringLiteral("Trocar mesa vinculada")
                                     : QStringLiteral("Vincular a uma mesa"),
                        QStringLiteral("O cartão foi pra pagar uma conta aberta")});
        kinds.append(link);
    }
    // Depends only on the existing link and not on canLinkTable, so a linked sale can be released
    // even when no other table may be chosen.
    if (state.linked) {
        choices.append({QStringLiteral("Desvincular da mesa"), QString()});
        kinds.append(unlink);
    }
    const std::optional<int> chosen =
        co_await showChoiceSheet(PriceConverter::convertPrice(amountOf(reader, "valor")),
                                 sub.join(QStringLiteral(" · ")), choices);
    // Stops if the page was closed during the choice or the sheet was dismissed; only after this
    // may members be used again.
    if (!self || !chosen) co_return;
    // Nothing of the screen is used after these waits, so no second test of the pointer is needed
    // here.
    switch (kinds.at(*chosen)) {
        case reconcile:
            co_await _sales.reconcile(sale);
            break;
        case include:
            co_await _sales._incluirNoCaixa(sale);
            break;
        case link:
            co_await _vincularMesa(sale);
            break;
        case unlink:
            co_await _sales.unlink(sale);
            break;
    }
}

QCoro::Task<> PinpdvExpressScreen::_vincularMesa(Json sale) {
    QPointer<PinpdvExpressScreen> self(this);
    // This copy of the candidates is kept through the wait. The index that comes back belongs to
    // this list, and asking the model again could give other tables in another order.
    const QList<ExpressTableCandidate> tables = _sales.linkCandidates();
    // With no table to offer, the action ends without opening a sheet.
    if (tables.isEmpty()) co_return;
    QList<SheetChoice> choices;
    // A table whose total is not known is still offered, with an empty second line instead of a
    // price of zero.
    for (const ExpressTableCandidate& t : tables)
        choices.append({QStringLiteral("Mesa %1").arg(t.number),
                        t.total ? PriceConverter::convertPrice(*t.total) : QString()});
    const std::optional<int> chosen =
        co_await showChoiceSheet(QStringLiteral("Vincular a qual mesa?"), QString(), choices);
    if (!self || !chosen) co_return;
    // The sale is linked to the table's order and not to the table number, which serves only as
    // the text of the choice.
    co_await _sales.link(sale, tables.at(*chosen).orderId);
}

// Opens the page if a terminal controller is registered, else does nothing. The options are filled
// as in expressSalesOptions() in payment_feature_routes.cpp, so a change to one has to be made in
// the other for both ways in to behave alike.
QCoro::Task<> showPinpdvExpress() {
    PinpdvController* terminal = Get::tryFind<PinpdvController>();
    if (!terminal) co_return;
    ExpressSalesOptions options;
    // Asked at the time of use and not stored, so a session opened or closed while the page is up
    // is noticed.
    options.openSessionId = []() -> std::optional<qint64> {
        const CaixaController* caixa = Get::tryFind<CaixaController>();
        if (!caixa || !caixa->caixaAtivo()) return std::nullopt;
        return caixa->caixaAtivo()->id;
    };
    // Only tables with an order can take a sale. The total comes from currentOrder and is left
    // empty when that is not set, which the table sheet shows as no price.
    options.tables = [] {
        QList<ExpressTableCandidate> out;
        if (const TableController* floor = Get::tryFind<TableController>())
            for (const auto& table : floor->tables())
                if (table && table->orderId)
                    out.append({table->number, *table->orderId,
                                table->currentOrder
                                    ? std::optional<double>(table->currentOrder->total)
                                    : std::nullopt});
        return out;
    };
    // Copies the options and the controller pointer, since the factory is moved away and must not
    // depend on this function's locals.
    ViewFactory factory = [terminal, options] {
        return new PinpdvExpressScreen(*terminal, options);
    };
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

// For callers that are not coroutines, such as a plain click handler: it starts the page and
// returns without waiting for it.
void openPinpdvExpress() {
    runDetached(showPinpdvExpress(), QStringLiteral("vendas na maquininha"));
}
