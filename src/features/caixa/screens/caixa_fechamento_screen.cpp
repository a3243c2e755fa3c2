/*
 * Shows the summary of the open session and closes it. The screen keeps little state of its own:
 * the pending sale counts with their totals, the iFood ids and two flags. rebuild() throws the
 * whole scrolled content away and builds it anew, on controller changes and after the screen's own
 * state changes. The slow work sits in detached coroutines, so each one that touches members after
 * an await first checks through a QPointer that the screen still exists. Closing runs from the
 * confirm button through confirmarFechamento() to fechar(), which sets _fechado and so switches
 * rebuild() to the success view.
 */
#include "features/caixa/screens/caixa_fechamento_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_pendencias_controller.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "features/caixa/helpers/caixa_fechamento_resumo.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/caixa/widgets/caixa_amount_row.h"
#include "features/caixa/widgets/caixa_confirm_dialog.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/card_terminal_sales_review.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// The label takes the spare width and may wrap, while the value keeps its full text on one line:
// setWordWrap(false) takes back the wrapping its label style asked for. The value's object name is
// the same in each card, so a lookup has to go through the card's own name first.
QWidget* infoCard(const QString& label, const QString& text, const char* name, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QLatin1String(name));
    card->setProperty("themeRole", QStringLiteral("caixaCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(themedLabel(label, {"hint", 13, QFont::Normal, TextWrap::words}, card), 1);
    QLabel* value = themedLabel(text, {"bodyText", 15, QFont::Bold, TextWrap::words}, card);
    value->setObjectName(QStringLiteral("caixaInfoValor"));
    value->setWordWrap(false);
    row->addWidget(value);
    return card;
}

}  // namespace

CaixaFechamentoScreen::CaixaFechamentoScreen(CaixaScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("caixaFechamentoScreen"));
    setScaffoldBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Fechamento de Caixa"), true, {}, nullptr, this));
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    page->addWidget(_scroll, 1);
    new ControllerFollower(this, {_deps.caixa}, [this] { rebuild(); });
    // Fills the page before any answer arrives. It has to follow the creation of _scroll, which
    // rebuild() dereferences.
    rebuild();
    // QCoro tasks run at once up to their first suspension, so both checks really start inside the
    // constructor. They are independent: whichever answers first rebuilds the page with its own
    // warning, and the other adds its warning later.
    runDetached(checarExpressaPendente(), QStringLiteral("caixa card-terminal check"));
    runDetached(checarIfoodPendente(), QStringLiteral("caixa iFood check"));
    // Waits for the event loop, so the load starts after construction is over. With this as the
    // context object, Qt drops the call if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (_deps.caixa)
            runDetached(_deps.caixa->carregarTransacoes(), QStringLiteral("caixa movements load"));
    });
}

CaixaFechamentoScreen::~CaixaFechamentoScreen() = default;

// When no review implementation is registered the await is skipped, and the check and the
// movements are still read again.
QCoro::Task<> CaixaFechamentoScreen::revisarVendasNaMaquininha() {
    QPointer<CaixaFechamentoScreen> self(this);
    // The terminal's sales page, where they are put into this session; then the check and the
    // movements are read again.
    if (CardTerminalSalesReview* review = Get::tryFind<CardTerminalSalesReview>())
        co_await review->reviewExpressSales();
    // The screen may have been destroyed while the review was open. The calls below start member
    // coroutines and read _deps, so they must not run then.
    if (!self) co_return;
    runDetached(checarExpressaPendente(), QStringLiteral("caixa card-terminal check"));
    if (_deps.caixa)
        runDetached(_deps.caixa->carregarTransacoes(), QStringLiteral("caixa movements reload"));
}

QCoro::Task<> CaixaFechamentoScreen::checarExpressaPendente() {
    if (!_deps.pendencias) co_return;
    QPointer<CaixaFechamentoScreen> self(this);
    const std::optional<CaixaExpressPendente> answer =
        co_await _deps.pendencias->checarExpressaPendente(Clock::now().date());
    // An empty answer keeps the last known figures: after a check that found 2 sales, one without
    // an answer leaves the warning at 2. An answer with a quantity of 0 is different, it is stored
    // and makes the warning disappear.
    if (!self || !answer) co_return;
    _expressQtd = answer->qtd;
    _expressTotal = answer->total;
    rebuild();
}

QCoro::Task<> CaixaFechamentoScreen::checarIfoodPendente() {
    if (!_deps.pendencias) co_return;
    QPointer<CaixaFechamentoScreen> self(this);
    const std::optional<CaixaIfoodPendente> answer =
        co_await _deps.pendencias->checarIfoodPendente();
    if (!self || !answer) co_return;
    _ifoodQtd = answer->qtd;
    _ifoodTotal = answer->valor;
    // The ids have to come from the same answer as the count, because incluirIfoodNoFechamento()
    // sends exactly this list while the warning shows the count and the total.
    _ifoodIds = answer->ids;
    rebuild();
}

