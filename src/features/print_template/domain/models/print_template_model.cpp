/*
 * Builds the default print models from fixed tables. Each _secoes function lists key and label
 * rows, sectionsOf turns them into sections at normal size, and model joins such a list with a
 * key, group and document type; defaults calls these for each model. The keys are what saved
 * copies are matched by, so a renamed key loses its saved settings, whereas titles and labels are
 * display text.
 */
#include "features/print_template/domain/models/print_template_model.h"

#include <initializer_list>

#include "theme/material_icons.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintTemplateModelLists {

// A row that leaves out the third value is enabled, so the tables spell out only the sections that
// start switched off.
struct Row {
    const char* key;
    const char* label;
    bool enabled = true;
};

// Row order becomes section order, and each section starts at size level 1. The texts are read as
// UTF-8 because the labels carry accents.
QList<PrintSectionDef> sectionsOf(std::initializer_list<Row> rows) {
    QList<PrintSectionDef> out;
    out.reserve(qsizetype(rows.size()));
    for (const Row& row : rows)
        out.append({QString::fromUtf8(row.key), QString::fromUtf8(row.label), row.enabled, 1});
    return out;
}

// Author and change time stay empty here; only a merged comanda entry fills them.
PrintTemplateConfig model(const char* key, PrintTemplateGroup group, const char* type,
                          const char* title, const char* description, const QString& icon,
                          bool onlyWithTables, QList<PrintSectionDef> sections) {
    PrintTemplateConfig out;
    out.key = QString::fromUtf8(key);
    out.title = QString::fromUtf8(title);
    out.description = QString::fromUtf8(description);
    out.icon = icon;
    out.group = group;
    out.type = QString::fromUtf8(type);
    out.onlyWithTables = onlyWithTables;
    out.sections = std::move(sections);
    return out;
}

}  // namespace PrintTemplateModelLists

// Position is not part of the object, so the order of sections has to come from the list that
// holds it. An untouched "payment" section of the Caixa comanda gives enabled false and sizeLevel
// 1.
Json PrintSectionDef::toJson() const {
    Json out = Json::object();
    out["key"] = json::toStd(key);
    out["enabled"] = enabled;
    out["sizeLevel"] = sizeLevel;
    return out;
}

// Shared by the Caixa and Delivery comandas, each of which gets a list of its own. Ten sections,
// of which payment and change start off, so eight print by default.
QList<PrintSectionDef> PrintTemplateConfig::_secoesComanda() {
    return PrintTemplateModelLists::sectionsOf({
        {"stationName", "Nome da Estação"},
        {"orderId", "Número do Pedido"},
        {"datetime", "Data e Hora"},
        {"orderType", "Tipo de Pedido"},
        {"customer", "Dados do Cliente"},
        {"address", "Endereço de Entrega"},
        {"items", "Lista de Itens"},
        {"note", "Observação"},
        {"payment", "Método de Pagamento", false},
        {"change", "Troco", false},
    });
}

// The table comanda has no "datetime" section; the label of "orderId" covers both order and date.
// Table and operator stand where the other comandas have customer and address.
QList<PrintSectionDef> PrintTemplateConfig::_secoesComandaMesa() {
    return PrintTemplateModelLists::sectionsOf({
        {"stationName", "Nome da Estação"},
        {"orderId", "Pedido e Data"},
        {"tableName", "Mesa / Identificação"},
        {"operator", "Operador"},
        {"items", "Lista de Itens"},
        {"note", "Observação"},
    });
}

// Has the same payment and change keys as the comanda list, but here they start on. Section
// settings therefore belong to a model and cannot be looked up by section key alone.
QList<PrintSectionDef> PrintTemplateConfig::_secoesConferencia() {
    return PrintTemplateModelLists::sectionsOf({
        {"restaurantName", "Nome do Restaurante"},
        {"orderId", "Número do Pedido"},
        {"datetime", "Data e Hora"},
        {"orderType", "Tipo de Pedido"},
        {"customer", "Dados do Cliente"},
        {"address", "Endereço de Entrega"},
        {"items", "Lista de Itens"},
        {"totals", "Subtotal e Total"},
        {"payment", "Método de Pagamento"},
        {"change", "Troco"},
        {"note", "Observação"},
        {"footer", "Rodapé (Obrigado!)"},
    });
}

