/*
 * Drives PrintRouting::printOrder through a fixture whose transport records each send instead of
 * printing. Rows of data set the order's origin, the call's flags, the switches at the printer,
 * the points and the restaurant, and the state of the fiscal document; describe() then turns the
 * recorded sends into one line of text to compare with the expected one. Further tests cover
 * copies and failed sends, a missing default printer, and the templates picked for each kind of
 * order. Tasks are run to their end with awaitTask before the transport is read.
 */
#include <QtTest>

#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/print_routing_fixture.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintRoutingOrderTest {

using namespace PrintRoutingFixture;

namespace {

// The order here is the order in which describe() lists the names of a comanda, so expected
// strings do not depend on where an item stands in the printed text.
const QStringList itemNames{QStringLiteral("Coxinha"), QStringLiteral("Pastel"),
                            QStringLiteral("Suco"), QStringLiteral("Agua")};

// Without a table the table_number key is left out altogether, which is how an order that belongs
// to no table reaches the router.
OrderModel orderOf(const char* type, std::optional<int> table = std::nullopt) {
    Json json{{"id", 501}, {"order_type", type}, {"order_amount", 30}};
    if (table) json["table_number"] = *table;
    return OrderModel::fromJson(json);
}

// Coxinha and Pastel are the kitchen's products, Suco the bar's; the water has no product.
QList<OrderDetailsModel> items() {
    // The receipt shows that all four lines were passed in, while the comandas show which of them
    // a point claimed through its product ids.
    QList<OrderDetailsModel> out;
    const QList<std::pair<std::optional<int>, const char*>> lines{
        {1, "Coxinha"}, {2, "Pastel"}, {3, "Suco"}, {std::nullopt, "Agua"}};
    for (const auto& [food, name] : lines) {
        Json json{{"price", 5}, {"quantity", 1}, {"food_details", {{"name", name}}}};
        // The water keeps no food_id, so no point can claim it; it shows up in a comanda only when
        // the product filter is dropped, as for a cancelled order.
        if (food) json["food_id"] = *food;
        out.append(OrderDetailsModel::fromJson(json));
    }
    return out;
}

// Switches flags off by their JSON names through a round trip, so one helper serves printers,
// points and automation settings, and a data row can hold plain key lists. An empty list changes
// no flag.
template <class T>
T withFalse(const T& record, const QStringList& keys) {
    Json json = record.toJson();
    for (const QString& key : keys) json[json::toStd(key)] = false;
    return T::fromJson(json);
}

// One line per send: the queue, then the receipt's kind and marks, or the items of a comanda.
QString describe(const RecordingTransport& transport) {
    // Marks are added in a fixed order: fiscal, homolog, cancelado, logo. An expected string must
    // keep to it, as in "caixa:receipt+fiscal+homolog+logo".
    QStringList out;
    for (const Send& send : transport.sends) {
        QString line = send.queue + QLatin1Char(':');
        if (send.queue == QLatin1String("caixa")) {
            // The first item's name tells a full receipt from a fiscal block sent alone, which
            // names no item.
            const bool receipt = send.text.contains(QLatin1String("Coxinha"));
            line += receipt ? QStringLiteral("receipt") : QString();
            // A block under a receipt reads "receipt+fiscal", a block alone just "fiscal", so the
            // two cases cannot be mistaken for each other.
            if (hasFiscalBlock(send.text))
                line += receipt ? QStringLiteral("+fiscal") : QStringLiteral("fiscal");
            if (send.text.contains(QLatin1String("AMBIENTE DE HOMOLOGACAO")))
                line += QStringLiteral("+homolog");
        } else {
            QStringList names;
            for (const QString& name : itemNames) {
                if (send.text.contains(name)) names.append(name);
            }
            line += names.join(QLatin1Char(','));
        }
        // The banner prints letter-spaced.
        if (send.text.contains(QLatin1String("C A N C E L A D O"))) line += QStringLiteral("+cancelado");
        if (send.logo) line += QStringLiteral("+logo");
        out.append(line);
    }
    return out.join(QStringLiteral(" | "));
}

}  // namespace

