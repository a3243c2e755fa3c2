/*
 * Edits the issuer's tax ids and address straight in the controller's settings: an edit is passed
 * on as it happens, with no save step in the form. The text fields are filled once, at
 * construction, and only the state selector follows later changes in the settings. A postal code
 * with eight digits also starts an address lookup, whose answer is written both to the widgets and
 * to the controller. Lookups may overlap, and a counter shared between them decides which answer
 * counts.
 */
#include "features/fiscal/widgets/dados_emitente_form.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/cep_lookup_service.h"
#include "features/fiscal/helpers/issuer_masks.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"

// lookup may be null, in which case postal codes are stored but no address is fetched. The
// controller is kept by reference and by pointer in the callbacks, so it has to outlive the form.
DadosEmitenteForm::DadosEmitenteForm(FiscalController& controller, CepLookupService* lookup,
                                     bool readOnly, QWidget* parent)
    : QWidget(parent), _controller(controller), _lookup(lookup), _readOnly(readOnly) {
    setObjectName(QStringLiteral("dadosEmitenteForm"));
    const FiscalSettingsModel& s = _controller.settings();
    FiscalController* c = &_controller;
    const auto labelled = [this](const QString& label, QLineEdit* field,
                                 std::function<void(const QString&)> onChanged,
                                 QWidget* trailing = nullptr) {
        return new LabeledTextField(label, field, std::move(onChanged), trailing, _readOnly, this);
    };

    _cpfCnpj = textField(QStringLiteral("issuerCpfCnpj"), s.cpfCnpj.value_or(QString()));
    // This field, the number and the complement stay local because nothing in the form rewrites
    // them later; the form's widget tree owns them.
    auto* ie = textField(QStringLiteral("issuerInscricaoEstadual"),
                         s.inscricaoEstadual.value_or(QString()));
    _cep = textField(QStringLiteral("issuerCep"), s.enderecoCep);
    _cidade = textField(QStringLiteral("issuerCidade"), s.enderecoCidade);
    _logradouro = textField(QStringLiteral("issuerLogradouro"), s.enderecoLogradouro);
    auto* numero = textField(QStringLiteral("issuerNumero"), s.enderecoNumero);
    _bairro = textField(QStringLiteral("issuerBairro"), s.enderecoBairro);
    auto* complemento = textField(QStringLiteral("issuerComplemento"), s.enderecoComplemento);

    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("issuerCepSpinner"));
    _spinner->setFixedSize(16, 16);
    // Hidden until setLookingUp(true), so the postal code field starts without a spinner.
    _spinner->hide();

    _uf = new UfDropdownField(
        s.uf, [c](const QString& code) { c->setUf(code); }, !_readOnly, this);
    _uf->setObjectName(QStringLiteral("issuerUf"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    column->addWidget(
        new ResponsiveFieldRow({labelled(QStringLiteral("CPF/CNPJ"), _cpfCnpj,
                                         [this](const QString& t) { onCpfCnpjEdited(t); }),
                                labelled(QStringLiteral("Inscrição Estadual"), ie,
                                         [c](const QString& t) { c->setInscricaoEstadual(t); })},
                               {}, this));
    column->addWidget(new ResponsiveFieldRow(
        {labelled(
             QStringLiteral("CEP"), _cep, [this](const QString& t) { onCepEdited(t); }, _spinner),
         _uf,
         labelled(QStringLiteral("Cidade"), _cidade,
                  [c](const QString& t) { c->setEnderecoCidade(t); })},
        {2, 1, 3}, this));
    column->addWidget(
        new ResponsiveFieldRow({labelled(QStringLiteral("Logradouro"), _logradouro,
                                         [c](const QString& t) { c->setEnderecoLogradouro(t); }),
                                labelled(QStringLiteral("Número"), numero,
                                         [c](const QString& t) { c->setEnderecoNumero(t); })},
                               {3, 1}, this));
    column->addWidget(
        new ResponsiveFieldRow({labelled(QStringLiteral("Bairro"), _bairro,
                                         [c](const QString& t) { c->setEnderecoBairro(t); }),
                                labelled(QStringLiteral("Complemento"), complemento,
                                         [c](const QString& t) { c->setEnderecoComplemento(t); })},
                               {}, this));

    // The state follows the settings (the lookup's choice, a load of the back end's copy); the
    // text fields keep what is typed in them.
    new ControllerFollower(this, {&_controller},
                           [this] { _uf->setStateCode(_controller.settings().uf); });
}

DadosEmitenteForm::~DadosEmitenteForm() = default;

// The text is set before the field is given to labelled(), which attaches the change callback.
// Filling in stored values is therefore not reported as an edit.
QLineEdit* DadosEmitenteForm::textField(const QString& name, const QString& text) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setText(text);
    return field;
}

