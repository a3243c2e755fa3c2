#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One line of the fiscal report: a sale's document, a purchase document received from a
// supplier, or a voided range of numbers. Read only from the back end's answer; the client never
// writes one.
struct FiscalReportItemModel final {
    QString tipo = QStringLiteral("saida");
    qint64 id = 0;
    std::optional<qint64> orderId;
    QString status = QStringLiteral("created");
    std::optional<QString> chaveAcesso;
    std::optional<QString> protocolo;
    std::optional<qint64> serie;
    std::optional<QString> qrCodeUrl;
    std::optional<QString> errorMessage;
    std::optional<QString> createdAt;
    std::optional<double> orderAmount;
    std::optional<QString> orderType;
    double valor = 0;
    std::optional<QString> supplierName;
    std::optional<QString> emitterCnpj;
    qint64 foiReemitida = 0;
    std::optional<QString> modelo;
    std::optional<qint64> numeroInicial;
    std::optional<qint64> numeroFinal;
    std::optional<QString> justificativa;

    // Throws JsonReadError for a row without an integer "id" or with a typed key of another type.
    static FiscalReportItemModel fromJson(const Json& json);

    bool isEntrada() const { return tipo == QLatin1String("entrada"); }
    bool isInutilizacao() const { return tipo == QLatin1String("inutilizacao"); }
    bool isAutorizada() const;
    bool isFalha() const;
    bool isConfirmada() const { return status == QLatin1String("completed"); }
    // The status as the screens name it; a status the client does not know shows as sent.
    QString statusLabel() const;

    bool operator==(const FiscalReportItemModel&) const = default;
};

// How a sales document's channel ("order_type") is named in the report, its export and the
// document's detail.
QString fiscalChannelLabel(const std::optional<QString>& orderType);
