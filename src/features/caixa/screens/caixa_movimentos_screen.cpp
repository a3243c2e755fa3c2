/*
 * Shows the session's movements as blocks, with a filter, a footer of totals and dialogs for
 * registering a top-up or a withdrawal. rebuild() filters the controller's transactions, groups
 * them into blocks and picks one of three stacked pages. placeBlocks() compares the new blocks
 * with those in _slots by key, keeps matching widgets and leaves the others pending;
 * buildPending() then makes those in small batches over several event loop turns. _generation ties
 * these batches to the placement that started them, so a newer one ends the older.
 */
#include "features/caixa/screens/caixa_movimentos_screen.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/widgets/caixa_filtro_drawer.h"
#include "features/caixa/widgets/caixa_movimento_card.h"
#include "features/caixa/widgets/caixa_movimento_dialog.h"
#include "features/caixa/widgets/caixa_venda_tile.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

using namespace CaixaMovimentos;

CaixaMovimentosScreen::CaixaMovimentosScreen(CaixaScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("caixaMovimentosScreen"));
    setScaffoldBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    QToolButton* suprimento =
        glyphToolButton(MaterialIcons::addCircle, "caixaGreenText", 22, actions,
                        "caixaMovimentosSuprimento", QStringLiteral("Suprimento"));
    QToolButton* sangria = glyphToolButton(MaterialIcons::removeCircle, "caixaRedText", 22, actions,
                                           "caixaMovimentosSangria", QStringLiteral("Sangria"));
    QToolButton* filtros = glyphToolButton(MaterialIcons::tune, "iconButton", 22, actions,
                                           "caixaMovimentosFiltros", QStringLiteral("Filtros"));
    // The dot is a child of the button outside any layout, so its place is set by hand. It starts
    // hidden, and rebuild() shows it when the filter restricts something.
    _filtroDot = new QLabel(filtros);
    _filtroDot->setObjectName(QStringLiteral("caixaFiltroDot"));
    _filtroDot->setProperty("themeRole", QStringLiteral("caixaFilterDot"));
    _filtroDot->setFixedSize(8, 8);
    _filtroDot->move(24, 4);
    _filtroDot->hide();
    connect(suprimento, &QToolButton::clicked, this, [this] {
        runDetached(abrirDialogMovimento(true), QStringLiteral("caixa top-up dialog"));
    });
    connect(sangria, &QToolButton::clicked, this, [this] {
        runDetached(abrirDialogMovimento(false), QStringLiteral("caixa withdrawal dialog"));
    });
    connect(filtros, &QToolButton::clicked, this, [this] { abrirFiltros(); });
    actionRow->addWidget(suprimento);
    actionRow->addWidget(sangria);
    actionRow->addWidget(filtros);
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Movimentos do Caixa"), true, {}, actions,
                                           this));

    auto* content = new QWidget(this);
    _stack = new QStackedLayout(content);
    _loading = new QWidget(content);
    auto* loadingColumn = new QVBoxLayout(_loading);
    loadingColumn->addWidget(new CircularProgressWidget(_loading), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _empty = new QWidget(content);
    auto* emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(glyphLabel(MaterialIcons::receiptLong, "hint", 72, _empty));
    _status = themedLabel(QStringLiteral("Nenhuma transação encontrada"),
                          {"hint", 15, QFont::Normal, TextWrap::words}, _empty);
    _status->setObjectName(QStringLiteral("caixaMovimentosVazio"));
    _status->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(_status);
    emptyColumn->addStretch(1);
    _stack->addWidget(_empty);
    _listPage = new QWidget(content);
    auto* listColumn = new QVBoxLayout(_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    _scroll = new QScrollArea(_listPage);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _listBody = new QWidget;
    _listBody->setObjectName(QStringLiteral("caixaMovimentosLista"));
    setScaffoldBackground(_listBody);
    _list = new QVBoxLayout(_listBody);
    _list->setContentsMargins(12, 8, 12, 8);
    _list->setSpacing(5);
    _scroll->setWidget(_listBody);
    listColumn->addWidget(_scroll, 1);
    _footerHolder = new QWidget(_listPage);
    _footerHolder->setObjectName(QStringLiteral("caixaMovimentosRodape"));
    _footerHolder->setProperty("themeRole", QStringLiteral("card"));
    _footerHolder->setAttribute(Qt::WA_StyledBackground);
    _footerLayout = new QVBoxLayout(_footerHolder);
    _footerLayout->setContentsMargins(16, 8, 16, 8);
    listColumn->addWidget(_footerHolder);
    _stack->addWidget(_listPage);
    page->addWidget(content, 1);

    // Applying a filter works on the transactions already loaded: it stores the filter and
    // rebuilds, without asking the controller for new data.
    _drawer = new CaixaFiltroDrawer(_deps.datePicker, [this](Filtro aplicado) {
        _filtro = std::move(aplicado);
        rebuild();
    }, this);

    new ControllerFollower(this, {_deps.caixa}, [this] { rebuild(); });
    rebuild();
    QTimer::singleShot(0, this, [this] {
        if (_deps.caixa)
            runDetached(_deps.caixa->carregarTransacoes(), QStringLiteral("caixa movements load"));
    });
}

CaixaMovimentosScreen::~CaixaMovimentosScreen() = default;

void CaixaMovimentosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDrawer();
}

