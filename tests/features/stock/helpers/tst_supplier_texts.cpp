/*
 * Checks small display rules of the stock screens: how a supplier's document, address and avatar
 * letter are written, and which texts and signs a stock movement gets. Each test compares plain
 * function results with fixed strings and shares no state with the others.
 */
#include <QtTest>

#include "features/stock/helpers/stock_item_look.h"
#include "features/stock/helpers/supplier_texts.h"

namespace SupplierTextsTest {

// The supplier's document as the picker shows it, the address the form composes, and the signed
// quantity of a movement.
class TestSupplierTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number of digits decides the form: 11 are shown as a CPF and 14 as a CNPJ. Marks already
    // present do not count, so a formatted document comes out the same.
    void documentsShowInTheirForm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cpf") << "12345678901"
                             << "123.456.789-01";
        QTest::newRow("cpf with marks") << "123.456.789-01"
                                        << "123.456.789-01";
        QTest::newRow("cnpj") << "12345678000190"
                              << "12.345.678/0001-90";
        QTest::newRow("cnpj written") << "12.345.678/0001-90"
                                      << "12.345.678/0001-90";
        QTest::newRow("three digits") << "123"
                                      << "123";
        // Four digits fit neither form, so the stored text comes back untouched, with its dash and
        // outer blanks.
        QTest::newRow("other count kept as stored") << " 12-34 "
                                                    << " 12-34 ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void documentsShowInTheirForm() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(SupplierTexts::formatDocument(stored), shown);
    }

    // Each part is trimmed and dropped if nothing is left, and only then are the parts joined. In
    // the first row the third and fifth are empty, and no doubled comma shows where they were.
    void theAddressJoinsWhatWasFilled_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("address");
        QTest::newRow("four of six")
            << QStringList{" Rua das Flores ", "120", "", "Centro ", "", "01310100"}
            << "Rua das Flores, 120, Centro, 01310100";
        QTest::newRow("all") << QStringList{"Av. Brasil", "5",         "Sala 2",
                                            "Jardins",    "São Paulo", "01430000"}
                             << "Av. Brasil, 5, Sala 2, Jardins, São Paulo, 01430000";
        QTest::newRow("blanks only") << QStringList{" ", "", "  ", "", "", ""} << "";
    }
    void theAddressJoinsWhatWasFilled() {
        QFETCH(QStringList, parts);
        QFETCH(QString, address);
        // The parts are passed by position, so each row needs all six, with empty strings for
        // those not filled.
        QCOMPARE(SupplierTexts::composedAddress(parts[0], parts[1], parts[2], parts[3], parts[4],
                                                parts[5]),
                 address);
    }

    // The first letter is put in upper case with its accent kept; without a name a question mark
    // takes its place.
    void theAvatarTakesTheFirstLetter() {
        QCOMPARE(SupplierTexts::initial(QStringLiteral("ética")), QStringLiteral("É"));
        QCOMPARE(SupplierTexts::initial(QString()), QStringLiteral("?"));
    }

    // As with the count differences, only a positive quantity gets an added sign, and zero has
    // none.
    void movementsShowTheirSignAndLook() {
        QCOMPARE(StockItemLook::signedQuantity(5), QStringLiteral("+5"));
        QCOMPARE(StockItemLook::signedQuantity(0), QStringLiteral("0"));
        QCOMPARE(StockItemLook::signedQuantity(-3), QStringLiteral("-3"));
        // The filter chip says "Cancelamento", the card "Cancelado"; an unknown kind shows itself.
        QCOMPARE(StockItemLook::movement(QStringLiteral("cancel")).text,
                 QStringLiteral("Cancelado"));
        // A kind without a text of its own is shown as stored, in the role for disabled text, so
        // the movement still appears.
        const StockLook unknown = StockItemLook::movement(QStringLiteral("transferencia"));
        QCOMPARE(unknown.text, QStringLiteral("transferencia"));
        QCOMPARE(unknown.role, QStringLiteral("disabledText"));
        // The two labels have their own wording and fallback: an empty level type reads "Prato",
        // while the history calls a food "Produto".
        QCOMPARE(StockItemLook::levelTypeLabel(QString()), QStringLiteral("Prato"));
        QCOMPARE(StockItemLook::historyTypeLabel(QStringLiteral("food")),
                 QStringLiteral("Produto"));
    }
};

}  // namespace SupplierTextsTest

QTEST_GUILESS_MAIN(SupplierTextsTest::TestSupplierTexts)
#include "tst_supplier_texts.moc"