QCoro::Task<> CaixaFechamentoScreen::incluirIfoodNoFechamento() {
    CaixaController* caixa = _deps.caixa;
    // The push needs a session to attach the sales to, so an active session without an id stops it
    // just as a missing session does. An empty id list also ends here, before the progress state
    // is shown.
    if (!caixa || !caixa->caixaAtivo() || !caixa->caixaAtivo()->id || _ifoodIds.isEmpty() ||
        !_deps.pendencias)
        co_return;
    QPointer<CaixaFechamentoScreen> self(this);
    // Set before the rebuild, because buildAvisos() reads it to show a progress circle in place of
    // the button. With the button gone, a second click cannot start the same push again.
    _incluindo = true;
    rebuild();
    const int incluidas =
        co_await _deps.pendencias->incluirIfood(_ifoodIds, *caixa->caixaAtivo()->id);
    if (!self) co_return;
    // Cleared and redrawn here and not left to the check below: if that check gives no answer it
    // does not rebuild, and the progress circle would stay.
    _incluindo = false;
    rebuild();
    // Awaited so that the warning reflects the push before the message appears. The screen may be
    // destroyed during this wait too, but the rest uses only locals of the coroutine, which is why
    // no second check of self follows.
    co_await checarIfoodPendente();
    runDetached(caixa->carregarTransacoes(), QStringLiteral("caixa movements reload"));
    AppSnackbarRequest request;
    request.colorText = QColor(Qt::white);
    request.durationMs = 3000;
    // Only a count of zero gives the orange warning. A partial push, say 2 of 3 sales, takes the
    // other branch and reports the 2 that went in.
    if (incluidas == 0) {
        request.title = QStringLiteral("Atenção");
        request.message = QStringLiteral("Nenhuma venda pôde ser incluída.");
        request.backgroundColor = QColor(0xF5, 0x7C, 0x00);
    } else {
        request.title = QStringLiteral("Pronto");
        request.message = QString::number(incluidas) +
                          QStringLiteral(" venda(s) do iFood incluída(s) neste fechamento.");
        request.backgroundColor = QColor(0x43, 0xA0, 0x47);
    }
    showAppSnackbar(request);
}

QCoro::Task<> CaixaFechamentoScreen::confirmarFechamento() {
    QPointer<CaixaFechamentoScreen> self(this);
    const bool confirmado = co_await CaixaConfirmDialog::ask(
        QStringLiteral("Fechar Caixa?"),
        QStringLiteral("Esta ação encerrará a sessão atual. Confirma?"),
        QStringLiteral("Fechar Caixa"));
    // Leaves the session open when the cashier declines, and stops when the screen went away
    // behind the dialog, since fechar() reads members.
    if (!self || !confirmado) co_return;
    co_await fechar();
}

// Closes without asking, so callers that need the cashier's consent go through
// confirmarFechamento().
QCoro::Task<> CaixaFechamentoScreen::fechar() {
    CaixaController* caixa = _deps.caixa;
    if (!caixa) co_return;
    QPointer<CaixaFechamentoScreen> self(this);
    // Copied out of _deps before the await, so the receipt can still be printed if the screen is
    // destroyed while the session closes.
    CaixaPrinting* printing = _deps.printing;
    const bool ok = co_await caixa->fecharCaixa();
    // _fechado stays false here, so the summary and its confirm button remain and the cashier can
    // try again.
    if (!ok) {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Erro");
        request.message = QStringLiteral("Não foi possível fechar o caixa.");
        request.backgroundColor = QColor(0xE5, 0x39, 0x35);
        request.colorText = QColor(Qt::white);
        showAppSnackbar(request);
        co_return;
    }
    // Unlike the other coroutines, a destroyed screen does not end this one. Only the redraw is
    // skipped, because the closed session still needs its receipt.
    if (self) {
        _fechado = true;
        rebuild();
    }
    // The printer and the id are passed as parameters and not captured: parameters are copied into
    // the coroutine frame, while captures live in the lambda object, a temporary that is gone once
    // this statement ends. The id is read here, before printing can suspend, so a later change in
    // the controller does not alter which session is printed.
    if (printing && caixa->ultimoCaixaFechado() && caixa->ultimoCaixaFechado()->id)
        runDetached(
            [](CaixaPrinting* p, qint64 id) -> QCoro::Task<> {
                co_await p->printCaixaFechamento(id);
            }(printing, *caixa->ultimoCaixaFechado()->id),
            QStringLiteral("caixa closing receipt"));
}

