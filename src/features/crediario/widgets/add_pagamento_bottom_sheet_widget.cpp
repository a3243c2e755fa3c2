/*
 * Takes an amount and a note for one customer and passes them to the controller as a payment. The
 * constructor builds the form and wires edits of the amount to refreshChange() and the
 * controller's saving state to the save control. On confirmation, save() checks the amount, has
 * CrediarioRules split it against the debt and starts pagamentoRegistrar() as a detached task.
 * That task can outlive the sheet, so it holds a guarded pointer and its own copies of the values.
 * The customer is copied in at construction, so the debt shown, the change line and the split work
 * from the same figure.
 */
#include "features/crediario/widgets/add_pagamento_bottom_sheet_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/widgets/crediario_colour_roles.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "features/crediario/widgets/save_control.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "util/money_input_formatter.h"

namespace {

const QColor pagamentoVerde(0x2E, 0x7D, 0x32);

// The parameters are taken by value because the coroutine goes on after save() has returned. The
// controller is a plain pointer, so it has to outlive the task.
QCoro::Task<> pagamentoRegistrar(QPointer<AddPagamentoBottomSheetWidget> sheet,
                                 CrediarioController* crediario, qint64 id, QString observacao,
                                 CrediarioRules::Baixa baixa) {
    const bool ok = co_await crediario->addPagamento(id, observacao, baixa.aplicado);
    // A failed save leaves the sheet open with what was typed, ready for another try.
    if (!ok) {
        showCustomSnackBar(QStringLiteral("Erro ao registrar pagamento. Verifique a conexão."));
        co_return;
    }
    // The pointer is null if the sheet was destroyed during the wait. The success message still
    // appears then, since the payment was stored.
    if (sheet) Navigation::closeView(sheet);
    showCustomSnackBar(CrediarioRules::mensagemDePagamento(baixa), false);
}

}  // namespace

AddPagamentoBottomSheetWidget::AddPagamentoBottomSheetWidget(CrediarioController& crediario,
                                                             CrediarioCliente cliente,
                                                             QWidget* parent)
    : CrediarioSheet("addPagamentoSheet", 20, parent),
      _crediario(crediario),
      _cliente(std::move(cliente)) {
    QVBoxLayout* column = content();
    column->addWidget(themedLabel(QStringLiteral("Registrar Pagamento"),
                                  {"bodyText", 18, QFont::Bold}, this, "pagamentoTitulo"));
    column->addWidget(buildCustomerBox());
    column->addWidget(CrediarioForm::label(QStringLiteral("Valor do Pagamento *"), this));
    _valor = CrediarioForm::moneyField(this, "pagamentoValor");
    column->addWidget(_valor);
    _valorErro = CrediarioForm::fieldError(this, "pagamentoValorErro");
    column->addWidget(_valorErro);
    // Starts hidden so that it takes no room in the column until refreshChange() has a text for
    // it.
    _troco =
        themedLabel(QString(), {CrediarioRoles::orange, 13, QFont::Medium}, this, "pagamentoTroco");
    _troco->setWordWrap(true);
    _troco->hide();
    column->addWidget(_troco);
    column->addWidget(CrediarioForm::label(QStringLiteral("Observação"), this));
    _observacao = CrediarioForm::multiLine(QStringLiteral("Ex: Pagamento parcial..."), 2, this,
                                           "pagamentoObservacao");
    column->addWidget(_observacao);
    column->addSpacing(8);
    _save = SaveControl::make(
        QStringLiteral("Confirmar Pagamento"), [this] { save(); }, pagamentoVerde, this,
        "pagamentoConfirmar");
    column->addWidget(_save.stack);
    column->addStretch(1);
    connect(_valor, &QLineEdit::textChanged, this, [this] { refreshChange(); });
    auto* follower =
        new ControllerFollower(this, {&_crediario}, [this] { _save.show(_crediario.isSaving()); });
    Q_UNUSED(follower);
    // The controller may already be saving when the sheet opens, so the first state is set here
    // without waiting for a change.
    _save.show(_crediario.isSaving());
}

AddPagamentoBottomSheetWidget::~AddPagamentoBottomSheetWidget() = default;

QWidget* AddPagamentoBottomSheetWidget::buildCustomerBox() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("pagamentoCliente"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names this box alone, which keeps the background and the rounded corners off
    // the labels inside it.
    box->setStyleSheet(
        QStringLiteral("#pagamentoCliente { background-color: rgba(46,125,50,30); "
                       "border-radius: 10px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    auto* who = new QVBoxLayout;
    who->addWidget(themedLabel(CrediarioRules::nomeOuTraco(_cliente.nome),
                               {"bodyText", 14, QFont::Medium}, box, "pagamentoNome"));
    if (_cliente.telefone && !_cliente.telefone->isEmpty())
        who->addWidget(themedLabel(*_cliente.telefone, {"hint", 12}, box, "pagamentoTelefone"));
    row->addLayout(who, 1);
    auto* saldo = new QVBoxLayout;
    QLabel* caption = themedLabel(QStringLiteral("Saldo devedor"), {"hint", 12}, box);
    caption->setAlignment(Qt::AlignRight);
    saldo->addWidget(caption);
    QLabel* divida = themedLabel(
        PriceConverter::convertPrice(_cliente.divida()),
        {_cliente.deve() ? CrediarioRoles::red : CrediarioRoles::green, 16, QFont::Bold}, box,
        "pagamentoDivida");
    divida->setAlignment(Qt::AlignRight);
    saldo->addWidget(divida);
    row->addLayout(saldo);
    return box;
}

// Parses the amount just as save() does and uses the same debt, so the change line and the payment
// start from equal figures. An empty line hides the label.
void AddPagamentoBottomSheetWidget::refreshChange() {
    const QString line =
        CrediarioRules::linhaDeTroco(_cliente.divida(), MoneyInputFormatter::parse(_valor->text()));
    _troco->setText(line);
    _troco->setVisible(!line.isEmpty());
}

void AddPagamentoBottomSheetWidget::save() {
    if (_crediario.isSaving()) return;
    const double valor = MoneyInputFormatter::parse(_valor->text());
    // The text is set on each attempt and the visibility decides: an amount of 0 shows the error
    // and stops, while 10 hides one left by an earlier attempt and goes on.
    _valorErro->setText(QStringLiteral("Valor inválido"));
    _valorErro->setVisible(valor <= 0);
    if (valor <= 0) return;
    // Without an id there is no account to pay into, and reading the empty optional below would be
    // undefined.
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
