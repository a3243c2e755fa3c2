/*
 * The editing half of FiscalController: each setter wraps one change to the held settings in a
 * lambda and passes it to _mutate(), which applies it, marks the record dirty and tells the
 * listeners. Nothing is stored or sent from here; edits stay in memory until save() writes them.
 * While the dirty flag is set, _syncFromServer() does not replace the record with the back end's
 * copy, so a change made around _mutate() could be lost to a load.
 */
#include "features/fiscal/controllers/fiscal_controller.h"

#include <algorithm>

#include "features/fiscal/domain/services/fiscal_service_interface.h"

// The service is kept by reference and has to outlive the controller.
FiscalController::FiscalController(FiscalServiceInterface& service, FiscalControllerDeps deps,
                                   QObject* parent)
    : Controller(parent), _service(service), _deps(std::move(deps)) {}

FiscalController::~FiscalController() = default;

// The change and the flag come before notify(), so a listener that reads settings() or isDirty()
// sees the new state. The old value is not compared: setting the same value again still marks the
// record dirty and notifies. The change runs before this returns, which is why callers may capture
// locals by reference.
void FiscalController::_mutate(const std::function<void(FiscalSettingsModel&)>& change) {
    change(_settings);
    _isDirty = true;
    notify();
}

namespace FiscalEdits {
// Series and numbers are never negative once they pass the controller.
qint64 clamped(qint64 value) {
    // For example, -5 becomes 0 and 12 stays 12; there is no upper limit. The explicit qint64 is
    // needed because the literal 0 is an int and std::max wants both arguments of one type.
    return std::max<qint64>(0, value);
}
}  // namespace FiscalEdits

// Enabling is accepted here even with the issuer's data still blank; save() is what refuses an
// enabled record without cpfCnpj or inscricaoEstadual.
void FiscalController::setEnabled(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.enabled = value; });
}
void FiscalController::setQrCodeVersion(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.qrCodeVersion = value; });
}
void FiscalController::setIdCsc(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.idCsc = value; });
}
void FiscalController::setCsc(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.csc = value; });
}
// A negative entry is stored as 0 rather than refused, so the listeners may read back a different
// value from the one passed in.
void FiscalController::setSerieNfce(qint64 value) {
    _mutate([value](FiscalSettingsModel& s) { s.serieNfce = FiscalEdits::clamped(value); });
}
void FiscalController::setUltimoNumeroNfce(qint64 value) {
    _mutate([value](FiscalSettingsModel& s) { s.ultimoNumeroNfce = FiscalEdits::clamped(value); });
}
void FiscalController::setSerieNfe(qint64 value) {
    _mutate([value](FiscalSettingsModel& s) { s.serieNfe = FiscalEdits::clamped(value); });
}
void FiscalController::setUltimoNumeroNfe(qint64 value) {
    _mutate([value](FiscalSettingsModel& s) { s.ultimoNumeroNfe = FiscalEdits::clamped(value); });
}
void FiscalController::setRegimeTributario(FiscalRegimeTributario value) {
    _mutate([value](FiscalSettingsModel& s) { s.regimeTributario = value; });
}
void FiscalController::setAmbienteHomologacao(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.ambienteHomologacao = value; });
}
void FiscalController::setImprimirComprovanteNaoFiscalAposDanfe(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.imprimirComprovanteNaoFiscalAposDanfe = value; });
}
void FiscalController::setEmitirNfeAutomaticoPessoaJuridica(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.emitirNfeAutomaticoPessoaJuridica = value; });
}
void FiscalController::setMotivoCancelamento(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.motivoCancelamento = value; });
}
void FiscalController::setInformacoesAdicionais(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.informacoesAdicionais = value; });
}
// Switching this off changes only the flag; the other pos settings and the list of institutions
// keep their values.
void FiscalController::setPosEnabled(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.pos.enabled = value; });
}
void FiscalController::setPosRequireFinancialInstitution(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.pos.requireFinancialInstitution = value; });
}
void FiscalController::setPosRequireCardBrand(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.pos.requireCardBrand = value; });
}
void FiscalController::setPosRequireAuthorizationNumber(bool value) {
    _mutate([value](FiscalSettingsModel& s) { s.pos.requireAuthorizationNumber = value; });
}
// The text is kept as given, spaces included. save() trims only for its blank check, so "  "
// counts as missing there.
void FiscalController::setCpfCnpj(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.cpfCnpj = value; });
}
void FiscalController::setInscricaoEstadual(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.inscricaoEstadual = value; });
}
void FiscalController::setUf(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.uf = value; });
}
void FiscalController::setEnderecoCep(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoCep = value; });
}
void FiscalController::setEnderecoLogradouro(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoLogradouro = value; });
}
void FiscalController::setEnderecoNumero(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoNumero = value; });
}
void FiscalController::setEnderecoComplemento(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoComplemento = value; });
}
void FiscalController::setEnderecoBairro(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoBairro = value; });
}
void FiscalController::setEnderecoCidade(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.enderecoCidade = value; });
}
void FiscalController::setDefaultCsosnIcms(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.defaultConfig.csosnIcms = value; });
}
void FiscalController::setDefaultCstPisCofins(const QString& value) {
    _mutate([value](FiscalSettingsModel& s) { s.defaultConfig.cstPisCofins = value; });
}
// Unlike the series and numbers, the two percentages are stored exactly as passed.
void FiscalController::setDefaultAliquotaIcmsEfetiva(double value) {
    _mutate([value](FiscalSettingsModel& s) { s.defaultConfig.aliquotaIcmsEfetiva = value; });
}
void FiscalController::setDefaultReducaoBaseCalculoEfetiva(double value) {
    _mutate([value](FiscalSettingsModel& s) { s.defaultConfig.reducaoBaseCalculoEfetiva = value; });
}

// Blank text returns before _mutate(), so it neither marks the record dirty nor notifies.
// Otherwise " 123 " is stored as "123". Duplicates are not looked for: the same document added
// twice makes two entries.
void FiscalController::addAuthorizedDocument(const QString& text) {
    const QString document = text.trimmed();
    if (document.isEmpty()) return;
    _mutate([&document](FiscalSettingsModel& s) {
        // The entry gets its own id because removal goes by id and not by text.
        s.cpfCnpjAutorizados.append({newFiscalEntryId(), document});
    });
}

// An id that matches nothing leaves the list as it is, but the record is still marked dirty and
// the listeners are told.
void FiscalController::removeAuthorizedDocument(const QString& id) {
    _mutate([&id](FiscalSettingsModel& s) {
        s.cpfCnpjAutorizados.removeIf(
            [&id](const FiscalAuthorizedDocument& d) { return d.id == id; });
    });
}

// Follows the same rules as addAuthorizedDocument(): trimmed, blank ignored, duplicates kept.
void FiscalController::addPosInstitution(const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty()) return;
    _mutate([&name](FiscalSettingsModel& s) {
        s.pos.institutions.append({newFiscalEntryId(), name});
    });
}

void FiscalController::removePosInstitution(const QString& id) {
    _mutate([&id](FiscalSettingsModel& s) {
        s.pos.institutions.removeIf([&id](const FiscalPosInstitution& i) { return i.id == id; });
    });
}