void CaixaFechamentoScreen::rebuild() {
    // Read before the content goes, because replacing the widget changes the bar. Without it each
    // controller notification could throw the cashier back to the top.
    const int scrolled = _scroll->verticalScrollBar()->value();
    // takeWidget() hands ownership to the caller, hence the delete. No member points into the
    // removed content, so nothing else has to be reset.
    delete _scroll->takeWidget();
    _scroll->setWidget(_fechado ? buildSucesso() : buildConteudo());
    // The bar clamps the value to its current range, so a position beyond the end of shorter
    // content lands on the last one available.
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// Returns the box even when there is nothing to warn about, so the caller can add it
// unconditionally. Neither warning disables the confirm button.
QWidget* CaixaFechamentoScreen::buildAvisos(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Takes over the action widget, which callers create without a parent. The box and the column
    // are captured by value as pointers, and the lambda is used only within this method.
    const auto aviso = [box, column](const QString& glyph, const QString& text, QWidget* action,
                                     const char* name) {
        auto* warning = new QWidget(box);
        warning->setObjectName(QLatin1String(name));
        warning->setProperty("themeRole", QStringLiteral("caixaWarningBox"));
        warning->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(warning);
        auto* row = new QHBoxLayout;
        row->addWidget(glyphLabel(glyph, "caixaOrangeText", 22, warning), 0, Qt::AlignTop);
        QLabel* texto =
            themedLabel(text, {"bodyText", 13, QFont::Normal, TextWrap::words}, warning);
        texto->setObjectName(QStringLiteral("caixaAvisoTexto"));
        row->addWidget(texto, 1);
        layout->addLayout(row);
        action->setParent(warning);
        layout->addWidget(action, 0, Qt::AlignRight);
        column->addWidget(warning);
    };
    if (_expressQtd > 0) {
        auto* revisar = new QPushButton(QStringLiteral("Revisar"));
        revisar->setObjectName(QStringLiteral("caixaFechamentoRevisar"));
        revisar->setProperty("themeRole", QStringLiteral("caixaOrangeText"));
        revisar->setFlat(true);
        connect(revisar, &QPushButton::clicked, this, [this] {
            runDetached(revisarVendasNaMaquininha(), QStringLiteral("caixa card-terminal review"));
        });
        aviso(MaterialIcons::warning,
              QString::number(_expressQtd) +
                  QStringLiteral(" venda(s) de cartão feita(s) direto na maquininha (") +
                  PriceConverter::convertPrice(_expressTotal) +
                  QStringLiteral(") ainda não estão neste fechamento."),
              revisar, "caixaAvisoMaquininha");
    }
    if (_ifoodQtd > 0) {
        QWidget* action = nullptr;
        // Both variants end up in the same action slot of the warning, so the text with count and
        // total stays visible during the push.
        if (_incluindo) {
            action = new CircularProgressWidget;
            action->setFixedSize(20, 20);
        } else {
            auto* incluir = new QPushButton(QStringLiteral("Incluir no fechamento"));
            incluir->setObjectName(QStringLiteral("caixaFechamentoIncluirIfood"));
            incluir->setProperty("themeRole", QStringLiteral("caixaOrangeText"));
            incluir->setFlat(true);
            connect(incluir, &QPushButton::clicked, this, [this] {
                runDetached(incluirIfoodNoFechamento(), QStringLiteral("caixa iFood push"));
            });
            action = incluir;
        }
        aviso(MaterialIcons::deliveryDining,
              QString::number(_ifoodQtd) + QStringLiteral(" venda(s) do iFood (") +
                  PriceConverter::convertPrice(_ifoodTotal) +
                  QStringLiteral(") concluíram com o caixa fechado e ainda não estão neste "
                                 "fechamento."),
              action, "caixaAvisoIfood");
    }
    return box;
}

QWidget* CaixaFechamentoScreen::buildConteudo() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("caixaFechamentoConteudo"));
    setScaffoldBackground(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const std::optional<CaixaSessionModel> sessao =
        _deps.caixa ? _deps.caixa->caixaAtivo() : std::nullopt;
    // A missing controller counts as no movements and a missing session as no opening float, so
    // the page can be drawn in any state. The float shown below is the one in the result, not the
    // session's optional.
    const CaixaFechamentoResumo r = CaixaFechamentoResumo::calcular(
        _deps.caixa ? _deps.caixa->transacoes() : QList<CaixaTransacaoModel>(),
        sessao ? sessao->fundoInicial : std::nullopt);
    column->addWidget(infoCard(QStringLiteral("Abertura"),
                               sessao && sessao->openedAt ? *sessao->openedAt : QStringLiteral("—"),
                               "caixaFechamentoAbertura", body));
    column->addWidget(infoCard(QStringLiteral("Fundo Inicial"),
                               PriceConverter::convertPrice(r.fundoInicial), "caixaFechamentoFundo",
                               body));
    column->addWidget(buildAvisos(body));
    column->addWidget(themedLabel(QStringLiteral("Vendas por forma de pagamento"),
                                  {"bodyText", 15, QFont::Bold, TextWrap::words}, body));
    // One row per payment method in the list, including those whose sales come to zero. The key
    // serves both the lookup and the row's object name, so changing a key changes the name as
    // well.
    for (const auto& [label, key] : caixaFechamentoMetodos())
        column->addWidget(caixaAmountRow(label, PriceConverter::convertPrice(r.vendasEm(key)),
                                         false, "bodyText", body,
                                         QStringLiteral("caixaResumo_") + key));
    column->addWidget(horizontalDivider(body));
    // The order of the entries is the order on the page. The amounts come ready from the summary,
    // so a change in how a total is worked out belongs there and not in this table.
    const struct {
        QString label;
        double valor;
        const char* role;
        const char* name;
    } rows[] = {
        {QStringLiteral("Total em vendas"), r.totalVendas, "bodyText", "caixaResumoTotalVendas"},
        {QStringLiteral("Suprimentos (entradas)"), r.suprimentos, "caixaGreenText",
         "caixaResumoSuprimentos"},
        {QStringLiteral("Saidas por sangria"), r.sangrias, "caixaRedText", "caixaResumoSangrias"},
        {QStringLiteral("Saidas por troco"), r.troco, "caixaOrangeText", "caixaResumoTroco"},
        {QStringLiteral("Total de saidas"), r.totalSaidas(), "caixaRedText", "caixaResumoSaidas"},
        {QStringLiteral("Resultado operacional"), r.resultadoOperacional(), "bodyText",
         "caixaResumoResultado"},
        {QStringLiteral("Saldo esperado em caixa (dinheiro)"), r.saldoEsperadoDinheiro(),
         "caixaGreenText", "caixaResumoSaldo"}};
    for (const auto& row : rows)
        column->addWidget(caixaAmountRow(row.label, PriceConverter::convertPrice(row.valor), true,
                                         row.role, body, QLatin1String(row.name)));
    const bool loading = _deps.caixa && _deps.caixa->isLoading();
    QPushButton* confirmar = caixaGlyphButton(
        loading ? QStringLiteral("Fechando...") : QStringLiteral("Confirmar Fechamento"),
        "caixaDangerButton", MaterialIcons::lock, body, "caixaFechamentoConfirmar");
    confirmar->setFixedHeight(50);
    // Disabled while the controller is busy, so a second close cannot be started from here. The
    // controller's notification rebuilds the page, which is how the button gets its caption and
    // state back.
    confirmar->setEnabled(!loading && _deps.caixa);
    connect(confirmar, &QPushButton::clicked, this, [this] {
        runDetached(confirmarFechamento(), QStringLiteral("caixa closing confirmation"));
    });
    column->addWidget(confirmar);
    column->addStretch(1);
    return body;
}

