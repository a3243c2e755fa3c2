/*
 * Converts the fiscal settings and their nested records between JSON and structs. The top-level
 * reader checks for an object, fills the plain fields and passes lists and nested objects to each
 * record's own fromJson; toJson walks the same tree back under the same keys. The small helpers
 * ahead of the records decide what a missing value becomes, while defaults other than empty, zero
 * or false come from the structs' initialisers. List entries without an identifier get one from
 * newFiscalEntryId, whose last number is the only state kept between calls.
 */
#include "features/fiscal/models/fiscal_settings_model.h"

#include <algorithm>

#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalSettingsReading {

// Booleans here are JSON true and false only; null or absence is false, anything else throws.
bool strictFlag(const JsonReader& r, std::string_view key) {
    return r.boolean(key).value_or(false);
}

QString textOr(const JsonReader& r, std::string_view key, const QString& fallback = {}) {
    // The fallback is used only when the reader gives no value; without an explicit one it is a
    // null QString, which compares equal to an empty text.
    return r.text(key).value_or(fallback);
}

// An entry's own identifier when it has one, else a fresh one.
QString idOf(const JsonReader& r) {
    const std::optional<QString> id = r.text("id");
    // Tests whether an id is present, not what it holds. An entry without one gets a new number at
    // each read, so two reads of the same JSON give records that compare unequal.
    return id ? *id : newFiscalEntryId();
}

// A nested record of its own type when the value is an object; any other value or none gives the
// record's defaults without failing the read around it.
template <class T>
T nestedOrDefault(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    if (!value || !value->is_object()) return T{};
    // The tolerance covers the outer value alone: "pos" holding 5 gives the defaults, but "pos"
    // holding an object whose "enabled" is 5 still throws and fails the whole read.
    return T::fromJson(*value);
}

}  // namespace FiscalSettingsReading

using json::orNull;
using json::toStd;
namespace FiscalRead = FiscalSettingsReading;

namespace FiscalRegime {

QList<FiscalRegimeTributario> all() {
    return {FiscalRegimeTributario::simplesNacional, FiscalRegimeTributario::simplesNacionalExcesso,
            FiscalRegimeTributario::regimeNormal};
}

QString jsonValue(FiscalRegimeTributario regime) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a new regime here; until it has a case it would be written as "simples_nacional".
    switch (regime) {
        case FiscalRegimeTributario::simplesNacionalExcesso:
            return QStringLiteral("simples_nacional_excesso");
        case FiscalRegimeTributario::regimeNormal:
            return QStringLiteral("regime_normal");
        case FiscalRegimeTributario::simplesNacional:
            break;
    }
    return QStringLiteral("simples_nacional");
}

QString label(FiscalRegimeTributario regime) {
    switch (regime) {
        case FiscalRegimeTributario::simplesNacionalExcesso:
            return QStringLiteral("Simples Nacional - excesso de sublimite");
        case FiscalRegimeTributario::regimeNormal:
            return QStringLiteral("Regime Normal");
        case FiscalRegimeTributario::simplesNacional:
            break;
    }
    return QStringLiteral("Simples Nacional");
}

// An unset optional equals neither text and so takes the last return. An unknown text is not
// remembered: once read, it is saved back as "simples_nacional".
FiscalRegimeTributario fromJsonValue(const std::optional<QString>& value) {
    if (value == QLatin1String("simples_nacional_excesso"))
        return FiscalRegimeTributario::simplesNacionalExcesso;
    if (value == QLatin1String("regime_normal")) return FiscalRegimeTributario::regimeNormal;
    return FiscalRegimeTributario::simplesNacional;
}

}  // namespace FiscalRegime

QString newFiscalEntryId() {
    static qint64 last = 0;
    const qint64 micros = Clock::now().toMSecsSinceEpoch() * 1000;
    // The clock counts milliseconds, so calls within one would get equal numbers without last + 1.
    // If micros is 1700000000000000 for two calls in a row, the first answers that number and the
    // second 1700000000000001. The same step keeps numbers rising when the clock is set back.
    last = std::max(micros, last + 1);
    return QString::number(last);
}

FiscalPosInstitution FiscalPosInstitution::fromJson(const Json& json) {
    const JsonReader r(json);
    FiscalPosInstitution out;
    out.id = FiscalRead::idOf(r);
    out.name = FiscalRead::textOr(r, "name");
    return out;
}