// The drawer is in no layout, so it has to follow the screen's size by hand. It is kept at the
// right edge over the full height: in a screen 1000 pixels wide, a drawer of 300 would start at x
// = 700.
void CaixaMovimentosScreen::placeDrawer() {
    _drawer->setGeometry(width() - CaixaFiltroDrawer::drawerWidth, 0,
                         CaixaFiltroDrawer::drawerWidth, height());
}

void CaixaMovimentosScreen::abrirFiltros() {
    placeDrawer();
    // Hands over the filter in force, so the drawer opens on what is applied now.
    _drawer->abrir(_filtro);
}

void CaixaMovimentosScreen::rebuild() {
    // Done before the early returns, so the dot is right on the loading and empty pages too.
    _filtroDot->setVisible(_filtro.restringe());
    if (!_deps.caixa || _deps.caixa->isLoading()) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    const QList<CaixaTransacaoModel> filtradas = filtrar(_deps.caixa->transacoes(), _filtro);
    // The old blocks and _slots are left alone behind the empty page. The next list that has
    // entries is compared with them, so widgets that match again are reused.
    if (filtradas.isEmpty()) {
        _stack->setCurrentWidget(_empty);
        return;
    }
    const QList<Bloco> blocos = montarBlocos(filtradas);
    placeBlocks(blocos);
    clearLayout(_footerLayout, ClearedWidgets::takenOutAtOnce);
    // The count is of blocks and the sums are of transactions. A sale block can hold several
    // transaction ids, so five transactions may well be counted as three.
    _footerLayout->addWidget(buildRodape(filtradas, blocos.size()));
    _stack->setCurrentWidget(_listPage);
}

QString CaixaMovimentosScreen::keyOf(const Bloco& bloco) {
    // Everything a block shows: an unchanged block keeps its widget across rebuilds.
    QStringList parts;
    // The leading letter keeps a sale and a plain movement from ever sharing a key. When a block
    // comes to show a new value, that value has to be added here, or its widget would be kept with
    // the old one.
    if (bloco.venda) {
        const VendaBloco& v = *bloco.venda;
        parts << QStringLiteral("v") << v.titulo << v.dataHora << QString::number(v.total)
              << QString::number(v.troco) << QString::number(v.qtdItens)
              << QString::number(v.cancelada) << v.employeeName.value_or(QString());
        for (qint64 id : v.transacaoIds) parts << QString::number(id);
        for (const auto& [metodo, valor] : v.pagamentos) parts << metodo << QString::number(valor);
    } else {
        const CaixaTransacaoModel& m = *bloco.movimento;
        // An absent id becomes -1, which keeps it apart from an id of 0.
        parts << QStringLiteral("m") << QString::number(m.id.value_or(-1)) << m.tipo.value_or(QString())
              << m.metodoPagamento.value_or(QString()) << QString::number(m.valor.value_or(0))
              << m.descricao.value_or(QString()) << m.createdAt.value_or(QString())
              << QString::number(m.orderId.value_or(-1)) << m.orderStatus.value_or(QString());
    }
    // The separator is a control character not expected in the texts, so neighbouring fields
    // cannot run together: "ab", "c" and "a", "bc" give different keys, while plain joining would
    // make both "abc".
    return parts.join(QChar(0x1F));
}

