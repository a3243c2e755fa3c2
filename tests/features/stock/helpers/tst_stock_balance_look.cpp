/*
 * Checks the texts and colour roles that the stock count screens show, by comparing what
 * StockBalanceLook returns with exact strings. Most tests are table driven: a slot ending in _data
 * fills named rows, and Qt Test runs the slot of the same name once per row, where QFETCH reads
 * the columns. The helpers line and product build their models from JSON text, so those rows pass
 * through the models' own parsing as well. The class holds no state, so the tests can run alone or
 * in any order.
 */
#include <QtTest>

#include "features/restaurant/domain/models/product.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/domain/models/stock_balance_models.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockBalanceLookTest {

namespace {

// The parse result is dereferenced directly, so the text handed in must be valid JSON.
StockBalanceItemResult line(const char* json) {
    return StockBalanceItemResult::fromJson(*json::parse(json));
}

// Takes a QString because the suggestion rows carry one; toStdString turns it into UTF-8 for the
// parser. The text must be valid JSON here too.
Product product(const QString& json) {
    return Product::fromJson(*json::parse(json.toStdString()));
}

}  // namespace

// How the count screens write quantities, differences, states and their questions.
class TestStockBalanceLook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A whole value is written without a decimal point, any other with the fewest digits that read
    // back as the same double. That is why 0.1 needs one digit after the point and 1.0 / 3.0 needs
    // sixteen.
    void quantitiesAreWholeOrShortest_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("a half") << 2.5 << "2.5";
        QTest::newRow("a tenth, not 0.1000000000000000055") << 0.1 << "0.1";
        QTest::newRow("negative whole") << -3.0 << "-3";
        QTest::newRow("negative fraction") << -0.25 << "-0.25";
        // Six significant digits, the default of QString::number, would give 1.23457e+06 here, so
        // this row guards against an exponent as well as against grouping.
        QTest::newRow("large whole, no grouping") << 1234567.0 << "1234567";
        QTest::newRow("a third") << 1.0 / 3.0 << "0.3333333333333333";
    }
    void quantitiesAreWholeOrShortest() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(StockBalanceLook::quantity(value), text);
    }

    // Reading is more lenient than writing: the decimal mark may be a comma or a point, and blanks
    // around the number are ignored. Text that is no number gives 0 rather than an error, so a
    // caller cannot tell "abc" from a typed "0".
    void typedQuantitiesRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("a comma") << "2,5" << 2.5;
        QTest::newRow("a point") << "2.5" << 2.5;
        QTest::newRow("whole") << "7" << 7.0;
        QTest::newRow("blanks around") << " 3 " << 3.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // A second decimal mark spoils the whole text: the result is 0, not the leading 1.2.
        QTest::newRow("two commas") << "1,2,3" << 0.0;
        QTest::newRow("negative is read as typed") << "-2" << -2.0;
        QTest::newRow("infinity is no number") << "inf" << 0.0;
    }
    void typedQuantitiesRead() {
        QFETCH(QString, typed);
        QFETCH(double, value);
        // QCOMPARE on doubles allows a small relative difference. Next to an expected 0 that
        // tolerance shrinks to nothing, so the rows for unreadable text pass only with an exact
        // zero.
        QCOMPARE(StockBalanceLook::readQuantity(typed), value);
    }

    // Sign and colour role both depend on whether the value is above, below or equal to zero. Only
    // the plus has to be added; a negative number brings its own minus, so adding a sign there
    // would double it.
    void differencesCarryTheirSignAndColour_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("role");
        QTest::newRow("zero: bare and grey") << 0.0 << "0"
                                             << "hint";
        QTest::newRow("a fraction above: plus") << 2.5 << "+2.5"
                                                << "stockBlueText";
        QTest::newRow("a whole above: no point") << 3.0 << "+3"
                                                 << "stockBlueText";
        QTest::newRow("below: its own minus, red") << -4.0 << "-4"
                                                   << "error";
    }
    void differencesCarryTheirSignAndColour() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, role);
        QCOMPARE(StockBalanceLook::difference(value), text);
        QCOMPARE(StockBalanceLook::differenceRole(value), role);
    }

    // The two texts treat the same stock_before differently. The plain one repeats the number as
    // the JSON wrote it, so 5.0 stays "5.0" and 12 stays "12", while the tile shortens both of its
    // numbers, so 5.0 becomes "5". The model therefore has to remember whether the number came as
    // an integer or with a point, which a bare double cannot tell.
    void stockBeforeKeepsTheFormItCameIn_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("tile");
        QTest::newRow("an integer") << R"({"item_id": 1, "stock_before": 12, "stock_counted": 10})"
                                    << "12"
                                    << "Sistema 12 → contado 10";
        QTest::newRow("a whole fraction keeps its point")
            << R"({"item_id": 1, "stock_before": 5.0, "stock_counted": 5.0})"
            << "5.0"
            << "Sistema 5 → contado 5";
        QTest::newRow("a fraction") << R"({"item_id": 1, "stock_before": 2.5, "stock_counted": 0})"
                                    << "2.5"
                                    << "Sistema 2.5 → contado 0";
    }
    void stockBeforeKeepsTheFormItCameIn() {
        QFETCH(QString, json);
        QFETCH(QString, plain);
        QFETCH(QString, tile);
        // The byte array made by toUtf8 is a temporary that lives to the end of this statement, so
        // the pointer stays valid for the whole call to line.
        const StockBalanceItemResult read = line(json.toUtf8().constData());
        QCOMPARE(StockBalanceLook::plainStockBefore(read), plain);
        QCOMPARE(StockBalanceLook::systemAndCounted(read), tile);
    }

    // The "draft" row pins the fallback: a status that is neither finalized nor pending gets the
    // colour and the wording of pending, and so does not claim that the stock was adjusted.
    void statesHaveTheirColourAndSentence_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("header");
        // Built in local time and shown day first, so 1 March reads 01/03/2025 whatever time zone
        // the machine is in.
        const QDateTime at(QDate(2025, 3, 1), QTime(9, 30));
        QTest::newRow("finalized") << "finalized" << at << "stockGreenText"
                                   << "Finalizado"
                                   << "Finalizado em 01/03/2025 09:30 — o estoque já foi ajustado.";
        QTest::newRow("pending") << "pending" << at << "stockOrangeText"
                                 << "Pendente"
                                 << "Pendente desde 01/03/2025 09:30 — o estoque ainda não foi "
                                    "ajustado.";
        QTest::newRow("another status is pending")
            << "draft" << at << "stockOrangeText"
            << "Pendente"
            << "Pendente desde 01/03/2025 09:30 — o estoque ainda não foi ajustado.";
        // An invalid QDateTime stands for a count without a date; the header then shows a dash
        // where the date and time would be.
        QTest::newRow("no date") << "finalized" << QDateTime() << "stockGreenText"
                                 << "Finalizado"
                                 << "Finalizado em - — o estoque já foi ajustado.";
    }
    void statesHaveTheirColourAndSentence() {
        QFETCH(QString, status);
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, role);
        QFETCH(QString, chip);
        QFETCH(QString, header);
        QCOMPARE(StockBalanceLook::statusChip(status).role, role);
        QCOMPARE(StockBalanceLook::statusChip(status).text, chip);
        StockBalanceDetail detail;
        detail.status = status;
        // Skipped for the row without a date, so the detail keeps its default createdAt instead of
        // being given an invalid QDateTime.
        if (createdAt.isValid()) detail.createdAt = createdAt;
        const StockLook band = StockBalanceLook::statusHeader(detail);
        // The chip and the header band are held to one expected role per row, so changing the
        // colour of just one of them fails.
        QCOMPARE(band.role, role);
        QCOMPARE(band.text, header);
    }

    // The line is the group's name and the stock, joined by a bullet. Without a name the bullet
    // goes too, so the text never starts with a separator. An unlimited product shows a word
    // instead of a number, and a missing item_stock counts as 0.
    void aSuggestionNamesItsGroupAndStock_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("detail");
        QTest::newRow("a group and a stock")
            << R"({"id": 1, "category_id": 1, "item_stock": 14, "stock_type": "limited"})"
            << "Pizzas  •  Estoque atual: 14";
        QTest::newRow("unlimited") << R"({"id": 1, "category_id": 1, "stock_type": "unlimited"})"
                                   << "Pizzas  •  Estoque: ilimitado";
        QTest::newRow("no stock given") << R"({"id": 1, "category_id": 1, "stock_type": "daily"})"
                                        << "Pizzas  •  Estoque atual: 0";
        // The last three rows give no stock_type either, and the stock is still shown as a number.
        QTest::newRow("a group named empty") << R"({"id": 1, "category_id": 2, "item_stock": 3})"
                                             << "Estoque atual: 3";
        QTest::newRow("an unknown group") << R"({"id": 1, "category_id": 9, "item_stock": 3})"
                                          << "Estoque atual: 3";
        QTest::newRow("no group") << R"({"id": 1, "item_stock": 3})"
                                  << "Estoque atual: 3";
    }
    void aSuggestionNamesItsGroupAndStock() {
        QFETCH(QString, json);
        QFETCH(QString, detail);
        // Group 2 is listed with an empty name and group 9 is not listed at all: two different
        // cases that must end in the same text without a group.
        const StockGroupNames groups{{1, QStringLiteral("Pizzas")}, {2, QString()}};
        QCOMPARE(StockBalanceLook::suggestionDetail(product(json), groups), detail);
    }

    // The name is looked for in order: the line's own unless it is blank, then that of the product
    // with the line's itemId, then an empty text. A name of two spaces counts as blank.
    void anUncountedLineIsNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("itemId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its own name") << "Coca-Cola" << qint64(1) << "Coca-Cola";
        QTest::newRow("blank: the product's") << "  " << qint64(1) << "Pizza Calabresa";
        QTest::newRow("blank without a product") << "" << qint64(8) << "";
    }
    void anUncountedLineIsNamed() {
        QFETCH(QString, name);
        QFETCH(qint64, itemId);
        QFETCH(QString, shown);
        StockBalanceItemResult uncounted;
        uncounted.name = name;
        uncounted.itemId = itemId;
        // Holds product 1 only, so the lookup of item 8 finds nothing.
        const StockProductsById products(
            QList<Product>{product(R"({"id": 1, "name": "Pizza Calabresa"})")});
        QCOMPARE(StockBalanceLook::uncountedName(uncounted, products), shown);
    }

    void theQuestionsCountTheProducts() {
        QCOMPARE(StockBalanceLook::leaveQuestion(false, 3),
                 QStringLiteral("Esta contagem tem 3 produto(s) e ainda não foi salva. Você pode "
                                "guardá-la como pendente e retomá-la depois."));
        // With true the text is about a count that is already stored as pending, and the number of
        // products does not appear in it, so the 3 leaves no trace.
        QCOMPARE(StockBalanceLook::leaveQuestion(true, 3),
                 QStringLiteral("As alterações nesta contagem ainda não foram gravadas. Descartar "
                                "mantém o balanço pendente exatamente como ele estava antes."));
        QCOMPARE(StockBalanceLook::zeroAllQuestion(7),
                 QStringLiteral("A contagem de 7 produto(s) será registrada como 0. Você ainda "
                                "pode remover algum item na tela anterior antes de salvar o "
                                "balanço."));
        QCOMPARE(StockBalanceLook::savedPending(false),
                 QStringLiteral("Balanço salvo. Você pode retomá-lo depois, pela lista."));
        QCOMPARE(StockBalanceLook::savedPending(true),
                 QStringLiteral("Alterações gravadas. O balanço segue pendente."));
    }

    // The pills' keys are the controller's presets, in its order.
    void thePeriodPillsAreTheControllersPresets() {
        QStringList keys;
        QStringList labels;
        // Keys and labels are gathered in one pass and compared as whole lists, so a missing,
        // extra or moved pill fails as well as a misspelt one.
        for (const StockChoice& choice : StockBalanceLook::periodChoices()) {
            keys.append(choice.value);
            labels.append(choice.label);
        }
        QCOMPARE(keys, StockBalanceController::presetKeys());
        QCOMPARE(labels, (QStringList{"Hoje", "7D", "1M", "3M", "6M", "1A"}));
    }
};

}  // namespace StockBalanceLookTest

// Starts a QCoreApplication without a GUI, which is enough because colours are compared as role
// names. The moc file has to be included below because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(StockBalanceLookTest::TestStockBalanceLook)
#include "tst_stock_balance_look.moc"