Json FiscalPosInstitution::toJson() const {
    Json out = Json::object();
    out["id"] = toStd(id);
    out["name"] = toStd(name);
    return out;
}

FiscalAuthorizedDocument FiscalAuthorizedDocument::fromJson(const Json& json) {
    const JsonReader r(json);
    FiscalAuthorizedDocument out;
    out.id = FiscalRead::idOf(r);
    out.document = FiscalRead::textOr(r, "document");
    return out;
}

Json FiscalAuthorizedDocument::toJson() const {
    Json out = Json::object();
    out["id"] = toStd(id);
    out["document"] = toStd(document);
    return out;
}

FiscalPosSettings FiscalPosSettings::fromJson(const Json& json) {
    const JsonReader r(json);
    FiscalPosSettings out;
    out.enabled = FiscalRead::strictFlag(r, "enabled");
    out.requireFinancialInstitution = FiscalRead::strictFlag(r, "requireFinancialInstitution");
    out.requireCardBrand = FiscalRead::strictFlag(r, "requireCardBrand");
    out.requireAuthorizationNumber = FiscalRead::strictFlag(r, "requireAuthorizationNumber");
    // Read whatever "enabled" says, so switching the feature off does not lose the institutions
    // already entered.
    out.institutions =
        r.records<FiscalPosInstitution>("institutions").value_or(QList<FiscalPosInstitution>{});
    return out;
}

Json FiscalPosSettings::toJson() const {
    Json out = Json::object();
    out["enabled"] = enabled;
    out["requireFinancialInstitution"] = requireFinancialInstitution;
    out["requireCardBrand"] = requireCardBrand;
    out["requireAuthorizationNumber"] = requireAuthorizationNumber;
    out["institutions"] = json::list(institutions);
    return out;
}

FiscalDefaultConfig FiscalDefaultConfig::fromJson(const Json& json) {
    const JsonReader r(json);
    FiscalDefaultConfig out;
    // The fallback is the value the new record already holds, here "500" from its initialiser, so
    // the default is kept in one place; cstPisCofins falls back to its "99" in the same way.
    out.csosnIcms = FiscalRead::textOr(r, "csosnIcms", out.csosnIcms);
    out.reducaoBaseCalculoEfetiva = r.number("reducaoBaseCalculoEfetiva").value_or(0.0);
    out.aliquotaIcmsEfetiva = r.number("aliquotaIcmsEfetiva").value_or(0.0);
    out.cstPisCofins = FiscalRead::textOr(r, "cstPisCofins", out.cstPisCofins);
    return out;
}

Json FiscalDefaultConfig::toJson() const {
    Json out = Json::object();
    out["csosnIcms"] = toStd(csosnIcms);
    // Written as fractions even when whole, as the back end reads percentages.
    out["reducaoBaseCalculoEfetiva"] = static_cast<double>(reducaoBaseCalculoEfetiva);
    out["aliquotaIcmsEfetiva"] = static_cast<double>(aliquotaIcmsEfetiva);
    out["cstPisCofins"] = toStd(cstPisCofins);
    return out;
}

// Rests on the subject alone: an empty text counts as none, and certificateValidUntil plays no
// part in the answer.
bool FiscalSettingsModel::hasActiveCertificate() const {
    return certificateSubject && !certificateSubject->isEmpty();
}

