/*
 * Lays out one cash movement as a card: a sign icon, the texts, the amount, and the action row
 * below. The constructor reads the model once and keeps no copy of it; what the actions need later
 * is packed by infoOf into a CaixaMovimentoInfo that the action row owns. A refund of a cancelled
 * order is recognised through cancelledOrderRefLabel, whose label then replaces the plain type
 * label both on the card and in the data for printing and sharing.
 */
#include "features/caixa/widgets/caixa_movimento_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/caixa/widgets/caixa_movimento_actions.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

using namespace CaixaMovimentos;

QString CaixaMovimentoCard::labelOf(const CaixaTransacaoModel& m) {
    return cancelledOrderRefLabel(m.descricao, m.orderId, m.tipo).value_or(tipoLabel(m));
}

CaixaMovimentoInfo CaixaMovimentoCard::infoOf(const CaixaTransacaoModel& m) {
    CaixaMovimentoInfo info;
    // A movement without an id leaves the list of ids as it was constructed; the id 7 gives {7}.
    if (m.id) info.transacaoIds = {*m.id};
    info.isVenda = false;
    info.titulo = labelOf(m);
    info.descricao = m.descricao.value_or(QString());
    info.dataHora = formatarDataHora(m.createdAt);
    info.valor = m.valor.value_or(0);
    info.formaPagamento = m.metodoPagamento;
    // The whole amount goes under the one payment method: 50 paid by a method gives a single entry
    // of 50. Without a method no entry is added.
    if (m.metodoPagamento) info.pagamentos[*m.metodoPagamento] = info.valor;
    info.tipoLabel = info.titulo;
    info.orderId = m.orderId;
    // Set without looking at the model, so a card built here shows the buttons and not the
    // closed-session note. Use it for movements of an open session.
    info.caixaAberto = true;
    // A movement with no order status can be deleted too; just "canceled" rules it out.
    info.podeExcluir = m.orderStatus != QLatin1String("canceled");
    return info;
}

CaixaMovimentoCard::CaixaMovimentoCard(const CaixaTransacaoModel& m, CaixaScreenDeps deps,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("caixaMovimentoCard"));
    setProperty("themeRole", QStringLiteral("caixaCard"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Everything that is not a top-up takes the red colour and the minus icon, refunds and change
    // included.
    const bool suprimento = m.tipo == tipoSuprimento;
    const char* colour = suprimento ? "caixaBlueText" : "caixaRedText";
    const std::optional<QString> refund = cancelledOrderRefLabel(m.descricao, m.orderId, m.tipo);
    const QString label = refund.value_or(tipoLabel(m));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 6);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    QLabel* sign = glyphLabel(suprimento ? MaterialIcons::addCircle : MaterialIcons::removeCircle,
                              colour, 30, this);
    row->addWidget(sign, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QString first = label;
    if (m.metodoPagamento) first += QStringLiteral(" — ") + metodoLabel(*m.metodoPagamento);
    QLabel* title = themedLabel(first, {"bodyText", 14, QFont::Bold, TextWrap::words}, this);
    title->setObjectName(QStringLiteral("caixaMovimentoTitulo"));
    texts->addWidget(title);
    // A refund shows this fixed text in place of the stored description. Both branches use the
    // same object name, which stays unique because at most one of them runs.
    if (refund) {
        QLabel* cancelled = themedLabel(QStringLiteral("Venda cancelada"),
                                        {"caixaRedText", 12, QFont::Normal, TextWrap::words}, this);
        cancelled->setObjectName(QStringLiteral("caixaMovimentoDescricao"));
        texts->addWidget(cancelled);
    } else if (m.descricao && !m.descricao->isEmpty()) {
        QLabel* descricao =
            themedLabel(*m.descricao, {"bodyText", 12, QFont::Normal, TextWrap::words}, this);
        descricao->setObjectName(QStringLiteral("caixaMovimentoDescricao"));
        texts->addWidget(descricao);
    }
    QLabel* when = themedLabel(formatarDataHora(m.createdAt),
                               {"hint", 12, QFont::Normal, TextWrap::words}, this);
    when->setObjectName(QStringLiteral("caixaMovimentoData"));
    texts->addWidget(when);
    row->addLayout(texts, 1);
    QLabel* valor = themedLabel(PriceConverter::convertPrice(m.valor.value_or(0)),
                                {colour, 15, QFont::Bold, TextWrap::words}, this);
    valor->setObjectName(QStringLiteral("caixaMovimentoValor"));
    // The text column has the stretch, so the amount keeps its natural width and stays on one
    // line.
    valor->setWordWrap(false);
    row->addWidget(valor, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(new CaixaMovimentoActions(infoOf(m), deps, this));
}

CaixaMovimentoCard::~CaixaMovimentoCard() = default;