// Puts the mask on while the user types and stores the masked text, not the bare digits. The field
// is rewritten only when the mask changes something; this also ends the round if setText() leads
// back here with text already in its final form.
void DadosEmitenteForm::onCpfCnpjEdited(const QString& text) {
    const QString masked = IssuerMasks::formatCpfCnpj(text);
    if (_cpfCnpj->text() != masked) {
        _cpfCnpj->setText(masked);
        // setText() discards the cursor position, so the cursor is put at the end, without a
        // selection. An edit in the middle that changes the mask moves it there too.
        _cpfCnpj->end(false);
    }
    _controller.setCpfCnpj(masked);
}

// Stores the code as typed, even when incomplete; only its digits decide about the lookup.
// "12345-678" holds eight digits and starts one, "12345-67" holds seven and does not.
void DadosEmitenteForm::onCepEdited(const QString& text) {
    _controller.setEnderecoCep(text);
    const QString digits = IssuerMasks::digitsOf(text);
    if (digits.size() != 8 || !_lookup) return;
    runDetached(lookupCep(digits), QStringLiteral("buscar endereço pelo CEP"));
}

void DadosEmitenteForm::setLookingUp(bool on) {
    _lookingUp = on;
    _spinner->setVisible(on);
}

// The digits are taken by value because the coroutine keeps running after the caller's string is
// gone.
QCoro::Task<> DadosEmitenteForm::lookupCep(QString digits) {
    // The form can be destroyed during the wait, so no member may be used after it until this
    // pointer has been checked.
    QPointer<DadosEmitenteForm> self(this);
    CepLookupService* lookup = _lookup;
    // Gives each lookup its own number. If lookup 1 is still waiting when lookup 2 starts, the
    // counter stands at 2; the answer to 1 then finds 1 against 2 and is dropped.
    const quint64 mine = ++_lookupsStarted;
    setLookingUp(true);
    // Lookups are neither cancelled nor queued, but only the one for the postal code typed last
    // may fill the address: a slow answer for an earlier code would put another street under the
    // code in the field.
    const CepLookupResult result = co_await lookup->lookup(digits);
    // The pointer must be tested first, as the counter is read through it. An outdated lookup
    // returns before the spinner is touched, since the spinner now belongs to the newest one.
    if (!self || mine != self->_lookupsStarted) co_return;
    setLookingUp(false);
    // Any outcome but found leaves the address as it was. ignored ends without a message; failed
    // and notFound each tell the user.
    switch (result.outcome) {
        case CepLookupResult::Outcome::ignored:
            co_return;
        case CepLookupResult::Outcome::failed:
            showAppSnackbar(QStringLiteral("Erro"),
                            QStringLiteral("Não foi possível buscar o endereço pelo CEP."));
            co_return;
        case CepLookupResult::Outcome::notFound:
            showAppSnackbar(QStringLiteral("CEP não encontrado"),
                            QStringLiteral("Confira o CEP digitado."));
            co_return;
        case CepLookupResult::Outcome::found:
            break;
    }
    // Street, district and city are replaced even by empty values, so an answer without a street
    // clears the one shown. Number and complement are left alone.
    _logradouro->setText(result.logradouro);
    _bairro->setText(result.bairro);
    _cidade->setText(result.localidade);
    _controller.setEnderecoLogradouro(result.logradouro);
    _controller.setEnderecoBairro(result.bairro);
    _controller.setEnderecoCidade(result.localidade);
    // Unlike the text fields, the state keeps its earlier value when the answer has none.
    if (!result.uf.isEmpty()) {
        _controller.setUf(result.uf);
        _uf->setStateCode(result.uf);
    }
}