// Unlike the other receipt list, this one has no payment or change section, and "totals" carries a
// label of its own that includes the fees.
QList<PrintSectionDef> PrintTemplateConfig::_secoesConferenciaMesa() {
    return PrintTemplateModelLists::sectionsOf({
        {"restaurantName", "Nome do Restaurante"},
        {"orderId", "Número do Pedido"},
        {"datetime", "Data e Hora"},
        {"tableName", "Mesa / Identificação"},
        {"operator", "Operador"},
        {"items", "Lista de Itens"},
        {"totals", "Subtotal, Taxas e Total"},
        {"note", "Observação"},
        {"footer", "Rodapé (Obrigado!)"},
    });
}

// A single "tableOrType" section serves both table and other orders, so this model needs no table
// variant and is offered even when tables are not in use.
QList<PrintSectionDef> PrintTemplateConfig::_secoesCancelamento() {
    return PrintTemplateModelLists::sectionsOf({
        {"cancelBanner", "Banner CANCELADO"},
        {"restaurantName", "Nome do Restaurante"},
        {"orderId", "Número do Pedido"},
        {"datetime", "Data e Hora"},
        {"tableOrType", "Mesa / Tipo do Pedido"},
        {"cancelItem", "Item Cancelado"},
    });
}

// A cash movement has no order behind it, so there is no order number or item list, only type,
// date, description, payment and amount.
QList<PrintSectionDef> PrintTemplateConfig::_secoesMovimento() {
    return PrintTemplateModelLists::sectionsOf({
        {"restaurantName", "Nome do Restaurante"},
        {"movType", "Tipo de Movimento"},
        {"datetime", "Data"},
        {"description", "Descrição"},
        {"payment", "Pagamento"},
        {"amount", "Valor"},
    });
}

// The order here is the order doGrupo returns within a group. Titles and types repeat: "Caixa"
// names a model in both groups, and "partial_receipt" serves two comandas, so only the key
// identifies a model. The two table models are the ones flagged onlyWithTables.
QList<PrintTemplateConfig> PrintTemplateConfig::defaults() {
    using PrintTemplateModelLists::model;
    constexpr auto comanda = PrintTemplateGroup::comanda;
    constexpr auto conferencia = PrintTemplateGroup::conferencia;
    return {
        model("comanda_caixa", comanda, "partial_receipt", "Caixa", "Venda lançada no Caixa (PDV)",
              MaterialIcons::pointOfSale, false, _secoesComanda()),
        model("comanda_delivery", comanda, "partial_receipt", "Delivery",
              "Pedido de entrega e de retirada", MaterialIcons::deliveryDining, false,
              _secoesComanda()),
        model("comanda_mesa", comanda, "table_partial", "Mesa", "Pedido lançado na mesa",
              MaterialIcons::tableRestaurant, true, _secoesComandaMesa()),
        model("conferencia_caixa", conferencia, "full_receipt", "Caixa",
              "Impressão e reimpressão da venda no Caixa", MaterialIcons::pointOfSale, false,
              _secoesConferencia()),
        model("conferencia_delivery", conferencia, "full_receipt", "Delivery",
              "Impressão e reimpressão de entrega e retirada", MaterialIcons::deliveryDining, false,
              _secoesConferencia()),
        model("conferencia_mesa", conferencia, "table_receipt", "Mesa",
              "Conta da mesa: conferência e reimpressão", MaterialIcons::tableRestaurant, true,
              _secoesConferenciaMesa()),
        model("conferencia_cancelamento", conferencia, "cancel_receipt", "Cancelamento",
              "Aviso de item cancelado (a via da cozinha é fixa)", MaterialIcons::cancel, false,
              _secoesCancelamento()),
        model("conferencia_movimento", conferencia, "caixa_movimento", "Movimento de Caixa",
              "Sangria, suprimento e venda avulsa", MaterialIcons::accountBalanceWallet, false,
              _secoesMovimento()),
    };
}
