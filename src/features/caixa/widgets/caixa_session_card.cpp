/*
 * Shows one cash-register session as a card whose financial details fold out on a left click. The
 * constructor builds the whole widget tree once from its own copy of the session, including the
 * details box, which buildDetalhes() fills and which starts hidden. From then on no text is made
 * again: setExpanded() only shows or hides that box and swaps the arrow glyph. A session whose
 * data has changed therefore needs a new card.
 */
#include "features/caixa/widgets/caixa_session_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/helpers/caixa_telas_texto.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

using CaixaTelasTexto::formatarDataHoraHistorico;

// The session is moved into the member first, and everything below reads _session, since the
// parameter is left in a moved-from state.
CaixaSessionCard::CaixaSessionCard(CaixaSessionModel session, QWidget* parent)
    : QWidget(parent), _session(std::move(session)) {
    setObjectName(QStringLiteral("caixaSessionCard"));
    setCursor(Qt::PointingHandCursor);
    // Only the exact status "open" counts as open; any other text gets the closed wording, the
    // check glyph and the green badge.
    const bool aberto = _session.status == QLatin1String("open");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 10, 8, 10);
    column->setSpacing(4);
    auto* title = new QHBoxLayout;
    QLabel* circle = glyphLabel(aberto ? MaterialIcons::accessTime : MaterialIcons::check,
                                aberto ? "caixaBadgeOrange" : "caixaBadgeGreen", 22, this);
    circle->setFixedSize(42, 42);
    // The radius is half of the fixed 42 pixel side, which makes the square label a full circle;
    // change both together.
    circle->setStyleSheet(QStringLiteral("border-radius: 21px; padding: 0;"));
    title->addWidget(circle);
    auto* names = new QVBoxLayout;
    QLabel* estado =
        themedLabel(aberto ? QStringLiteral("Caixa Aberto") : QStringLiteral("Caixa Fechado"),
                    {"bodyText", 15, QFont::Bold, TextWrap::words}, this);
    estado->setObjectName(QStringLiteral("caixaSessionEstado"));
    names->addWidget(estado);
    QLabel* abertura =
        themedLabel(QStringLiteral("Abertura: ") + formatarDataHoraHistorico(_session.openedAt),
                    {"bodyText", 12, QFont::Normal, TextWrap::words}, this);
    abertura->setObjectName(QStringLiteral("caixaSessionAbertura"));
    names->addWidget(abertura);
    title->addLayout(names, 1);
    QLabel* chip = themedLabel(
        aberto ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO"),
        {aberto ? "caixaBadgeOrange" : "caixaBadgeGreen", 11, QFont::Bold, TextWrap::words}, this);
    chip->setObjectName(QStringLiteral("caixaSessionChip"));
    chip->setWordWrap(false);
    title->addWidget(chip, 0, Qt::AlignTop);
    _arrow = glyphLabel(MaterialIcons::expandMore, "hint", 22, this);
    title->addWidget(_arrow, 0, Qt::AlignTop);
    column->addLayout(title);

    // The left margin of 50 pixels sets these lines in past the 42 pixel circle, so that they read
    // as belonging to the texts beside it.
    const auto line = [this, column](const QString& text, const char* role, const char* name) {
        QLabel* l = themedLabel(text, {role, 12, QFont::Normal, TextWrap::words}, this);
        l->setObjectName(QLatin1String(name));
        l->setContentsMargins(50, 0, 0, 0);
        column->addWidget(l);
    };
    // The closing line and the float are added for an open session too; an absent float is shown
    // as a price of zero.
    line(QStringLiteral("Fechamento: ") + formatarDataHoraHistorico(_session.closedAt), "bodyText",
         "caixaSessionFechamento");
    line(QStringLiteral("Fundo Inicial: ") +
             PriceConverter::convertPrice(_session.fundoInicial.value_or(0)),
         "hint", "caixaSessionFundo");
    // The operator and the transaction count get a line only when the record has them. The test is
    // for presence, so a count of 0 is still shown.
    if (_session.operadorNome)
        line(QStringLiteral("Operador: ") + *_session.operadorNome, "bodyText",
             "caixaSessionOperador");
    if (_session.quantidadeTransacoes)
        line(QStringLiteral("Transações: ") + QString::number(*_session.quantidadeTransacoes),
             "bodyText", "caixaSessionTransacoes");
    _detalhes = buildDetalhes();
    // The explicit hide is what keeps the box closed: Qt shows child widgets along with their
    // parent unless they were hidden by name beforehand.
    _detalhes->setVisible(false);
    column->addWidget(_detalhes);
}

