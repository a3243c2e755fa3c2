/*
 * Checks the opening float and produces the labels, dates and page number the cash screens need.
 * Date reading and formatting are left to CaixaMovimentos, so the history shares its rules with
 * the movements screen.
 */
#include "features/caixa/helpers/caixa_telas_texto.h"

#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/dashboard/helpers/dashboard_slots.h"
#include "util/money_input_formatter.h"

namespace CaixaTelasTexto {

std::optional<QString> validarFundoInicial(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("Informe o valor inicial (pode ser 0,00)");
    // Compared in cents: a float parsed from "100.000,01" must not pass as 100000 by rounding.
    if (qRound64(MoneyInputFormatter::parse(text) * 100) > qRound64(fundoInicialMaximo * 100))
        return QStringLiteral("Valor muito alto — confira o campo (limpe e digite de novo)");
    return std::nullopt;
}

QString nomeMetodo(const std::optional<QString>& key) {
    if (!key) return QStringLiteral("-");
    if (*key == QLatin1String("debito")) return QStringLiteral("Débito");
    if (*key == QLatin1String("credito")) return QStringLiteral("Crédito");
    if (*key == QLatin1String("pix")) return QStringLiteral("PIX");
    if (*key == QLatin1String("vale_alimentacao")) return QStringLiteral("Vale Alimentação");
    if (*key == QLatin1String("vale_refeicao")) return QStringLiteral("Vale Refeição");
    if (*key == QLatin1String("crediario")) return QStringLiteral("Crediário");
    if (*key == QLatin1String("dinheiro")) return QStringLiteral("Dinheiro");
    // An unknown key is shown as stored, so a session holding a method not listed here still has a
    // readable row.
    return *key;
}

QString formatarDataHoraHistorico(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return QStringLiteral("—");
    const std::optional<QDateTime> at = CaixaMovimentos::parseTs(text->trimmed());
    return at ? CaixaMovimentos::fmtDt(*at) : text->trimmed();
}

std::optional<int> paginaDoCaixa(const QStringList& slotIds) {
    for (int i = 0; i < slotIds.size(); ++i)
        if (slotIds.at(i) == QLatin1String("caixa")) return DashboardSlots::pageOfSlot(i);
    // The loop stops at the first match, so a repeated "caixa" slot has no effect; the slot's
    // position goes through DashboardSlots to become a page.
    return std::nullopt;
}

}  // namespace CaixaTelasTexto
