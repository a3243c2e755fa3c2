/*
 * Turns a print template model into the sample lines of its preview. build picks a table function
 * by the model's type, walks the sections in the model's order and asks the table for the rows of
 * each enabled key. Text rows get their placeholders filled and take the section's size, while
 * rules become strings as long as the column count. The tables hold fixed text and keep no state
 * between calls.
 */
#include "features/print_template/widgets/thermal_preview_lines.h"

#include <functional>

namespace ThermalPreviewLines {

namespace {

// A row of a sample table: a rule is always left, normal size and regular.
enum class Rule { none, dash, equals };

// Braced rows fill the fields in this order, so a lone true means centred, and false followed by
// true means left and bold. The text pointers refer to string literals, which outlive the table
// call.
struct SampleRow {
    const char* text;
    bool centred = false;
    bool bold = false;
    Rule rule = Rule::none;
};

using SampleTable = std::function<QList<SampleRow>(const QString& key)>;

// The text stays empty because the tables do not know the column count; build makes the rule from
// this marker.
SampleRow dash() {
    return {"", false, false, Rule::dash};
}
SampleRow equals() {
    return {"", false, false, Rule::equals};
}

// A key the table does not know gives no rows, so its section adds nothing even when enabled.
// Rules belong to the sections, and moving or disabling one takes its rules along. The amounts
// agree across sections and should change together: 58 + 5 + 8 = 71, plus the fee of 3 is 74, and
// 80 received leaves 6.
QList<SampleRow> fullReceipt(const QString& key) {
    if (key == QLatin1String("restaurantName")) return {{"@restaurant", true, true}, equals()};
    if (key == QLatin1String("orderId")) return {{"PEDIDO  #1042", true}};
    if (key == QLatin1String("datetime")) return {{"@date  12:35", true}};
    if (key == QLatin1String("orderType")) return {{"ENTREGA", true}, equals()};
    if (key == QLatin1String("customer"))
        return {{"Cliente : @customer"}, {"Telefone: (11) 99999-0000"}};
    if (key == QLatin1String("address")) return {{"Rua das Flores, 123, Ap 4B"}, dash()};
    if (key == QLatin1String("items"))
        return {{"ITEM              PRECO", false, true},
                dash(),
                {"2x Burger Artesanal  R$ 58,00"},
                {"   > Ponto: Ao ponto"},
                {"   + 1x Bacon    R$ 5,00"},
                {"1x Coca-Cola 350ml   R$ 8,00"},
                dash()};
    // The five amount rows are padded to 25 characters each, so the prices end in the same column
    // of a monospaced font.
    if (key == QLatin1String("totals"))
        return {{"Subtotal         R$ 71,00"},
                {"Taxa             R$  3,00"},
                dash(),
                {"TOTAL            R$ 74,00", false, true},
                {"Recebido         R$ 80,00"},
                {"TROCO            R$  6,00", false, true},
                dash()};
    if (key == QLatin1String("payment")) return {{"Pagamento: Dinheiro"}};
    if (key == QLatin1String("change")) return {{"Troco para R$ 80,00"}};
    if (key == QLatin1String("note")) return {dash(), {"Obs: Sem cebola no burger"}};
    if (key == QLatin1String("footer"))
        return {equals(), {"OBRIGADO!", true, true}, {"por realizar seu pedido.", true}, equals()};
    return {};
}

// The items carry no prices here, and keys such as totals or footer, which fullReceipt knows, give
// no rows.
QList<SampleRow> partialReceipt(const QString& key) {
    if (key == QLatin1String("stationName")) return {equals(), {"COZINHA", true, true}, equals()};
    if (key == QLatin1String("orderId")) return {{"Pedido #1042"}};
    if (key == QLatin1String("datetime")) return {{"@date  12:35"}};
    if (key == QLatin1String("orderType")) return {{"ENTREGA", true}};
    if (key == QLatin1String("customer")) return {{"Cliente: @customer"}};
    if (key == QLatin1String("items"))
        return {dash(),
                {"ITENS:", false, true},
                dash(),
                {"  2x  Burger Artesanal"},
                {"       > Ponto: Ao ponto"},
                {"       + 1x Bacon"},
                {"  1x  Coca-Cola 350ml"},
                dash()};
    if (key == QLatin1String("payment")) return {{"Pagamento: Dinheiro"}};
    if (key == QLatin1String("change")) return {{"Troco para R$ 80,00"}};
    if (key == QLatin1String("note")) return {{"Obs: Sem cebola"}};
    return {};
}

// The amounts agree here too: 98 + 24 = 122, the 10% fee is 12.20, the sum 134.20, and 150
// received leaves 15.80.
QList<SampleRow> tableReceipt(const QString& key) {
    if (key == QLatin1String("restaurantName")) return {{"@restaurant", true, true}, equals()};
    if (key == QLatin1String("orderId")) return {{"PEDIDO  #42", true}};
    if (key == QLatin1String("datetime")) return {{"@date  20:15", true}};
    if (key == QLatin1String("tableName")) return {{"MESA 5", true, true}, equals()};
    if (key == QLatin1String("operator")) return {{"Operador: @operator", true}};
    if (key == QLatin1String("items"))
        return {dash(),
                {"2x Margherita Grande R$ 98,00"},
                {"   > Borda: Catupiry"},
                {"3x Heineken 350ml    R$ 24,00"},
                dash()};
    if (key == QLatin1String("totals"))
        return {{"Subtotal          R$ 122,00"},
                {"Taxa de Mesa (10%)  R$ 12,20"},
                dash(),
                {"TOTAL             R$ 134,20", false, true},
                {"Recebido          R$ 150,00"},
                {"TROCO             R$  15,80", false, true},
                dash()};
    if (key == QLatin1String("note")) return {{"Obs: Pizzas bem assadas"}};
    if (key == QLatin1String("footer"))
        return {equals(), {"OBRIGADO!", true, true}, {"por realizar seu pedido.", true}, equals()};
    return {};
}

// There is no datetime key: date and time sit in the orderId row as literal text, which fill
// leaves alone.
QList<SampleRow> tablePartial(const QString& key) {
    if (key == QLatin1String("stationName")) return {equals(), {"COZINHA", true, true}, equals()};
    if (key == QLatin1String("orderId")) return {{"Pedido #42   19/06 20:15"}};
    if (key == QLatin1String("tableName")) return {{"MESA 5", true, true}};
    if (key == QLatin1String("operator")) return {{"Operador: @operator", true}};
    if (key == QLatin1String("items"))
        return {dash(),
                {"ITENS:", false, true},
                dash(),
                {"2x  Margherita Grande"},
                {"    > Borda: Catupiry"},
                {"3x  Heineken 350ml"},
                dash()};
    if (key == QLatin1String("note")) return {{"Obs: Pizzas bem assadas"}};
    return {};
}

// The removed item notice comes with tableOrType, so switching that section off hides it too,
// while cancelBanner keeps its own rows.
QList<SampleRow> cancelReceipt(const QString& key) {
    if (key == QLatin1String("cancelBanner"))
        return {equals(), {">>>> CANCELAMENTO <<<<", true, true}, equals()};
    if (key == QLatin1String("restaurantName")) return {{"@restaurant", true, true}, equals()};
    if (key == QLatin1String("orderId")) return {{"PEDIDO #1042", true}};
    if (key == QLatin1String("datetime")) return {{"@date  12:35", true}};
    if (key == QLatin1String("tableOrType"))
        return {{"MESA 5", true}, equals(), {"*** ITEM REMOVIDO ***", true, true}, equals()};
    if (key == QLatin1String("cancelItem"))
        return {{"1x  Burger Artesanal", false, true}, {"    > Ponto: Ao ponto"}, equals()};
    return {};
}

// Title and value have separate keys, so either can be enlarged alone, the size being set per
// section.
QList<SampleRow> caixaMovimento(const QString& key) {
    if (key == QLatin1String("restaurantName")) return {{"@restaurant", true, true}, equals()};
    if (key == QLatin1String("movType")) return {{"SANGRIA", true, true}, equals()};
    if (key == QLatin1String("datetime")) return {{"Data:  @date  18:00"}};
    if (key == QLatin1String("description")) return {{"Descricao: Retirada do caixa"}};
    if (key == QLatin1String("payment")) return {{"Pagamento: Dinheiro"}};
    if (key == QLatin1String("amount"))
        return {dash(), {"VALOR          R$ 200,00", false, true}, equals()};
    return {};
}

// An unknown type gives an empty function, which callers must test for, since calling it would
// throw.
SampleTable tableFor(const QString& type) {
    if (type == QLatin1String("full_receipt")) return fullReceipt;
    if (type == QLatin1String("partial_receipt")) return partialReceipt;
    if (type == QLatin1String("table_receipt")) return tableReceipt;
    if (type == QLatin1String("table_partial")) return tablePartial;
    if (type == QLatin1String("cancel_receipt")) return cancelReceipt;
    if (type == QLatin1String("caixa_movimento")) return caixaMovimento;
    return {};
}

// The row is decoded as UTF-8 and placeholders are replaced wherever they stand, so "@date  12:35"
// keeps its hour behind the date.
QString fill(const char* text) {
    QString out = QString::fromUtf8(text);
    out.replace(QLatin1String("@restaurant"), sampleRestaurant);
    out.replace(QLatin1String("@customer"), sampleCustomer);
    out.replace(QLatin1String("@operator"), sampleOperator);
    out.replace(QLatin1String("@date"), sampleDate);
    return out;
}

}  // namespace

// An unknown type, or enabled sections that have no rows, leaves the list empty, and ThermalPaper
// then draws its notice instead of text.
QList<PreviewLine> build(const PrintTemplateConfig& model, int columns) {
    QList<PreviewLine> lines;
    const SampleTable table = tableFor(model.type);
    if (!table) return lines;
    // Each rule is made once per call and reused: 32 columns give 32 characters, one full row at
    // level 1.
    const QString dashRule(columns, QLatin1Char('-'));
    const QString equalsRule(columns, QLatin1Char('='));
    for (const PrintSectionDef& section : model.sections) {
        if (!section.enabled) continue;
        for (const SampleRow& row : table(section.key)) {
            switch (row.rule) {
                case Rule::dash:
                    // A rule ignores the section's size: at level 2 its 32 characters would take
                    // the room of 57.6 and wrap onto a second row.
                    lines.append({dashRule, false, 1, false});
                    break;
                case Rule::equals:
                    lines.append({equalsRule, false, 1, false});
                    break;
                case Rule::none:
                    // The size comes from the section, centring and bold from the row, so the text
                    // rows of one section share a level.
                    lines.append({fill(row.text), row.centred, section.sizeLevel, row.bold});
                    break;
            }
        }
    }
    return lines;
}

}  // namespace ThermalPreviewLines
