/*
 * Holds the fixed lists of CSOSN, CFOP and PIS/COFINS CST codes, and offers a label for one code
 * and a text filter over a list. The lists are shared read-only by reference, while the filter
 * returns a list of its own. Label and filter receive the list as an argument and know nothing of
 * its codes, so an entry added to a list needs no other change here.
 */
#include "features/fiscal/models/fiscal_code_option.h"

#include "util/text_normalize_helper.h"

// The static list is built on the first call, just once even if several threads arrive together.
// It then lives until the program ends, so a caller may keep the reference.
const QList<FiscalCodeOption>& csosnOptions() {
    static const QList<FiscalCodeOption> options{
        {"102", "Tributada pelo Simples Nacional sem permissão de crédito"},
        {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
        {"300", "Imune"},
        {"400", "Não tributada pelo Simples Nacional"},
        {"500",
         "ICMS cobrado anteriormente por substituição tributária (substituído) ou por "
         "antecipação"},
        {"900", "Outros"},
    };
    return options;
}

// All the codes here begin with 5, the CFOP group for operations going out within the same state.
// Sales to another state use group 6, so a code such as 6102 is not in this list and codeLabel
// would return it without a description.
const QList<FiscalCodeOption>& cfopOptions() {
    static const QList<FiscalCodeOption> options{
        {"5101", "Venda de produção do estabelecimento"},
        {"5102", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"5103", "Venda de produção do estabelecimento, efetuada fora do estabelecimento"},
        {"5104",
         "Venda de mercadoria adquirida ou recebida de terceiros, efetuada fora do "
         "estabelecimento"},
        {"5405",
         "Venda de mercadoria adquirida com substituição tributária, na condição de contribuinte "
         "substituído"},
        {"5933", "Prestação de serviço tributado pelo ISSQN"},
    };
    return options;
}

// One list serves both contributions, since PIS and COFINS use the same CST codes. Codes up to 49
// are for outgoing operations, 50 to 67 for credits and 70 to 98 for acquisitions and other
// entries, with 99 for the rest.
const QList<FiscalCodeOption>& cstPisCofinsOptions() {
    // Codes are text because the leading zero belongs to them: codeLabel compares exactly, so "01"
    // is found here and "1" is not.
    static const QList<FiscalCodeOption> options{
        {"01", "Operação Tributável com Alíquota Básica"},
        {"02", "Operação Tributável com Alíquota Diferenciada"},
        {"03", "Operação Tributável com Alíquota por Unidade de Produto"},
        {"04", "Operação Tributável Monofásica - Revenda a Alíquota Zero"},
        {"05", "Operação Tributável por Substituição Tributária"},
        {"06", "Operação Tributável a Alíquota Zero"},
        {"07", "Operação Isenta da Contribuição"},
        {"08", "Operação Sem Incidência da Contribuição"},
        {"09", "Operação com Suspensão da Contribuição"},
        {"49", "Outras Operações de Saída"},
        {"50",
         "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no "
         "Mercado Interno"},
        {"51",
         "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no "
         "Mercado Interno"},
        {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
        {"53",
         "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no "
         "Mercado Interno"},
        {"54",
         "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e "
         "de Exportação"},
        {"55",
         "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno "
         "e de Exportação"},
        {"56",
         "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no "
         "Mercado Interno e de Exportação"},
        {"60",
         "Crédito Presumido - Vinculado Exclusivamente a Receita Tributada no Mercado Interno"},
        {"61",
         "Crédito Presumido - Vinculado Exclusivamente a Receita Não-Tributada no Mercado "
         "Interno"},
        {"62", "Crédito Presumido - Vinculado Exclusivamente a Receita de Exportação"},
        {"63",
         "Crédito Presumido - Vinculado a Receitas Tributadas e Não-Tributadas no Mercado "
         "Interno"},
        {"64",
         "Crédito Presumido - Vinculado a Receitas Tributadas no Mercado Interno e de "
         "Exportação"},
        {"65",
         "Crédito Presumido - Vinculado a Receitas Não-Tributadas no Mercado Interno e de "
         "Exportação"},
        {"66",
         "Crédito Presumido - Vinculado a Receitas Tributadas e Não-Tributadas no Mercado "
         "Interno e de Exportação"},
        {"67", "Crédito Presumido - Outras Operações"},
        {"70", "Operação de Aquisição sem Direito a Crédito"},
        {"71", "Operação de Aquisição com Isenção"},
        {"72", "Operação de Aquisição com Suspensão"},
        {"73", "Operação de Aquisição a Alíquota Zero"},
        {"74", "Operação de Aquisição sem Incidência da Contribuição"},
        {"75", "Operação de Aquisição por Substituição Tributária"},
        {"98", "Outras Operações de Entrada"},
        {"99", "Outras Operações"},
    };
    return options;
}

namespace FiscalCodes {

// Scans the list and stops at the first exact match. In the CSOSN list "300" gives "300 - Imune".
QString codeLabel(const QList<FiscalCodeOption>& options, const QString& code) {
    for (const FiscalCodeOption& option : options) {
        if (option.code == code) return option.code + QStringLiteral(" - ") + option.description;
    }
    // A code outside the list is returned bare, so a stored value that is not among the options
    // still shows instead of vanishing. With the lists above, an empty code gives an empty label.
    return code;
}

QList<FiscalCodeOption> filter(const QList<FiscalCodeOption>& options, const QString& query) {
    const SearchTerms terms = SearchTerms::parse(query);
    // A query without search terms keeps the whole list. Returning it is cheap, as a QList copy
    // shares its data until one side is changed.
    if (!terms.isNotEmpty()) return options;
    QList<FiscalCodeOption> out;
    for (const FiscalCodeOption& option : options) {
        // Description and code are both handed to the match, so an option can be found by its
        // wording or by its number. Matches are appended as they are met, which keeps the list's
        // order, and the result is empty when nothing fits.
        if (terms.matchesAny({option.description, option.code})) out.append(option);
    }
    return out;
}

}  // namespace FiscalCodes
