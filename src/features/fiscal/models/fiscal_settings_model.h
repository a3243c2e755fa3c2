#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The tax regime the issuer declares; read and written here only.
enum class FiscalRegimeTributario { simplesNacional, simplesNacionalExcesso, regimeNormal };

namespace FiscalRegime {
// The three regimes in the order the screens offer them.
QList<FiscalRegimeTributario> all();
QString jsonValue(FiscalRegimeTributario regime);
QString label(FiscalRegimeTributario regime);
// Only the exact texts of the two other regimes name them; anything else is Simples Nacional.
FiscalRegimeTributario fromJsonValue(const std::optional<QString>& value);
}  // namespace FiscalRegime

// A new list entry's identifier: the current time in microseconds, as decimal digits. Two entries
// made in one microsecond would share one and a removal would take both, so a later call never
// answers a number at or below an earlier one.
QString newFiscalEntryId();

struct FiscalPosInstitution final {
    QString id;
    QString name;

    static FiscalPosInstitution fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const FiscalPosInstitution&) const = default;
};

struct FiscalAuthorizedDocument final {
    QString id;
    QString document;

    static FiscalAuthorizedDocument fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const FiscalAuthorizedDocument&) const = default;
};

struct FiscalPosSettings final {
    bool enabled = false;
    bool requireFinancialInstitution = false;
    bool requireCardBrand = false;
    bool requireAuthorizationNumber = false;
    QList<FiscalPosInstitution> institutions;

    static FiscalPosSettings fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const FiscalPosSettings&) const = default;
};

struct FiscalDefaultConfig final {
    QString csosnIcms = QStringLiteral("500");
    double reducaoBaseCalculoEfetiva = 0;
    double aliquotaIcmsEfetiva = 0;
    QString cstPisCofins = QStringLiteral("99");

    static FiscalDefaultConfig fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const FiscalDefaultConfig&) const = default;
};

// The restaurant's fiscal-emission settings, one JSON form for the local copy, the back end's
// answer and the save request. Types are read strictly: a value of another JSON type makes the
// whole read throw JsonReadError, so a damaged copy is never half used.
struct FiscalSettingsModel final {
    bool enabled = false;
    std::optional<QString> certificateSubject;
    std::optional<QString> certificateValidUntil;
    QString qrCodeVersion = QStringLiteral("3.0");
    QString idCsc;
    QString csc;
    std::optional<QString> cpfCnpj;
    std::optional<QString> inscricaoEstadual;
    std::optional<QString> uf;
    QString enderecoCep;
    QString enderecoLogradouro;
    QString enderecoNumero;
    QString enderecoComplemento;
    QString enderecoBairro;
    QString enderecoCidade;
    qint64 serieNfce = 0;
    qint64 ultimoNumeroNfce = 0;
    qint64 serieNfe = 0;
    qint64 ultimoNumeroNfe = 0;
    FiscalRegimeTributario regimeTributario = FiscalRegimeTributario::simplesNacional;
    bool ambienteHomologacao = false;
    bool imprimirComprovanteNaoFiscalAposDanfe = false;
    bool emitirNfeAutomaticoPessoaJuridica = false;
    QString motivoCancelamento;
    QString informacoesAdicionais;
    QList<FiscalAuthorizedDocument> cpfCnpjAutorizados;
    FiscalPosSettings pos;
    FiscalDefaultConfig defaultConfig;

    // A certificate is active when the back end reported a subject for it.
    bool hasActiveCertificate() const;

    static FiscalSettingsModel fromJson(const Json& json);
    // All 28 keys in their fixed order; absent texts as null.
    Json toJson() const;
    bool operator==(const FiscalSettingsModel&) const = default;
};