CaixaSessionCard::~CaixaSessionCard() = default;

// Sets the state outright, so calling it twice with the same value changes nothing. It needs
// _arrow and _detalhes, which the constructor has created by the time a caller can reach it.
void CaixaSessionCard::setExpanded(bool expanded) {
    _expanded = expanded;
    _detalhes->setVisible(expanded);
    _arrow->setText(expanded ? MaterialIcons::expandLess : MaterialIcons::expandMore);
}

// Left releases flip the state; other buttons go straight to the base class, whose default ignores
// the event so that a parent widget can still handle it.
void CaixaSessionCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) setExpanded(!_expanded);
    QWidget::mouseReleaseEvent(event);
}

// Builds the box from _session alone, each line guarded by its own optional field, so a partly
// filled record yields a shorter box. The box is a child of the card, which owns it.
QWidget* CaixaSessionCard::buildDetalhes() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("caixaSessionDetalhes"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(50, 6, 8, 4);
    column->setSpacing(3);
    const auto add = [box, column](const QString& text, const char* role, int weight) {
        QLabel* l = themedLabel(text, {role, 13, QFont::Weight(weight), TextWrap::words}, box);
        l->setObjectName(QStringLiteral("caixaDetalheLinha"));
        column->addWidget(l);
    };
    const CaixaSessionModel& s = _session;
    // Presence decides here, not the amount: a sales total of zero is a detail and gets its line
    // below, while a record with none of these three fields gets the note alone.
    if (!s.totalVendas && !s.totalPorMetodo && !s.transacoes) {
        add(QStringLiteral("Sem detalhes financeiros neste registro."), "hint", 400);
        return box;
    }
    if (s.totalVendas)
        add(QStringLiteral("Total Vendas: ") + PriceConverter::convertPrice(*s.totalVendas),
            "bodyText", 500);
    if (s.totalSuprimentos)
        add(QStringLiteral("Total Suprimentos: ") +
                PriceConverter::convertPrice(*s.totalSuprimentos),
            "bodyText", 400);
    if (s.totalSangrias)
        add(QStringLiteral("Total Sangrias: ") + PriceConverter::convertPrice(*s.totalSangrias),
            "bodyText", 400);
    if (s.saldoDinheiroEsperado)
        add(QStringLiteral("Saldo Dinheiro Esperado: ") +
                PriceConverter::convertPrice(*s.saldoDinheiroEsperado),
            "primaryText", 500);
    if (s.ultimaTransacaoEm)
        add(QStringLiteral("Última Transação: ") + formatarDataHoraHistorico(s.ultimaTransacaoEm),
            "bodyText", 400);
    // The heading depends on there being entries, so a present but empty map does not leave a
    // title with nothing under it. The transactions below follow the same rule.
    if (s.totalPorMetodo && !s.totalPorMetodo->empty()) {
        add(QStringLiteral("Totais por método:"), "bodyText", 700);
        for (const auto& [metodo, total] : *s.totalPorMetodo)
            add(QStringLiteral("- ") + CaixaTelasTexto::nomeMetodo(metodo) + QStringLiteral(": ") +
                    PriceConverter::convertPrice(total),
                "bodyText", 400);
    }
    if (s.transacoes && !s.transacoes->isEmpty()) {
        add(QStringLiteral("Transações registradas:"), "bodyText", 700);
        for (const CaixaTransacaoResumoModel& t : *s.transacoes) {
            // Missing parts keep their column: a transaction with no type and no amount still
            // reads as time, "-", method and a price of zero, each parted by " | ".
            QString text = formatarDataHoraHistorico(t.createdAt) + QStringLiteral(" | ") +
                           t.tipo.value_or(QStringLiteral("-")) + QStringLiteral(" | ") +
                           CaixaTelasTexto::nomeMetodo(t.metodoPagamento) + QStringLiteral(" | ") +
                           PriceConverter::convertPrice(t.valor.value_or(0));
            // The description is the one optional column; testing for empty text as well avoids a
            // line that ends in a bare separator.
            if (t.descricao && !t.descricao->isEmpty()) text += QStringLiteral(" | ") + *t.descricao;
            add(text, "bodyText", 400);
        }
    }
    return box;
}