FiscalSettingsModel FiscalSettingsModel::fromJson(const Json& json) {
    json::requireObject(json, "FiscalSettingsModel");
    const JsonReader r(json);
    FiscalSettingsModel m;
    m.enabled = FiscalRead::strictFlag(r, "enabled");
    m.certificateSubject = r.text("certificateSubject");
    m.certificateValidUntil = r.text("certificateValidUntil");
    m.qrCodeVersion = FiscalRead::textOr(r, "qrCodeVersion", m.qrCodeVersion);
    m.idCsc = FiscalRead::textOr(r, "idCsc");
    m.csc = FiscalRead::textOr(r, "csc");
    // This and the next two stay optional instead of falling back to an empty text, so toJson can
    // write null for a value that was never given.
    m.cpfCnpj = r.text("cpfCnpj");
    m.inscricaoEstadual = r.text("inscricaoEstadual");
    m.uf = r.text("uf");
    m.enderecoCep = FiscalRead::textOr(r, "enderecoCep");
    m.enderecoLogradouro = FiscalRead::textOr(r, "enderecoLogradouro");
    m.enderecoNumero = FiscalRead::textOr(r, "enderecoNumero");
    m.enderecoComplemento = FiscalRead::textOr(r, "enderecoComplemento");
    m.enderecoBairro = FiscalRead::textOr(r, "enderecoBairro");
    m.enderecoCidade = FiscalRead::textOr(r, "enderecoCidade");
    // A missing series or last number becomes 0 and is then written as 0, so after a save it can't
    // be told from a 0 that was sent.
    m.serieNfce = r.integer("serieNfce").value_or(0);
    m.ultimoNumeroNfce = r.integer("ultimoNumeroNfce").value_or(0);
    m.serieNfe = r.integer("serieNfe").value_or(0);
    m.ultimoNumeroNfe = r.integer("ultimoNumeroNfe").value_or(0);
    m.regimeTributario = FiscalRegime::fromJsonValue(r.text("regimeTributario"));
    m.ambienteHomologacao = FiscalRead::strictFlag(r, "ambienteHomologacao");
    m.imprimirComprovanteNaoFiscalAposDanfe =
        FiscalRead::strictFlag(r, "imprimirComprovanteNaoFiscalAposDanfe");
    m.emitirNfeAutomaticoPessoaJuridica =
        FiscalRead::strictFlag(r, "emitirNfeAutomaticoPessoaJuridica");
    m.motivoCancelamento = FiscalRead::textOr(r, "motivoCancelamento");
    m.informacoesAdicionais = FiscalRead::textOr(r, "informacoesAdicionais");
    m.cpfCnpjAutorizados = r.records<FiscalAuthorizedDocument>("cpfCnpjAutorizados")
                               .value_or(QList<FiscalAuthorizedDocument>{});
    m.pos = FiscalRead::nestedOrDefault<FiscalPosSettings>(r, "pos");
    m.defaultConfig = FiscalRead::nestedOrDefault<FiscalDefaultConfig>(r, "defaultConfig");
    return m;
}

// A new field needs its key both here and in fromJson: left out here it is lost on saving, left
// out there it returns to its default on reading. The defaulted comparison picks it up without
// help.
Json FiscalSettingsModel::toJson() const {
    Json out = Json::object();
    out["enabled"] = enabled;
    out["certificateSubject"] = orNull(certificateSubject);
    out["certificateValidUntil"] = orNull(certificateValidUntil);
    out["qrCodeVersion"] = toStd(qrCodeVersion);
    out["idCsc"] = toStd(idCsc);
    out["csc"] = toStd(csc);
    out["cpfCnpj"] = orNull(cpfCnpj);
    out["uf"] = orNull(uf);
    out["inscricaoEstadual"] = orNull(inscricaoEstadual);
    out["enderecoCep"] = toStd(enderecoCep);
    out["enderecoLogradouro"] = toStd(enderecoLogradouro);
    out["enderecoNumero"] = toStd(enderecoNumero);
    out["enderecoComplemento"] = toStd(enderecoComplemento);
    out["enderecoBairro"] = toStd(enderecoBairro);
    out["enderecoCidade"] = toStd(enderecoCidade);
    out["serieNfce"] = serieNfce;
    out["ultimoNumeroNfce"] = ultimoNumeroNfce;
    out["serieNfe"] = serieNfe;
    out["ultimoNumeroNfe"] = ultimoNumeroNfe;
    // Stored as text, not as the enumerator's number, so reordering the enum does not change the
    // meaning of saved settings.
    out["regimeTributario"] = toStd(FiscalRegime::jsonValue(regimeTributario));
    out["ambienteHomologacao"] = ambienteHomologacao;
    out["imprimirComprovanteNaoFiscalAposDanfe"] = imprimirComprovanteNaoFiscalAposDanfe;
    out["emitirNfeAutomaticoPessoaJuridica"] = emitirNfeAutomaticoPessoaJuridica;
    out["motivoCancelamento"] = toStd(motivoCancelamento);
    out["informacoesAdicionais"] = toStd(informacoesAdicionais);
    out["cpfCnpjAutorizados"] = json::list(cpfCnpjAutorizados);
    out["pos"] = pos.toJson();
    out["defaultConfig"] = defaultConfig.toJson();
    return out;
}
