/*
 * Builds the row of print, share and delete buttons under a movement and runs what they start. A
 * press launches a detached coroutine that works on its own copies of the data, so the row may be
 * destroyed while it runs. Printing first settles that a default printer exists and is enabled,
 * then splits: a sale is reprinted from its order, while another movement gets a receipt built
 * from its own fields. Print failures end in a snackbar, some with a retry that enters imprimir
 * from the top, so the printer is checked again.
 */
#include "features/caixa/widgets/caixa_movimento_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <exception>

#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_movimento_exclusao.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "platform/share_sheet.h"
#include "theme/material_icons.h"
#include "util/app_logger.h"

namespace {

const QString falhaNaImpressao = QStringLiteral("Falha na impressão");
const QColor vermelho(0xE5, 0x39, 0x35);

// An empty actions list gives a notice without action buttons. With the defaults it stays for 8000
// ms and has no close button.
void falhaImpressao(const QString& message, QList<AppSnackAction> actions, int durationMs = 8000,
                    bool closeButton = false) {
    AppSnackbarRequest request;
    request.title = falhaNaImpressao;
    request.message = message;
    request.actions = std::move(actions);
    request.backgroundColor = vermelho;
    request.colorText = QColor(Qt::white);
    request.durationMs = durationMs;
    request.showCloseButton = closeButton;
    showAppSnackbar(request);
}

AppSnackAction configurar() {
    return AppSnackAction{QStringLiteral("Configurar"),
                          [] { Navigation::toNamed(RouteHelper::printerManagement); }};
}

// The lambda captures both arguments by value because it runs on a later tap, when the coroutine
// that raised the notice has ended and its parameters are gone.
AppSnackAction tentarDeNovo(const CaixaMovimentoInfo& info, const CaixaScreenDeps& deps) {
    return AppSnackAction{QStringLiteral("Tentar novamente"), [info, deps] {
                              runDetached(CaixaMovimentoActions::imprimir(info, deps),
                                          QStringLiteral("caixa reprint"));
                          }};
}

// Uses deps.printing without a null check: imprimir calls this only after that service has
// returned an enabled default printer.
QCoro::Task<> imprimirVenda(CaixaMovimentoInfo info, CaixaScreenDeps deps) {
    const std::optional<qint64> orderId = info.resolvedOrderId();
    if (!orderId) {
        falhaImpressao(QStringLiteral("Não foi possível identificar o pedido desta venda."), {});
        co_return;
    }
    const QString id = QString::number(*orderId);
    // Stays empty when reprintOrder throws, which is how the code below tells a failed fetch from
    // the outcomes the service returns.
    std::optional<CaixaOrderReprint> result;
    QString erro;
    try {
        result = co_await deps.printing->reprintOrder(*orderId);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (!result) {
        // The exception's text goes to the log and not to the cashier, who sees the order number
        // instead: order 42 gives "Não foi possível buscar o pedido #42." for 5000 ms, with a
        // close button.
        AppLogger::instance().log(LogCategory::order,
                                  QStringLiteral("Falha ao buscar pedido #") + id +
                                      QStringLiteral(" para reimprimir"),
                                  erro, LogLevel::error);
        AppSnackAction verMais{QStringLiteral("Ver mais"), [deps] {
                                   if (deps.verErrosDePedidos) deps.verErrosDePedidos();
                               }};
        falhaImpressao(QStringLiteral("Não foi possível buscar o pedido #") + id + QLatin1Char('.'),
                       {verMais, tentarDeNovo(info, deps)}, 5000, true);
        co_return;
    }
    // A retry is offered for notSent and orderNotFound. An order without items gets the message
    // alone, and notSent points to the earlier notice for the reason instead of repeating it.
    switch (*result) {
        case CaixaOrderReprint::sent:
            showCustomSnackBar(QStringLiteral("Pedido enviado para impressão."), false);
            break;
        case CaixaOrderReprint::notSent:
            falhaImpressao(QStringLiteral("Não foi possível concluir a impressão. Veja o motivo no "
                                          "aviso anterior."),
                           {tentarDeNovo(info, deps)});
            break;
        case CaixaOrderReprint::orderNotFound:
            falhaImpressao(QStringLiteral("Pedido #") + id +
                               QStringLiteral(" não encontrado no servidor."),
                           {tentarDeNovo(info, deps)});
            break;
        case CaixaOrderReprint::noItems:
            falhaImpressao(QStringLiteral("Pedido #") + id +
                               QStringLiteral(" não tem itens para imprimir."),
                           {});
            break;
        // Ends without a message from this function.
        case CaixaOrderReprint::blockedByFiscalGuard:
            break;
    }
}

}  // namespace

CaixaMovimentoActions::CaixaMovimentoActions(CaixaMovimentoInfo info, CaixaScreenDeps deps,
                                             QWidget* parent)
    : QWidget(parent), _info(std::move(info)), _deps(deps) {
    setObjectName(QStringLiteral("caixaMovimentoActions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch(1);
    // A closed session ends the constructor inside this block, so no button exists and the row
    // cannot start an action.
    if (!_info.caixaAberto) {
        row->addWidget(glyphLabel(MaterialIcons::lock, "hint", 14, this));
        QLabel* note =
            themedLabel(QStringLiteral("Caixa já fechado — sem imprimir/compartilhar/excluir"),
                        {"hint", 12, QFont::Normal, TextWrap::words}, this);
        note->setObjectName(QStringLiteral("caixaAcoesFechado"));
        note->setWordWrap(false);
        row->addWidget(note);
        return;
    }
    QToolButton* print = glyphToolButton(MaterialIcons::print, "iconButton", 22, this,
                                         "caixaAcaoImprimir", QStringLiteral("Imprimir"));
    // imprimir takes its arguments by value, so the coroutine frame owns copies of _info and _deps
    // and does not read this widget after the click.
    connect(print, &QToolButton::clicked, this, [this] {
        runDetached(imprimir(_info, _deps), QStringLiteral("caixa print"));
    });
    row->addWidget(print);
    QToolButton* share = glyphToolButton(MaterialIcons::share, "iconButton", 22, this,
                                         "caixaAcaoCompartilhar", QStringLiteral("Compartilhar"));
    connect(share, &QToolButton::clicked, this,
            [this] { runDetached(compartilhar(_info, _deps), QStringLiteral("caixa share")); });
    row->addWidget(share);
    // The bin is left out, not disabled, when the movement may not be deleted.
    if (_info.podeExcluir) {
        QToolButton* bin = glyphToolButton(MaterialIcons::bin, "caixaRedText", 22, this,
                                           "caixaAcaoExcluir", QStringLiteral("Excluir"));
        connect(bin, &QToolButton::clicked, this, [this] {
            if (!_deps.exclusao) return;
            // The row may be rebuilt while the deletion runs: the deletion holds its own copy.
            runDetached(
                [](CaixaMovimentoExclusao* exclusao, CaixaMovimentoInfo info) -> QCoro::Task<> {
                    // The lambda captures nothing and gets its data as parameters. Captures would
                    // die with the temporary lambda at the end of the statement, while parameters
                    // live in the coroutine frame across the co_await.
                    co_await exclusao->excluir(std::move(info));
                }(_deps.exclusao, _info),
                QStringLiteral("caixa movement deletion"));
        });
        row->addWidget(bin);
    }
}

CaixaMovimentoActions::~CaixaMovimentoActions() = default;

QCoro::Task<> CaixaMovimentoActions::imprimir(CaixaMovimentoInfo info, CaixaScreenDeps deps) {
    // A missing printing service counts as a missing default printer: both give nullopt and the
    // notice that leads to the printer settings.
    const std::optional<CaixaDefaultPrinter> printer =
        deps.printing ? deps.printing->defaultPrinter() : std::nullopt;
    if (!printer) {
        falhaImpressao(QStringLiteral("Nenhuma impressora padrão configurada. Cadastre uma em "
                                      "\"Impressoras\"."),
                       {configurar()});
        co_return;
    }
    if (!printer->enabled) {
        falhaImpressao(printer->name + QStringLiteral(" está desativada. Ative-a em \"Impressoras\" "
                                                      "antes de imprimir."),
                       {configurar()});
        co_return;
    }
    if (info.isVenda) {
        co_await imprimirVenda(std::move(info), deps);
        co_return;
    }
    // The receipt text falls back to the title: an empty descricao with the titulo "Sangria"
    // prints "Sangria".
    const bool ok = co_await deps.printing->printCaixaMovimento(
        info.dataHora, info.descricao.isEmpty() ? info.titulo : info.descricao,
        info.metodoDoComprovante(), info.tipoLabel, info.valor, false);
    if (ok) {
        showCustomSnackBar(QStringLiteral("Comprovante enviado para impressão."), false);
        co_return;
    }
    AppSnackbarRequest request;
    request.title = falhaNaImpressao;
    request.message = QStringLiteral("Não foi possível imprimir o comprovante. Veja o motivo no "
                                     "aviso da impressora.");
    showAppSnackbar(request);
}

QCoro::Task<> CaixaMovimentoActions::compartilhar(CaixaMovimentoInfo info, CaixaScreenDeps deps) {
    // Without a share service the action ends with no message.
    if (!deps.share) co_return;
    ShareRequest request = info.shareRequest();
    co_await deps.share->share(std::move(request));
}
