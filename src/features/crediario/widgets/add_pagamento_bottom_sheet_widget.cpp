#include "features/crediario/widgets/add_pagamento_bottom_sheet_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "util/money_input_formatter.h"

namespace {

const QColor pagamentoVerde(0x2E, 0x7D, 0x32);

QCoro::Task<> pagamentoRegistrar(QPointer<AddPagamentoBottomSheetWidget> sheet,
                                 CrediarioController* crediario, qint64 id, QString observacao,
                                 CrediarioRules::Baixa baixa) {
    const bool ok = co_await crediario->addPagamento(id, observacao, baixa.aplicado);
    if (!ok) {
        showCustomSnackBar(QStringLiteral("Erro ao registrar pagamento. Verifique a conexão."));
        co_return;
    }
    if (sheet) Navigation::closeView(sheet);
    showCustomSnackBar(CrediarioRules::mensagemDePagamento(baixa), false);
}

}  // namespace

AddPagamentoBottomSheetWidget::AddPagamentoBottomSheetWidget(CrediarioController& crediario,
                                                             CrediarioCliente cliente,
                                                             QWidget* parent)
    : Sheet("addPagamentoSheet", 20, parent), _crediario(crediario), _cliente(std::move(cliente)) {
    QVBoxLayout* column = content();
    column->addWidget(CrediarioUi::text(QStringLiteral("Registrar Pagamento"), "bodyText", 18, 700,
                                        this, "pagamentoTitulo"));
    column->addWidget(buildCustomerBox());
    column->addWidget(CrediarioUi::formLabel(QStringLiteral("Valor do Pagamento *"), this));
    _valor = CrediarioUi::moneyField(this, "pagamentoValor");
    column->addWidget(_valor);
    _valorErro = CrediarioUi::fieldError(this, "pagamentoValorErro");
    column->addWidget(_valorErro);
    _troco = CrediarioUi::text(QString(), CrediarioUi::orangeRole, 13, 500, this, "pagamentoTroco");
    _troco->setWordWrap(true);
    _troco->hide();
    column->addWidget(_troco);
    column->addWidget(CrediarioUi::formLabel(QStringLiteral("Observação"), this));
    _observacao = CrediarioUi::multiLine(QStringLiteral("Ex: Pagamento parcial..."), 2, this,
                                         "pagamentoObservacao");
    column->addWidget(_observacao);
    column->addSpacing(8);
    _save = CrediarioUi::saveControl(
        QStringLiteral("Confirmar Pagamento"), [this] { save(); }, pagamentoVerde, this,
        "pagamentoConfirmar");
    column->addWidget(_save.stack);
    column->addStretch(1);
    connect(_valor, &QLineEdit::textChanged, this, [this] { refreshChange(); });
    auto* follower =
        new ControllerFollower(this, {&_crediario}, [this] { _save.show(_crediario.isSaving()); });
    Q_UNUSED(follower);
    _save.show(_crediario.isSaving());
}

AddPagamentoBottomSheetWidget::~AddPagamentoBottomSheetWidget() = default;

QWidget* AddPagamentoBottomSheetWidget::buildCustomerBox() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("pagamentoCliente"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#pagamentoCliente { background-color: rgba(46,125,50,30); "
                       "border-radius: 10px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    auto* who = new QVBoxLayout;
    who->addWidget(CrediarioUi::text(CrediarioRules::nomeOuTraco(_cliente.nome), "bodyText", 14,
                                     500, box, "pagamentoNome"));
    if (_cliente.telefone && !_cliente.telefone->isEmpty())
        who->addWidget(
            CrediarioUi::text(*_cliente.telefone, "hint", 12, 400, box, "pagamentoTelefone"));
    row->addLayout(who, 1);
    auto* saldo = new QVBoxLayout;
    QLabel* caption = CrediarioUi::text(QStringLiteral("Saldo devedor"), "hint", 12, 400, box);
    caption->setAlignment(Qt::AlignRight);
    saldo->addWidget(caption);
    QLabel* divida =
        CrediarioUi::text(PriceConverter::convertPrice(_cliente.divida()),
                          _cliente.deve() ? CrediarioUi::redRole : CrediarioUi::greenRole, 16, 700,
                          box, "pagamentoDivida");
    divida->setAlignment(Qt::AlignRight);
    saldo->addWidget(divida);
    row->addLayout(saldo);
    return box;
}

void AddPagamentoBottomSheetWidget::refreshChange() {
    const QString line =
        CrediarioRules::linhaDeTroco(_cliente.divida(), MoneyInputFormatter::parse(_valor->text()));
    _troco->setText(line);
    _troco->setVisible(!line.isEmpty());
}

void AddPagamentoBottomSheetWidget::save() {
    if (_crediario.isSaving()) return;
    const double valor = MoneyInputFormatter::parse(_valor->text());
    _valorErro->setText(QStringLiteral("Valor inválido"));
    _valorErro->setVisible(valor <= 0);
    if (valor <= 0) return;
    if (!_cliente.id) {
        showCustomSnackBar(QStringLiteral("Erro ao registrar pagamento. Verifique a conexão."));
        return;
    }
    const QString observacao = _observacao->toPlainText().trimmed();
    runDetached(
        pagamentoRegistrar(QPointer<AddPagamentoBottomSheetWidget>(this), &_crediario, *_cliente.id,
                           observacao, CrediarioRules::baixaDoPagamento(_cliente.divida(), valor)),
        QStringLiteral("pagamento do crediário"));
}