QWidget* CaixaFechamentoScreen::buildSucesso() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("caixaFechamentoSucesso"));
    setScaffoldBackground(body);
    auto* column = new QVBoxLayout(body);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    column->addWidget(glyphLabel(MaterialIcons::checkCircle, "caixaGreenText", 80, body));
    QLabel* title = themedLabel(QStringLiteral("Caixa fechado com sucesso!"),
                                {"bodyText", 16, QFont::Bold, TextWrap::words}, body);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // One branch is a temporary, so the whole expression yields one, and binding it to a const
    // reference keeps it alive until the method returns.
    const std::optional<CaixaSessionModel>& fechado =
        _deps.caixa ? _deps.caixa->ultimoCaixaFechado() : std::optional<CaixaSessionModel>();
    QLabel* when = themedLabel(QStringLiteral("Fechado em: ") +
                                   (fechado && fechado->closedAt ? *fechado->closedAt : QString()),
                               {"hint", 13, QFont::Normal, TextWrap::words}, body);
    when->setObjectName(QStringLiteral("caixaFechadoEm"));
    when->setAlignment(Qt::AlignCenter);
    column->addWidget(when);
    QPushButton* novo =
        themedButton(QStringLiteral("Novo Turno"), "primaryButton", body, "caixaNovoTurno");
    novo->setFixedWidth(220);
    // The handler captures nothing of the screen, so it does not depend on the screen surviving
    // the navigation.
    connect(novo, &QPushButton::clicked, this,
            [] { Navigation::offAllNamed(CaixaRoutes::abertura); });
    column->addWidget(novo, 0, Qt::AlignCenter);
    return body;
}
