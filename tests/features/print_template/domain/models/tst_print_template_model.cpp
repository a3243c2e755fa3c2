/*
 * Pins down the built-in print templates: their order, texts, section lists and the JSON form of a
 * section. The checks turn the default list into plain strings, so a failing comparison shows
 * which model or section moved. Other checks change one returned list and ask for a fresh one, to
 * prove that no state is shared between calls. Nothing here touches a printer or storage.
 */
#include <QtTest>

#include "features/print_template/domain/models/print_template_model.h"
#include "util/json.h"

namespace PrintTemplateModelTest {

namespace {

// "key:label" for each section, with "-" after a section that starts switched off.
QString sectionsText(const QList<PrintSectionDef>& sections) {
    // Only sections that are off get the trailing "-", so an enabled items section reads
    // "items:Lista de Itens" and a disabled payment section "payment:Método de Pagamento-". The
    // text covers order, key, label and switch; sizeLevel is left out and must be checked
    // separately.
    QStringList out;
    for (const PrintSectionDef& s : sections)
        out.append(s.key + QLatin1Char(':') + s.label +
                   (s.enabled ? QString() : QStringLiteral("-")));
    return out.join(QLatin1Char('|'));
}

// The result points into the caller's list, so that list must outlive the pointer. Passing the
// temporary from defaults() directly would leave it dangling. An unknown key gives nullptr, and
// with duplicate keys the first model wins.
const PrintTemplateConfig* modelOf(const QList<PrintTemplateConfig>& models, const QString& key) {
    for (const PrintTemplateConfig& model : models)
        if (model.key == key) return &model;
    return nullptr;
}

}  // namespace

class TestPrintTemplateModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEightModelsStandInTheirFixedOrder() {
        QStringList rows;
        // Each model becomes one semicolon-separated row of key, group, type, title, description
        // and table flag. A group other than comanda is written as "conferencia".
        for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults())
            rows.append(QStringList{
                m.key, m.group == PrintTemplateGroup::comanda ? "comanda" : "conferencia", m.type,
                m.title, m.description, m.onlyWithTables ? "tables" : "always"}
                            .join(QLatin1Char(';')));
        // The rows are compared as a whole list, so reordering, adding or dropping a model fails
        // just like a changed text. Other tests in this class index the defaults by these
        // positions, for example 3 for conferencia_caixa.
        const QStringList expected{
            "comanda_caixa;comanda;partial_receipt;Caixa;Venda lançada no Caixa (PDV);always",
            "comanda_delivery;comanda;partial_receipt;Delivery;Pedido de entrega e de "
            "retirada;always",
            "comanda_mesa;comanda;table_partial;Mesa;Pedido lançado na mesa;tables",
            "conferencia_caixa;conferencia;full_receipt;Caixa;Impressão e reimpressão da venda no "
            "Caixa;always",
            "conferencia_delivery;conferencia;full_receipt;Delivery;Impressão e reimpressão de "
            "entrega e retirada;always",
            "conferencia_mesa;conferencia;table_receipt;Mesa;Conta da mesa: conferência e "
            "reimpressão;tables",
            "conferencia_cancelamento;conferencia;cancel_receipt;Cancelamento;Aviso de item "
            "cancelado (a via da cozinha é fixa);always",
            "conferencia_movimento;conferencia;caixa_movimento;Movimento de Caixa;Sangria, "
            "suprimento e venda avulsa;always",
        };
        QCOMPARE(rows, expected);
        for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults()) {
            QVERIFY2(!m.icon.isEmpty(), qPrintable(m.key));
            // A default has no author and no change date, since both optionals must be unset.
            QVERIFY(!m.autorNome && !m.alteradoEm);
        }
    }

    void defaultSections_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("sections");
        // Caixa and delivery share this expectation. Payment and change are listed but start
        // switched off, which the trailing "-" records.
        const QString comanda =
            "stationName:Nome da Estação|orderId:Número do Pedido|datetime:Data e Hora|"
            "orderType:Tipo de Pedido|customer:Dados do Cliente|address:Endereço de Entrega|"
            "items:Lista de Itens|note:Observação|payment:Método de Pagamento-|change:Troco-";
        const QString conferencia =
            "restaurantName:Nome do Restaurante|orderId:Número do Pedido|datetime:Data e Hora|"
            "orderType:Tipo de Pedido|customer:Dados do Cliente|address:Endereço de Entrega|"
            "items:Lista de Itens|totals:Subtotal e Total|payment:Método de Pagamento|"
            "change:Troco|note:Observação|footer:Rodapé (Obrigado!)";
        QTest::newRow("comanda caixa") << "comanda_caixa" << comanda;
        QTest::newRow("comanda delivery") << "comanda_delivery" << comanda;
        // The table variant has no separate datetime section; the label of orderId covers number
        // and date together.
        QTest::newRow("comanda mesa")
            << "comanda_mesa"
            << "stationName:Nome da Estação|orderId:Pedido e Data|tableName:Mesa / Identificação|"
               "operator:Operador|items:Lista de Itens|note:Observação";
        QTest::newRow("conferencia caixa") << "conferencia_caixa" << conferencia;
        QTest::newRow("conferencia delivery") << "conferencia_delivery" << conferencia;
        QTest::newRow("conferencia mesa")
            << "conferencia_mesa"
            << "restaurantName:Nome do Restaurante|orderId:Número do Pedido|datetime:Data e Hora|"
               "tableName:Mesa / Identificação|operator:Operador|items:Lista de Itens|"
               "totals:Subtotal, Taxas e Total|note:Observação|footer:Rodapé (Obrigado!)";
        QTest::newRow("cancelamento")
            << "conferencia_cancelamento"
            << "cancelBanner:Banner CANCELADO|restaurantName:Nome do Restaurante|"
               "orderId:Número do Pedido|datetime:Data e Hora|tableOrType:Mesa / Tipo do Pedido|"
               "cancelItem:Item Cancelado";
        QTest::newRow("movimento")
            << "conferencia_movimento"
            << "restaurantName:Nome do Restaurante|movType:Tipo de Movimento|"
               "datetime:Data|description:Descrição|payment:Pagamento|"
               "amount:Valor";
    }
    void defaultSections() {
        QFETCH(QString, model);
        QFETCH(QString, sections);
        // The list is kept in a local because found points into it.
        const QList<PrintTemplateConfig> models = PrintTemplateConfig::defaults();
        const PrintTemplateConfig* found = modelOf(models, model);
        QVERIFY(found);
        QCOMPARE(sectionsText(found->sections), sections);
        // sectionsText does not show the size, so the normal level 1 is checked here for each
        // section.
        for (const PrintSectionDef& s : found->sections) QCOMPARE(s.sizeLevel, 1);
    }

    void everyCallAndEveryModelOwnsItsSections() {
        // The first list is altered in three ways: a switch, a size and the order of two sections.
        // A second call must show none of it, which would fail if defaults() handed out references
        // to common mutable data.
        QList<PrintTemplateConfig> first = PrintTemplateConfig::defaults();
        first[0].sections[0].enabled = false;
        first[0].sections[1].sizeLevel = 3;
        // Index 3 is conferencia_caixa, whose first two sections are restaurantName and orderId.
        // The last check of this test expects restaurantName to be first again in the new list.
        std::swap(first[3].sections[0], first[3].sections[1]);
        const QList<PrintTemplateConfig> second = PrintTemplateConfig::defaults();
        QVERIFY(second[0].sections[0].enabled);
        // The caixa model was changed at index 0, so its delivery twin at index 1 must still equal
        // a fresh copy.
        QCOMPARE(second[0].sections[1].sizeLevel, 1);
        // The caixa and delivery models start alike but are separate objects.
        QCOMPARE(first[1].sections, second[1].sections);
        QCOMPARE(first[4].sections, second[4].sections);
        QCOMPARE(second[3].sections[0].key, QStringLiteral("restaurantName"));
    }

    void sectionJsonHasNoLabel_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("sizeLevel");
        QTest::addColumn<QString>("json");
        // The JSON is compared as text, so the field order key, enabled, sizeLevel counts as well
        // as the values.
        QTest::newRow("default") << true << 1 << R"({"key":"items","enabled":true,"sizeLevel":1})";
        QTest::newRow("off, large")
            << false << 3 << R"({"key":"items","enabled":false,"sizeLevel":3})";
    }
    void sectionJsonHasNoLabel() {
        QFETCH(bool, enabled);
        QFETCH(int, sizeLevel);
        QFETCH(QString, json);
        // Aggregate order is key, label, enabled, sizeLevel. The label is filled in here so that
        // its absence from the JSON is a real result.
        const PrintSectionDef section{"items", "Lista de Itens", enabled, sizeLevel};
        QCOMPARE(QString::fromStdString(section.toJson().dump()), json);
    }
};

}  // namespace PrintTemplateModelTest

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(PrintTemplateModelTest::TestPrintTemplateModel)
#include "tst_print_template_model.moc"