QWidget* CaixaMovimentosScreen::makeBlock(const Bloco& bloco) {
    // A block carries either a sale or a movement. The movement is dereferenced unchecked when
    // there is no sale, so one of the two must be set.
    if (bloco.venda) return new CaixaVendaTile(*bloco.venda, _deps, _listBody);
    return new CaixaMovimentoCard(*bloco.movimento, _deps, _listBody);
}

void CaixaMovimentosScreen::placeBlocks(const QList<Bloco>& blocos) {
    // Each key maps to a list because two blocks may look exactly alike. Taking widgets from the
    // list one at a time gives each to one slot only.
    QHash<QString, QList<QWidget*>> previous;
    QList<QWidget*> before;
    // Slots still waiting for their widget are passed over; if their block is still wanted, it
    // becomes pending again below.
    for (const Slot& slot : _slots)
        if (slot.widget) {
            previous[slot.key].append(slot.widget);
            before.append(slot.widget);
        }
    QList<Slot> slots;
    slots.reserve(blocos.size());
    QList<QWidget*> kept;
    for (const Bloco& bloco : blocos) {
        Slot slot{keyOf(bloco), nullptr, std::nullopt};
        // The lookup creates an empty list for an unknown key, so new blocks need no special case.
        // The reference is used only within this pass, before the next lookup can move the
        // entries.
        QList<QWidget*>& reusable = previous[slot.key];
        if (!reusable.isEmpty()) {
            slot.widget = reusable.takeFirst();
            kept.append(slot.widget);
        } else {
            slot.pending = bloco;
        }
        slots.append(std::move(slot));
    }
    // What is left in the lists was claimed by no new block. With A, B, C on screen and A, D, C
    // wanted, A and C are kept, D is pending and B ends up here.
    QSet<QWidget*> unused;
    for (const QList<QWidget*>& list : std::as_const(previous))
        for (QWidget* w : list) unused.insert(w);
    // Reduces the old order to the widgets that stay. In the example both lists are then A, C, so
    // the layout is left as it is; had C come before A, they would differ and everything would be
    // added again.
    before.removeIf([&unused](QWidget* w) { return unused.contains(w); });
    // Laying hundreds of blocks out again is what costs: when the blocks that stay keep their
    // order, only the ones that left go and the new ones are put in their places.
    if (before != kept) {
        while (QLayoutItem* item = _list->takeAt(0)) delete item;
        // Deleting a layout item does not delete its widget, so the kept ones can be added again
        // in the new order. The stretch was removed with the items and has to follow them.
        for (QWidget* w : std::as_const(kept)) _list->addWidget(w);
        _list->addStretch(1);
    } else if (_list->count() == 0) {
        // Only for a layout that is still empty. From then on the stretch stays last, because new
        // blocks are inserted in front of it.
        _list->addStretch(1);
    }
    // Destroying a widget also takes it out of its layout. This must come before buildPending(),
    // which works out positions from the slots alone and would be thrown off by leftovers.
    for (QWidget* w : std::as_const(unused)) delete w;
    _slots = std::move(slots);
    // Makes any batch still queued for the previous slots return without doing anything.
    ++_generation;
    buildPending(_generation);
}

