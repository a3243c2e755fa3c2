/*
 * Supplies the two sets of wording, icons and colour that let one piece of screen and export code
 * serve both commissions and service fees. Each set is a constant object built on the first call
 * and shared from then on. A field left out would quietly keep its default, so a new field in the
 * struct needs a value in both sets.
 */
#include "features/reports/helpers/staff_earning_look.h"

#include "theme/material_icons.h"

// The sentence pieces carry their own blanks, because the code that joins them adds none:
// "Comissão de " + "Ana" + " marcada como paga." reads correctly only with both. The seven export
// headers stand in the order in which StaffEarningExport writes its cells, so they can only be
// moved together with those.
const StaffEarningLook& StaffEarningLook::commission() {
    // Being static, the object keeps one address until the program ends, which lets exports hold a
    // pointer to it across a suspension. The named fields must stay in the order the struct
    // declares them, as C++ requires. The leading FF of the accent is its alpha; it matters
    // because the exports read the colour with fromRgba, which keeps alpha.
    static const StaffEarningLook look{
        .accent = 0xFF7B1FA2,
        .reportTitle = QStringLiteral("Relatório de Comissões"),
        .employeeHint = QStringLiteral("Todos os funcionários"),
        .emptyGlyph = MaterialIcons::barChart,
        .emptyTitle = QStringLiteral("Nenhuma comissão no período"),
        .emptyHint = QStringLiteral("Altere o período ou o filtro de funcionário"),
        .linePendingLabel = QStringLiteral("A pagar"),
        .markPaidKind = QStringLiteral(" de comissão de "),
        .markPaidEnd = QStringLiteral(" como pagos?"),
        .paidMessageStart = QStringLiteral("Comissão de "),
        .filePrefix = QStringLiteral("comissoes_"),
        .pdfTitle = QStringLiteral("Relatório de Comissões"),
        .exportHeaders = {QStringLiteral("Funcionário"), QStringLiteral("Cargo"),
                          QStringLiteral("Mesas fechadas"), QStringLiteral("Total vendido (R$)"),
                          QStringLiteral("Comissão pendente (R$)"),
                          QStringLiteral("Comissão paga (R$)"),
                          QStringLiteral("Total comissão (R$)")},
        .noRowsMessage = QStringLiteral("Não há comissões no período selecionado."),
        .detailPendingLabel = QStringLiteral("A pagar"),
        .markAllStart = QStringLiteral("Marcar todas as comissões pendentes de "),
        .markAllEnd = QStringLiteral(" como pagas?"),
        .voidedShown = true,
    };
    return look;
}

// Has the same shape as the commission set, with voidedShown off. staffEarningEntries for fees
// passes the same false, so a voided fee is drawn as pending.
const StaffEarningLook& StaffEarningLook::serviceFee() {
    static const StaffEarningLook look{
        .accent = 0xFF00796B,
        .reportTitle = QStringLiteral("Relatório de 10%"),
        .employeeHint = QStringLiteral("Todos os garçons"),
        .emptyGlyph = MaterialIcons::percent,
        .emptyTitle = QStringLiteral("Nenhum registro no período"),
        .emptyHint = QStringLiteral("Altere o período ou o filtro de garçom"),
        .linePendingLabel = QStringLiteral("A receber"),
        .markPaidKind = QStringLiteral(" de taxa de "),
        .markPaidEnd = QStringLiteral(" como pago?"),
        .paidMessageStart = QStringLiteral("Taxa de "),
        .filePrefix = QStringLiteral("taxa_servico_"),
        .pdfTitle = QStringLiteral("Relatório de Taxa de Serviço (10%)"),
        .exportHeaders = {QStringLiteral("Garçom"), QStringLiteral("Cargo"),
                          QStringLiteral("Mesas atendidas"), QStringLiteral("Total vendido (R$)"),
                          QStringLiteral("A receber (R$)"), QStringLiteral("Pago (R$)"),
                          QStringLiteral("Total (R$)")},
        .noRowsMessage = QStringLiteral("Não há registros no período selecionado."),
        .detailPendingLabel = QStringLiteral("A receber"),
        .markAllStart = QStringLiteral("Marcar toda a taxa pendente de "),
        .markAllEnd = QStringLiteral(" como paga?"),
        .voidedShown = false,
    };
    return look;
}
