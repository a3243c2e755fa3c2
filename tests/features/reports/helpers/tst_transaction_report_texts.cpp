/*
 * Checks the short texts a transaction report puts on screen: the customer's name and phone, a
 * block's payment and date lines, the selection and export captions, and a session's opening time.
 * The orders are parsed from JSON, while blocks and sessions are filled in by hand, and each text
 * function is then called directly. Nothing is shared between tests, so they can run in any order.
 */
#include <QtTest>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/reports/helpers/transaction_report_texts.h"
#include "support/test_metatypes.h"
#include "util/json.h"

namespace TransactionReportTextsTest {

using namespace TransactionReportTexts;

// Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once per
// row, with QFETCH reading the columns by name.
class TestTransactionReportTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The order stays JSON text because the rows depend on the difference between an absent key
    // and an empty one.
    void theCustomerOfAnOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::newRow("the address's contact")
            << R"({"delivery_address":{"contact_person_name":"Helena Prado",
                  "contact_person_number":"+5511955554444"},
                  "customer":{"f_name":"Ana","l_name":"Lima","phone":"+5511912345678"}})"
            << std::optional<QString>("Helena Prado") << std::optional<QString>("+5511955554444");
        // Three spaces count as no name. The contact number is absent here, not empty, so the
        // phone also comes from the customer.
        QTest::newRow("a blank contact name gives the customer's, a missing last name left out")
            << R"({"delivery_address":{"contact_person_name":"   "},
                  "customer":{"f_name":"Ana","phone":"+5511912345678"}})"
            << std::optional<QString>("Ana") << std::optional<QString>("+5511912345678");
        // A number that is present but empty does not fall back to the customer's, while the
        // absent contact name still does.
        QTest::newRow("an empty contact number hides the phone")
            << R"({"delivery_address":{"contact_person_number":""},
                  "customer":{"f_name":"Ana","l_name":"Lima","phone":"+5511912345678"}})"
            << std::optional<QString>("Ana Lima") << std::optional<QString>();
        QTest::newRow("a take-away's customer alone")
            << R"({"customer":{"f_name":"","l_name":"Rocha","phone":"+5521998877665"}})"
            << std::optional<QString>("Rocha") << std::optional<QString>("+5521998877665");
        // Blank parts give no value at all, not an empty string.
        QTest::newRow("nobody named") << R"({"customer":{"f_name":" ","l_name":""}})"
                                      << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("no customer at all") << "{}" << std::optional<QString>()
                                            << std::optional<QString>();
    }
    void theCustomerOfAnOrder() {
        QFETCH(QString, order);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, phone);
        const OrderModel model = OrderModel::fromJson(Json::parse(order.toStdString()));
        QCOMPARE(customerName(model), name);
        QCOMPARE(customerPhone(model), phone);
    }

    // A quantity of -1 marks an item whose quantity is left unset.
    void theHeaderLinesOfABlock_data() {
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("date");
        QTest::newRow("one method, no items") << QStringList{"pix"} << QList<int>{} << "PIX"
                                              << "02/05/2024 10:00";
        // Several methods give their count instead of their names, and the items give 2 + nothing
        // + 3 = 5.
        QTest::newRow("two methods, items summed, a missing quantity as none")
            << QStringList{"dinheiro", "pix"} << QList<int>{2, -1, 3} << "Múltiplo (2)"
            << "02/05/2024 10:00  •  5 itens";
        // An unknown key is shown as it is, so the method is not lost from the line.
        QTest::newRow("a key the tile does not name") << QStringList{"vale_refeicao"}
                                                      << QList<int>{1} << "vale_refeicao"
                                                      << "02/05/2024 10:00  •  1 itens";
        QTest::newRow("no method") << QStringList{} << QList<int>{} << "" << "02/05/2024 10:00";
    }
    void theHeaderLinesOfABlock() {
        QFETCH(QStringList, methods);
        QFETCH(QList<int>, quantities);
        QFETCH(QString, payment);
        QFETCH(QString, date);
        TxBlock block;
        block.dataHora = QStringLiteral("02/05/2024 10:00");
        // The payment line is checked for its methods, not their amounts, so each gets the same
        // 10.
        for (const QString& m : methods) block.metodos[m] = 10;
        for (const int q : quantities) {
            CaixaItemModel item;
            if (q >= 0) item.quantidade = q;
            block.itens.append(item);
        }
        QCOMPARE(paymentLine(block), payment);
        QCOMPARE(dateLine(block), date);
    }

    // Zero picks a text of its own: a hint for the selection, and the export of the current
    // filter.
    void theSelectionAndExportTexts() {
        QCOMPARE(selectionText(0), QStringLiteral("Toque nas transações pra selecionar"));
        QCOMPARE(selectionText(3), QStringLiteral("3 lançamento(s) selecionado(s)"));
        QCOMPARE(exportTooltip(0), QStringLiteral("Exportar (filtro atual)"));
        QCOMPARE(exportTooltip(3), QStringLiteral("Exportar 3 selecionado(s)"));
    }

    // One session goes through three states: no opening time, a readable one, and a text that is
    // no date. The first and last give no value; the readable one loses its seconds and puts the
    // day first, so 2026-12-01 becomes 01/12/26.
    void aSessionsOpening() {
        CaixaSessionModel session;
        QCOMPARE(sessionOpenedAt(session), std::optional<QString>());
        session.openedAt = QStringLiteral("2026-12-01 08:05:00");
        QCOMPARE(sessionOpenedAt(session), std::optional<QString>("01/12/26 08:05"));
        session.openedAt = QStringLiteral("de manhã");
        QCOMPARE(sessionOpenedAt(session), std::optional<QString>());
    }
};

}  // namespace TransactionReportTextsTest

QTEST_GUILESS_MAIN(TransactionReportTextsTest::TestTransactionReportTexts)
#include "tst_transaction_report_texts.moc"