void CaixaMovimentosScreen::buildPending(quint64 generation) {
    // A queued call may arrive after _slots was replaced. The newer placement has its own chain,
    // and two chains at once would exceed the batch size.
    if (generation != _generation) return;
    // New blocks are made a few at a time, so the screen answers while a long list fills in.
    int made = 0;
    // Counts the slots that already have a widget, which is the position in the layout for the
    // next one. With A and C placed and D pending between them, D is inserted at 1 and C moves to
    // 2.
    int index = 0;
    for (Slot& slot : _slots) {
        if (slot.pending) {
            // Tested only on meeting one more pending slot, so a list that exactly fills the batch
            // queues no further turn. The next turn starts again from the first slot and merely
            // counts the blocks already made.
            if (made == blocksPerTurn) {
                QTimer::singleShot(0, this, [this, generation] { buildPending(generation); });
                return;
            }
            slot.widget = makeBlock(*slot.pending);
            // Marks the slot as done, so the next turn does not make it twice, and frees the
            // copied block.
            slot.pending.reset();
            _list->insertWidget(index, slot.widget);
            ++made;
        }
        if (slot.widget) ++index;
    }
}

QWidget* CaixaMovimentosScreen::buildRodape(const QList<CaixaTransacaoModel>& filtradas,
                                            qsizetype blocos) {
    auto* footer = new QWidget(_footerHolder);
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* count = themedLabel(QStringLiteral("Total das transações filtradas (") +
                                    QString::number(blocos) + QLatin1Char(')'),
                                {"bodyText", 13, QFont::Medium, TextWrap::words}, footer);
    count->setObjectName(QStringLiteral("caixaRodapeContagem"));
    column->addWidget(count);
    // Worked out from the filtered transactions, so the three sums follow the filter and not the
    // whole session.
    const Rodape r = rodape(filtradas);
    auto* chips = new QHBoxLayout;
    // Adds a caption above its amount. The equal stretch gives the three columns the same share of
    // the width.
    const auto chip = [footer, chips](const QString& caption, double valor, const char* role,
                                      const char* name) {
        auto* box = new QVBoxLayout;
        QLabel* c = themedLabel(caption, {"hint", 12, QFont::Normal, TextWrap::words}, footer);
        c->setAlignment(Qt::AlignCenter);
        box->addWidget(c);
        QLabel* v = themedLabel(PriceConverter::convertPrice(valor),
                                {role, 15, QFont::Bold, TextWrap::words}, footer);
        v->setObjectName(QLatin1String(name));
        v->setAlignment(Qt::AlignCenter);
        box->addWidget(v);
        chips->addLayout(box, 1);
    };
    chip(QStringLiteral("Vendas"), r.vendas, "caixaGreenText", "caixaRodapeVendas");
    chip(QStringLiteral("Entradas"), r.entradas, "caixaBlueText", "caixaRodapeEntradas");
    chip(QStringLiteral("Saídas"), r.saidas, "caixaRedText", "caixaRodapeSaidas");
    column->addLayout(chips);
    return footer;
}

QCoro::Task<> CaixaMovimentosScreen::abrirDialogMovimento(bool suprimento) {
    // Copied before the first await. From there on only locals and the parameter are used, all
    // held in the coroutine frame, so the result is registered and reported even if the screen is
    // gone by then.
    CaixaController* caixa = _deps.caixa;
    const QVariant answer = co_await Navigation::showView(
        ViewKind::dialog, [suprimento] { return new CaixaMovimentoDialog(suprimento); });
    const std::optional<CaixaMovimentoDialog::Resultado> resultado =
        CaixaMovimentoDialog::resultadoDe(answer);
    // An answer that holds no result, or a missing controller, ends it here with no message.
    if (!resultado || !caixa) co_return;
    bool ok = false;
    // The flag that chose the dialog also chooses the call. The list is not rebuilt from here; it
    // follows the controller's own notifications.
    if (suprimento) ok = co_await caixa->registrarSuprimento(resultado->descricao, resultado->valor);
    else ok = co_await caixa->registrarSangria(resultado->descricao, resultado->valor);
    AppSnackbarRequest request;
    request.colorText = QColor(Qt::white);
    request.durationMs = 3000;
    if (ok) {
        request.title = QStringLiteral("Sucesso");
        request.message = (suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Sangria")) +
                          QStringLiteral(" registrado.");
        request.backgroundColor = QColor(0x43, 0xA0, 0x47);
    } else {
        request.title = QStringLiteral("Erro");
        request.message = QStringLiteral("Não foi possível registrar.");
        request.backgroundColor = QColor(0xE5, 0x39, 0x35);
    }
    showAppSnackbar(request);
}