// Each row builds its own Fixture, so sends, scripted answers and warnings do not carry over from
// one row to the next.
class TestPrintRoutingOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three "Off" columns hold JSON flag names to turn false at the printer, at every point
    // and in the restaurant's automation settings. The flags column maps to OrderFlags, and the
    // fiscal column names a scenario that the test sets up. A table of 0 means no table.
    void routesByOriginFlagsAndSwitches_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("printerOff");
        QTest::addColumn<QStringList>("pointsOff");
        QTest::addColumn<QStringList>("automationOff");
        QTest::addColumn<QString>("fiscal");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("answer");

        // What a live order gives with everything switched on: no line for chapa, which holds no
        // product, and no comanda for the water.
        const QString all = QStringLiteral("caixa:receipt+logo | cozinha:Coxinha,Pastel | bar:Suco");
        const QStringList none;
        // The only difference between automatic printing and printing by hand is this flag;
        // without it the automation switches are ignored.
        const QStringList automatic{QStringLiteral("respect")};
        QTest::newRow("counter, by hand")
            << QByteArray("pos") << 0 << none << none << none << none << "none" << all << true;
        QTest::newRow("only the print points")
            << QByteArray("pos") << 0 << QStringList{"skipDefault"} << none << none << none
            << "none" << "cozinha:Coxinha,Pastel | bar:Suco" << true;
        QTest::newRow("only the default printer")
            << QByteArray("pos") << 0 << QStringList{"defaultOnly"} << none << none << none
            << "none" << "caixa:receipt+logo" << true;
        QTest::newRow("skip points")
            << QByteArray("pos") << 0 << QStringList{"skipPoints"} << none << none << none
            << "none" << "caixa:receipt+logo" << true;
        // Leaving a switched-off printer out is not a failure, so the answer stays true.
        QTest::newRow("printer switched off")
            << QByteArray("pos") << 0 << none << QStringList{"enabled"} << none << none << "none"
            << "cozinha:Coxinha,Pastel | bar:Suco" << true;
        // Both automation switches are off, yet receipt and fiscal block print, because printing
        // by hand does not consult them.
        QTest::newRow("by hand, authorised document")
            << QByteArray("delivery") << 0 << none << none << none
            << QStringList{"on_comprovante_delivery", "on_finalize_fiscal"} << "authorized"
            << "caixa:receipt+fiscal+logo | cozinha:Coxinha,Pastel | bar:Suco" << true;
        QTest::newRow("automatic, receipt and fiscal")
            << QByteArray("delivery") << 0 << automatic << none << none << none << "authorized"
            << "caixa:receipt+fiscal+logo | cozinha:Coxinha,Pastel | bar:Suco" << true;
        // The flag that is off belongs to the printer: it removes the fiscal block and leaves the
        // receipt as it was.
        QTest::newRow("automatic, receipt without fiscal")
            << QByteArray("delivery") << 0 << automatic << QStringList{"auto_print_fiscal"} << none
            << none << "authorized" << "caixa:receipt+logo | cozinha:Coxinha,Pastel | bar:Suco"
            << true;
        // With the receipt switched off, the authorised document still goes out on its own,
        // without the logo.
        QTest::newRow("automatic, fiscal block alone")
            << QByteArray("delivery") << 0 << automatic << none << none
            << QStringList{"on_comprovante_delivery"} << "authorized"
            << "caixa:fiscal | cozinha:Coxinha,Pastel | bar:Suco" << true;
        // The receipt is switched off at the printer and there is no document to put in its place,
        // so caixa gets nothing at all.
        QTest::newRow("automatic, fiscal alone but no document")
            << QByteArray("delivery") << 0 << automatic
            << QStringList{"auto_print_comprovante_delivery"} << none << none << "none"
            << "cozinha:Coxinha,Pastel | bar:Suco" << true;
        QTest::newRow("automatic, neither")
            << QByteArray("delivery") << 0 << automatic << QStringList{"auto_print_fiscal"} << none
            << QStringList{"on_comprovante_delivery"} << "authorized"
            << "cozinha:Coxinha,Pastel | bar:Suco" << true;
        // The counter comanda switch silences every point for an automatic counter order, while
        // the receipt still prints.
        QTest::newRow("automatic counter, counter comandas off")
            << QByteArray("pos") << 0 << automatic << none << none
            << QStringList{"on_comanda_caixa"} << "none" << "caixa:receipt+logo" << true;
        QTest::newRow("automatic delivery ignores the counter comanda switch")
            << QByteArray("delivery") << 0 << automatic << none << none
            << QStringList{"on_comanda_caixa"} << "none" << all << true;
        QTest::newRow("by hand ignores the counter comanda switch")
            << QByteArray("pos") << 0 << none << none << none << QStringList{"on_comanda_caixa"}
            << "none" << all << true;
        // Delivery flags are off in all three places and nothing is lost, so a take-away order
        // must read only its own flags.
        QTest::newRow("take-away follows the retirada flags, not delivery")
            << QByteArray("take_away") << 0 << automatic
            << QStringList{"auto_print_comprovante_delivery"}
            << QStringList{"comanda_delivery"} << QStringList{"on_comprovante_delivery"} << "none"
            << all << true;
        QTest::newRow("take-away without retirada comandas")
            << QByteArray("take_away") << 0 << none << none << QStringList{"comanda_retirada"}
            << none << "none" << "caixa:receipt+logo" << true;
        // The type says delivery, but turning off comanda_mesa is what silences the points: the
        // table number is looked at before the type.
        QTest::newRow("a table number routes as mesa whatever the type")
            << QByteArray("delivery") << 5 << none << none << QStringList{"comanda_mesa"} << none
            << "none" << "caixa:receipt+logo" << true;
        QTest::newRow("points that do not serve the origin")
            << QByteArray("pos") << 0 << none << none << QStringList{"comanda_caixa"} << none
            << "none" << "caixa:receipt+logo" << true;
        QTest::newRow("disabled points")
            << QByteArray("pos") << 0 << none << none << QStringList{"enabled"} << none << "none"
            << "caixa:receipt+logo" << true;
        // A cancellation drops the product filter, so chapa prints and the water appears. The
        // document is authorised, yet the receipt carries no fiscal block.
        QTest::newRow("cancelled: every item to every point, banner, no fiscal block")
            << QByteArray("pos") << 0 << QStringList{"cancelled"} << none << none << none
            << "authorized"
            << "caixa:receipt+cancelado+logo | cozinha:Coxinha,Pastel,Suco,Agua+cancelado | "
               "bar:Coxinha,Pastel,Suco,Agua+cancelado | chapa:Coxinha,Pastel,Suco,Agua+cancelado"
            << true;
        // Here the points refuse through comanda_caixa although their cancellation flags stay on:
        // a point that takes no comandas of an origin gets no cancellations of it either. Nothing
        // is sent, and that still answers true.
        QTest::newRow("cancelled, printer takes no counter cancellations")
            << QByteArray("pos") << 0 << QStringList{"cancelled"}
            << QStringList{"receive_cancelamento_caixa"} << QStringList{"comanda_caixa"} << none
            << "none" << "" << true;
        QTest::newRow("cancelled, points take no cancellations of this origin")
            << QByteArray("delivery") << 0 << QStringList{"cancelled"} << none
            << QStringList{"receive_cancelamento_delivery"} << none << "none"
            << "caixa:receipt+cancelado+logo" << true;
        // An authorised document does not stand in for the receipt of a cancelled order, unlike
        // the live order with the same switch off.
        QTest::newRow("cancelled and automatic with the receipt switch off")
            << QByteArray("delivery") << 0 << QStringList{"cancelled", "respect"} << none
            << QStringList{"enabled"} << QStringList{"on_comprovante_delivery"} << "authorized"
            << "" << true;
        // Once the polls are used up, the receipt goes out without the fiscal block instead of
        // being held back.
        QTest::newRow("document still requested after the last poll")
            << QByteArray("pos") << 0 << QStringList{"defaultOnly"} << none << none << none
            << "requested" << "caixa:receipt+logo" << true;
        QTest::newRow("test environment")
            << QByteArray("pos") << 0 << QStringList{"defaultOnly"} << none << none << none
            << "homolog" << "caixa:receipt+fiscal+homolog+logo" << true;
        // The first scripted answer carries no document and the second an authorised one, so the
        // router has to ask again to print the block.
        QTest::newRow("an unreadable answer is waited past")
            << QByteArray("pos") << 0 << QStringList{"defaultOnly"} << none << none << none
            << "unreadable" << "caixa:receipt+fiscal+logo" << true;
        QTest::newRow("fiscal emission off")
            << QByteArray("pos") << 0 << QStringList{"defaultOnly"} << none << none << none
            << "off" << "caixa:receipt+logo" << true;
    }
    void routesByOriginFlagsAndSwitches() {
        QFETCH(QByteArray, type);
        QFETCH(int, table);
        QFETCH(QStringList, flags);
        QFETCH(QStringList, printerOff);
        QFETCH(QStringList, pointsOff);
        QFETCH(QStringList, automationOff);
        QFETCH(QString, fiscal);
        QFETCH(QString, expected);
        QFETCH(bool, answer);

        QList<PrintPointModel> points{point(QStringLiteral("cozinha"), {1, 2}),
                                      point(QStringLiteral("bar"), {3}),
                                      point(QStringLiteral("chapa"), {})};
        // The same flags go off at all the points, so a row cannot describe points that differ in
        // their switches.
        for (PrintPointModel& p : points) p = withFalse(p, pointsOff);
        Fixture f({withFalse(printer(QStringLiteral("caixa")), printerOff)}, points,
                  withFalse(PrintAutomationSettings{}, automationOff));
        QVERIFY(f.api.ready());
        if (fiscal == QLatin1String("off")) f.fiscalSettings.settings->enabled = false;
        // The test environment needs an authorised document too; the next line only changes the
        // environment it is printed for.
        if (fiscal == QLatin1String("authorized") || fiscal == QLatin1String("homolog")) f.authorise();
        if (fiscal == QLatin1String("homolog")) f.fiscalSettings.settings->ambienteHomologacao = true;
        if (fiscal == QLatin1String("requested")) {
            f.fiscalDocuments.answers = {
                {FakeFiscalDocumentLookup::withStatus(QStringLiteral("requested")), false}};
        }
        if (fiscal == QLatin1String("unreadable")) {
            f.fiscalDocuments.answers = {
                {std::nullopt, true},
                {FakeFiscalDocumentLookup::withStatus(QStringLiteral("autorizada")), false}};
        }

        PrintRouting::OrderFlags options;
        options.skipDefaultPrinter = flags.contains(QLatin1String("skipDefault"));
        options.defaultPrinterOnly = flags.contains(QLatin1String("defaultOnly"));
        options.skipPrintPoints = flags.contains(QLatin1String("skipPoints"));
        options.isCancelled = flags.contains(QLatin1String("cancelled"));
        options.respectAutoPrintSettings = flags.contains(QLatin1String("respect"));
        // The table column is a plain int, so 0 is turned into "no table" here, and 5 into table
        // number 5.
        OrderModel order = orderOf(type.constData(), table ? std::optional<int>(table) : std::nullopt);
        const bool result = awaitTask(f.routing->printOrder(order, items(), options));

        QCOMPARE(describe(*f.transport), expected);
        QCOMPARE(result, answer);
        // A document that stays "requested" is asked for five times before the router gives up.
        if (fiscal == QLatin1String("requested")) QCOMPARE(f.fiscalDocuments.asked.size(), 5);
        // An authorised document ends the polling at the first answer; zero is accepted too, since
        // not every such row prints a fiscal block.
        if (fiscal == QLatin1String("authorized")) QVERIFY(f.fiscalDocuments.asked.size() <= 1);
    }

    // The answer follows the default printer's copies alone. With the second of three copies
    // failing it is false; with only cozinha failing it is true, whereas printTableOrder answers
    // false for a failed point.
    void copiesStopAtTheFirstFailure() {
        SavedPrinter three = printer(QStringLiteral("caixa"));
        three.viasImpressao = 3;
        Fixture f({three}, {point(QStringLiteral("cozinha"), {1}), point(QStringLiteral("bar"), {3})});
        QVERIFY(f.api.ready());
        // "caixa#2" fails just the second send to that queue, while a bare queue name fails its
        // sends.
        f.transport->failing = {QStringLiteral("caixa#2"), QStringLiteral("cozinha")};
        const bool result = awaitTask(f.routing->printOrder(orderOf("pos"), items(), {}));
        // The third copy is never sent; a failing point does not stop the next one.
        QCOMPARE(f.transport->queues(),
                 (QStringList{"caixa", "caixa", "cozinha", "bar"}));
        QVERIFY(f.transport->to(QStringLiteral("caixa")).first().logo);
        QCOMPARE(result, false);

        // Cleared so that the count of caixa sends below belongs to the second run only: three
        // copies, all of them sent.
        f.transport->sends.clear();
        f.transport->failing = {QStringLiteral("cozinha")};
        QCOMPARE(awaitTask(f.routing->printOrder(orderOf("pos"), items(), {})), true);
        QCOMPARE(f.transport->to(QStringLiteral("caixa")).size(), 3);
    }

    // A missing default printer is worth one warning, but the comandas go out and the answer stays
    // true.
    void noDefaultPrinterStillPrintsThePoints() {
        Fixture f({}, {point(QStringLiteral("cozinha"), {1}), point(QStringLiteral("bar"), {3})});
        QVERIFY(f.api.ready());
        const LogMark before = markLog();
        QCOMPARE(awaitTask(f.routing->printOrder(orderOf("delivery"), items(), {})), true);
        QCOMPARE(f.transport->queues(), (QStringList{"cozinha", "bar"}));
        const QList<LogEntry> logs = logsSince(before);
        QVERIFY(!logs.isEmpty());
        // Taken from the first entry after the mark, so the summary has to be logged ahead of
        // whatever the printing itself logs.
        QCOMPARE(logs.first().message, QStringLiteral("Impressão pedido #501 (delivery)"));
        // The count covers all four items, the water included, although the points print only
        // Coxinha and Suco here.
        QCOMPARE(logs.first().detail.value_or(QString()),
                 QStringLiteral("impressora: nenhuma, pontos: 2, itens: 4"));
        QCOMPARE(f.warnings, 1);
    }

    void templatesFollowTheOrderKind_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QStringList>("models");
        QTest::newRow("counter") << QByteArray("pos") << 0 << "caixa"
                                 << QStringList{"conferencia_caixa", "comanda_caixa"};
        // A type that is neither delivery nor take-away, and has no table, is treated as a counter
        // order.
        QTest::newRow("other type") << QByteArray("dine_in") << 0 << "caixa"
                                    << QStringList{"conferencia_caixa", "comanda_caixa"};
        QTest::newRow("delivery") << QByteArray("delivery") << 0 << "delivery"
                                  << QStringList{"conferencia_delivery", "comanda_delivery"};
        // Take-away has an origin of its own, which selects the switches, but shares the delivery
        // templates.
        QTest::newRow("take-away") << QByteArray("take_away") << 0 << "retirada"
                                   << QStringList{"conferencia_delivery", "comanda_delivery"};
        // Table 4 outweighs the take-away type for the origin and for both templates.
        QTest::newRow("table") << QByteArray("take_away") << 4 << "mesa"
                               << QStringList{"conferencia_mesa", "comanda_mesa"};
    }
    void templatesFollowTheOrderKind() {
        QFETCH(QByteArray, type);
        QFETCH(int, table);
        QFETCH(QString, origin);
        QFETCH(QStringList, models);
        const OrderModel order =
            orderOf(type.constData(), table ? std::optional<int>(table) : std::nullopt);
        QCOMPARE(PrintRouting::origemDoPedido(order), origin);
        Fixture f({printer(QStringLiteral("caixa"))}, {point(QStringLiteral("cozinha"), {1})});
        QVERIFY(f.api.ready());
        // Keeps fiscal out of the run, so the recorded keys must be exactly the receipt's followed
        // by the comanda's.
        f.fiscalRegistered = false;
        awaitTask(f.routing->printOrder(order, items(), {}));
        QCOMPARE(f.sectionKeys, models);
    }
};

}  // namespace PrintRoutingOrderTest

QTEST_GUILESS_MAIN(PrintRoutingOrderTest::TestPrintRoutingOrder)
#include "tst_print_routing_order.moc"
