/*
 * Builds the screen where the opening float is typed, and runs the opening of the cash session.
 * The button and the Enter key both lead to abrir, which validates the text, waits for the
 * controller and then either shows the error or starts the receipt and leaves the screen. refresh
 * derives the button's state from the controller's loading flag and runs on each change the
 * follower reports. The controller is shared with other code and must outlive a pending opening,
 * while the screen itself may go away during the wait.
 */
#include "features/caixa/screens/caixa_abertura_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "features/caixa/helpers/caixa_telas_texto.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

CaixaAberturaScreen::CaixaAberturaScreen(CaixaScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("caixaAberturaScreen"));
    setScaffoldBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QToolButton* historico = glyphToolButton(MaterialIcons::history, "iconButton", 22, this,
                                             "caixaAberturaHistorico", QStringLiteral("Histórico"));
    connect(historico, &QToolButton::clicked, this, [deps = _deps] {
        // The dependencies are passed as an argument because a coroutine's parameters live in its
        // own frame, while the captures of a temporary lambda end with that lambda.
        runDetached(
            [](CaixaScreenDeps d) -> QCoro::Task<> {
                co_await Navigation::showView(ViewKind::page,
                                              [d] { return new CaixaHistoricoScreen(d); });
            }(deps),
            QStringLiteral("caixa history page"));
    });
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Abertura de Caixa"), true,
                                           [this] { goBack(); }, historico, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    setScaffoldBackground(holder);
    auto* centre = new QVBoxLayout(holder);
    centre->setAlignment(Qt::AlignCenter);
    auto* card = new QWidget(holder);
    card->setObjectName(QStringLiteral("caixaAberturaCard"));
    card->setProperty("themeRole", QStringLiteral("caixaCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setFixedWidth(420);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(glyphLabel(MaterialIcons::pointOfSale, "caixaGreenText", 64, card));
    QLabel* heading = themedLabel(QStringLiteral("Informe o suprimento inicial (fundo de troco)"),
                                  {"bodyText", 16, QFont::Bold, TextWrap::words}, card);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addWidget(themedLabel(QStringLiteral("Valor inicial (R$)"),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, card));
    _valor = new QLineEdit(card);
    _valor->setObjectName(QStringLiteral("caixaAberturaValor"));
    _valor->setProperty("themeRole", QStringLiteral("fiscalField"));
    _valor->setPlaceholderText(QStringLiteral("Valor inicial (R$)"));
    _valor->setMinimumHeight(44);
    _valor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    LineEditFormatting::attach(_valor, {std::make_shared<MoneyInputFormatter>()});
    column->addWidget(_valor);
    _erro = themedLabel(QString(), {"error", 12, QFont::Normal, TextWrap::words}, card);
    _erro->setObjectName(QStringLiteral("caixaAberturaErro"));
    _erro->hide();
    column->addWidget(_erro);
    _abrir = caixaGlyphButton(QStringLiteral("Abrir Caixa"), "caixaSuccessButton",
                              MaterialIcons::lockOpen, card, "caixaAberturaAbrir");
    _abrir->setFixedHeight(50);
    connect(_abrir, &QPushButton::clicked, this,
            [this] { runDetached(abrir(), QStringLiteral("caixa opening")); });
    // Enter goes through the button's click, which does nothing while the button is disabled, so
    // it cannot start a second opening during loading.
    connect(_valor, &QLineEdit::returnPressed, _abrir, &QPushButton::click);
    column->addWidget(_abrir);
    centre->addWidget(card, 0, Qt::AlignCenter);
    scroll->setWidget(holder);
    page->addWidget(scroll, 1);

    // Set up last, since refresh uses _abrir. The direct call gives the button its first state
    // without waiting for the controller to change.
    new ControllerFollower(this, {_deps.caixa}, [this] { refresh(); });
    refresh();
}

CaixaAberturaScreen::~CaixaAberturaScreen() = default;

void CaixaAberturaScreen::refresh() {
    const bool loading = _deps.caixa && _deps.caixa->isLoading();
    // Without a controller the button stays disabled but keeps its normal text, as nothing is
    // loading.
    _abrir->setEnabled(!loading && _deps.caixa);
    _abrir->setText(loading ? QStringLiteral("Abrindo...") : QStringLiteral("Abrir Caixa"));
}

void CaixaAberturaScreen::goBack() {
    // At depth 1 there is no page underneath to return to, so the whole stack is replaced by the
    // initial route instead.
    if (Navigation::depth() > 1) {
        Navigation::back();
        return;
    }
    Navigation::offAllNamed(RouteHelper::initial);
}

QCoro::Task<> CaixaAberturaScreen::abrir() {
    // Checked again here, besides the disabled button, so that a call arriving while an opening is
    // running ends without a second request.
    if (!_deps.caixa || _deps.caixa->isLoading()) co_return;
    const std::optional<QString> erro = CaixaTelasTexto::validarFundoInicial(_valor->text());
    // Set on every attempt, so a message left from an earlier try disappears once the text is
    // valid.
    _erro->setText(erro.value_or(QString()));
    _erro->setVisible(erro.has_value());
    if (erro) co_return;
    const double valor = MoneyInputFormatter::parse(_valor->text());
    // The wait below can outlast the screen. The controller and the dependencies are copied into
    // locals first, so the code after it reads no member through this, and the guarded pointer
    // tells whether the widgets still exist.
    QPointer<CaixaAberturaScreen> self(this);
    CaixaController* caixa = _deps.caixa;
    const CaixaScreenDeps deps = _deps;
    // The button follows the controller's flag at once, not one turn later.
    _abrir->setEnabled(false);
    _abrir->setText(QStringLiteral("Abrindo..."));
    const bool ok = co_await caixa->abrirCaixa(valor);
    // The failure message is shown even when the screen has gone, because it does not depend on
    // the screen's widgets. Only clearing the field and restoring the button need the screen,
    // hence the check on self.
    if (!ok) {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Erro ao abrir o caixa");
        request.message = QStringLiteral("Verifique a conexão com a API. Status: ") +
                          caixa->erro().value_or(QStringLiteral("desconhecido"));
        request.backgroundColor = QColor(0xE5, 0x39, 0x35);
        request.colorText = QColor(Qt::white);
        request.durationMs = 5000;
        showAppSnackbar(request);
        if (self) {
            self->_valor->clear();
            self->refresh();
        }
        co_return;
    }
    // Printing runs detached so that a slow printer does not hold up the navigation. The session
    // is copied into the coroutine's parameter, so a later change of the controller's active
    // session does not affect this receipt.
    if (caixa->caixaAtivo() && deps.printing)
        runDetached(
            [](CaixaPrinting* printing, CaixaSessionModel session) -> QCoro::Task<> {
                co_await printing->printCaixaAbertura(std::move(session));
            }(deps.printing, *caixa->caixaAtivo()),
            QStringLiteral("caixa opening receipt"));
    // Without a navigation controller the list stays empty, no page is found, and the plain cash
    // route at the end is used.
    QStringList slotIds;
    if (deps.navigation)
        for (int i = 0; i < NavCustomizationController::slotCount; ++i)
            slotIds.append(deps.navigation->slotId(i));
    if (const std::optional<int> pagina = CaixaTelasTexto::paginaDoCaixa(slotIds)) {
        // Page 0 is reached by the initial route, while page 2, for example, becomes the main
        // route with "?page=2". Replacing the whole stack removes this screen, so its button is
        // not restored on success.
        Navigation::offAllNamed(*pagina == 0 ? RouteHelper::initial
                                             : RouteHelper::main + QStringLiteral("?page=") +
                                                   QString::number(*pagina));
        co_return;
    }
    Navigation::offAllNamed(RouteHelper::caixa);
}
