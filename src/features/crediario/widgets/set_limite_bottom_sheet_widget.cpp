/*
 * Lays out the form for one customer's credit limit and hands the typed amount to the controller.
 * save() checks the input and starts limiteSalvar() as a detached coroutine, which closes the
 * sheet once the controller reports success. The sheet keeps no saving flag of its own: the guard
 * in save() and the choice between button and progress indicator both read the controller's
 * isSaving().
 */
#include "features/crediario/widgets/set_limite_bottom_sheet_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "features/crediario/widgets/save_control.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "util/money_input_formatter.h"

namespace {

// The user may close the sheet while the request runs, so the coroutine holds it through a
// QPointer and takes the id and the amount by value. The controller comes as a plain pointer and
// must outlive the save.
QCoro::Task<> limiteSalvar(QPointer<SetLimiteBottomSheetWidget> sheet,
                           CrediarioController* crediario, qint64 id, double limite) {
    const bool ok = co_await crediario->updateLimite(id, limite);
    // After a failure the sheet stays open with the typed amount, ready for another try.
    if (!ok) {
        showCustomSnackBar(QStringLiteral("Erro ao salvar limite. Verifique a conexão."));
        co_return;
    }
    // The QPointer is null if the sheet was destroyed during the wait. The success message is
    // shown either way.
    if (sheet) Navigation::closeView(sheet);
    showCustomSnackBar(QStringLiteral("Limite atualizado!"), false);
}

}  // namespace

SetLimiteBottomSheetWidget::SetLimiteBottomSheetWidget(CrediarioController& crediario,
                                                       CrediarioCliente cliente, QWidget* parent)
    : CrediarioSheet("setLimiteSheet", 20, parent),
      _crediario(crediario),
      _cliente(std::move(cliente)) {
    QVBoxLayout* column = content();
    column->addWidget(themedLabel(QStringLiteral("Definir Limite de Crédito"),
                                  {"bodyText", 18, QFont::Bold}, this, "limiteTitulo"));
    column->addWidget(themedLabel(CrediarioRules::nomeOuTraco(_cliente.nome) +
                                      QStringLiteral(" · Saldo atual: ") +
                                      PriceConverter::convertPrice(_cliente.divida()),
                                  {"hint", 13}, this, "limiteSaldo"));
    column->addWidget(CrediarioForm::label(QStringLiteral("Limite máximo de crédito"), this));
    _limite = CrediarioForm::moneyField(this, "limiteValor");
    _limite->setPlaceholderText(QStringLiteral("0,00  (0 = sem limite)"));
    // With a limit of 0 the field stays empty, so the placeholder shows and tells what 0 means.
    if (_cliente.limite() > 0) _limite->setText(MoneyInputFormatter::format(_cliente.limite()));
    column->addWidget(_limite);
    _limiteErro = CrediarioForm::fieldError(this, "limiteValorErro");
    column->addWidget(_limiteErro);
    column->addSpacing(8);
    _save = SaveControl::make(
        QStringLiteral("Salvar Limite"), [this] { save(); }, std::nullopt, this, "limiteSalvar");
    column->addWidget(_save.stack);
    column->addStretch(1);
    auto* follower =
        new ControllerFollower(this, {&_crediario}, [this] { _save.show(_crediario.isSaving()); });
    Q_UNUSED(follower);
    // Sets the page for the state at opening, as the controller may already be saving.
    _save.show(_crediario.isSaving());
}

SetLimiteBottomSheetWidget::~SetLimiteBottomSheetWidget() = default;

void SetLimiteBottomSheetWidget::save() {
    // The flag belongs to the controller, so a save started elsewhere through it blocks this one
    // too.
    if (_crediario.isSaving()) return;
    const bool empty = _limite->text().isEmpty();
    _limiteErro->setText(QStringLiteral("Informe o limite"));
    // The same call hides the message left by an earlier attempt once the field has text.
    _limiteErro->setVisible(empty);
    if (empty) return;
    // The id is optional, so this check has to come before it is dereferenced below.
    if (!_cliente.id) {
        showCustomSnackBar(QStringLiteral("Erro ao salvar limite. Verifique a conexão."));
        return;
    }
    runDetached(limiteSalvar(QPointer<SetLimiteBottomSheetWidget>(this), &_crediario, *_cliente.id,
                             MoneyInputFormatter::parse(_limite->text())),
                QStringLiteral("limite do crediário"));
}
