/*
 * Covers the table side of PrintRouting: the bill and comandas of a table order, reprints,
 * cancelled items, cash register receipts, ready-made segments and jobs that arrive as JSON text.
 * As in the order tests, a fixture records the sends, describe() reduces them to one comparable
 * line, and the log is read from a mark set just before the call. The answers matter as much as
 * the sends: what a switch leaves out may count as done or as not printed, depending on the method
 * called, and the rows pin this for each.
 */
#include <QtTest>

#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/print_routing_fixture.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintRoutingTableTest {

using namespace PrintRoutingFixture;

namespace {

// Picanha (product 1) is the grill's, Caipirinha (product 2) the bar's, the removed Pudim
// (product 3) nobody's.
Json tableOrderJson() {
    // The totals cover the live lines only: 80 + 2 x 9 = 98, with the removed Pudim's 12 left out.
    return Json{{"table_number", 7},
                {"subtotal", 98},
                {"total", 98},
                {"created_at", "2025-03-05T20:00:00.000"},
                {"items",
                 {{{"product_id", 1}, {"product_name", "Picanha"}, {"quantity", 1},
                   {"price", 80}, {"discounted_price", 80}},
                  {{"product_id", 2}, {"product_name", "Caipirinha"}, {"quantity", 2},
                   {"price", 9}, {"discounted_price", 9}},
                  {{"product_id", 3}, {"product_name", "Pudim"}, {"quantity", 1}, {"price", 12},
                   {"discounted_price", 12}, {"removed", true}}}}};
}

// Parsed anew on each call. The items are held through pointers, so a test that marks lines as
// removed changes its own order and no other.
TableOrderData tableOrder() {
    return TableOrderData::fromJson(tableOrderJson());
}

// One product for each point, so a queue name alone tells which line was routed. The point
// sobremesa holds only the removed product and stays silent unless the product filter is dropped.
QList<PrintPointModel> points() {
    return {point(QStringLiteral("chapa"), {1}), point(QStringLiteral("bar"), {2}),
            point(QStringLiteral("sobremesa"), {3})};
}

// One line per send: the queue, then the products the text names and its marks.
QString describe(const RecordingTransport& transport) {
    // A text that names no product leaves the part after the colon empty: "caixa:" for a movement
    // receipt, "caixa:+fiscal" for a fiscal block alone.
    QStringList out;
    for (const Send& send : transport.sends) {
        QStringList names;
        for (const char* name : {"Picanha", "Caipirinha", "Pudim"}) {
            if (send.text.contains(QLatin1String(name))) names.append(QString::fromLatin1(name));
        }
        QString line = send.queue + QLatin1Char(':') + names.join(QLatin1Char(','));
        // The banners print letter-spaced.
        if (send.text.contains(QLatin1String("R E I M P R E S S A O")))
            line += QStringLiteral("+reimpressao");
        if (send.text.contains(QLatin1String("C A N C E L A D O"))) line += QStringLiteral("+cancelado");
        // Either wording marks a cancelled-item notice. The banner of a cancelled order is
        // letter-spaced and does not match these, so "+cancelado" and "+aviso" stay apart.
        if (send.text.contains(QLatin1String("CANCELAMENTO")) ||
            send.text.contains(QLatin1String("ITEM CANCELADO")))
            line += QStringLiteral("+aviso");
        if (hasFiscalBlock(send.text)) line += QStringLiteral("+fiscal");
        if (send.logo) line += QStringLiteral("+logo");
        out.append(line);
    }
    return out.join(QStringLiteral(" | "));
}

// Works on the record's JSON, so rows name a flag by its key, such as auto_print_comprovante_mesa,
// whichever type holds it.
template <class T>
T withFalse(const T& record, const QStringList& keys) {
    Json json = record.toJson();
    for (const QString& key : keys) json[json::toStd(key)] = false;
    return T::fromJson(json);
}

// Gives the first entry after the mark whose message contains the text at any position, joined as
// "message / detail". An empty result means that no entry matched, which the payload test relies
// on.
QString lastLog(const LogMark& since, const QString& prefix) {
    const QList<LogEntry> logs = logsSince(since);
    for (const LogEntry& e : logs) {
        if (e.message.contains(prefix))
            return e.message + QStringLiteral(" / ") + e.detail.value_or(QString());
    }
    return QString();
}

}  // namespace

// Every test slot builds a new Fixture, so the order of the rows does not matter.
class TestPrintRoutingTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The document is authorised in all rows, so a fiscal block that is absent was left out by the
    // flags or by the cancellation, not for want of a document.
    void routesTheTableOrder_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("printerOff");
        QTest::addColumn<QStringList>("pointsOff");
        QTest::addColumn<QStringList>("automationOff");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("answer");
        const QStringList none;
        // The bill names both live products and not the removed Pudim.
        const QString bill = QStringLiteral("caixa:Picanha,Caipirinha+logo");
        QTest::newRow("by hand: bill and each point's products, never a removed line")
            << none << none << none << none << bill + " | chapa:Picanha | bar:Caipirinha" << true;
        QTest::newRow("bill only") << QStringList{"skipPoints"} << none << none << none << bill
                                   << true;
        QTest::newRow("comandas only")
            << QStringList{"skipDefault"} << none << none << none
            << "chapa:Picanha | bar:Caipirinha" << true;
        // For a table the caller has to ask for the fiscal block; the first row has the same
        // authorised document and prints none.
        QTest::newRow("with the fiscal block")
            << QStringList{"fiscal"} << none << none << none
            << "caixa:Picanha,Caipirinha+fiscal+logo | chapa:Picanha | bar:Caipirinha" << true;
        // The switch leaves the bill out and the flag leaves the points out; with nothing to send
        // the answer is still true.
        QTest::newRow("automatic, bill switch off and no fiscal block asked")
            << QStringList{"respect", "skipPoints"} << none << none
            << QStringList{"on_comprovante_mesa"} << "" << true;
        // The printer's own flag stops the bill, but the requested fiscal block still goes out,
        // without products or logo.
        QTest::newRow("automatic, bill off, fiscal block alone")
            << QStringList{"respect", "fiscal", "skipPoints"}
            << QStringList{"auto_print_comprovante_mesa"} << none << none << "caixa:+fiscal"
            << true;
        QTest::newRow("table comandas switched off at the points")
            << none << none << QStringList{"comanda_mesa"} << none << bill << true;
        // The product filter is dropped, so even sobremesa prints, but the removed Pudim stays out
        // of every text. The fiscal block is refused although the flag asks for it.
        QTest::newRow("cancelled: every live line to every point, no fiscal block")
            << QStringList{"cancelled", "fiscal"} << none << none << none
            << "caixa:Picanha,Caipirinha+cancelado+logo | chapa:Picanha,Caipirinha+cancelado | "
               "bar:Picanha,Caipirinha+cancelado | sobremesa:Picanha,Caipirinha+cancelado"
            << true;
        // Both the printer and the points have to refuse before a cancelled table prints nowhere.
        QTest::newRow("cancelled, nobody takes table cancellations")
            << QStringList{"cancelled"} << QStringList{"receive_cancelamento_mesa"}
            << QStringList{"receive_cancelamento_mesa"} << none << "" << true;
        QTest::newRow("printer switched off")
            << none << QStringList{"enabled"} << none << none << "chapa:Picanha | bar:Caipirinha"
            << true;
    }
    void routesTheTableOrder() {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, printerOff);
        QFETCH(QStringList, pointsOff);
        QFETCH(QStringList, automationOff);
        QFETCH(QString, expected);
        QFETCH(bool, answer);
        QList<PrintPointModel> list = points();
        for (PrintPointModel& p : list) p = withFalse(p, pointsOff);
        Fixture f({withFalse(printer(QStringLiteral("caixa")), printerOff)}, list,
                  withFalse(PrintAutomationSettings{}, automationOff));
        QVERIFY(f.api.ready());
        f.authorise();
        PrintRouting::TableFlags options;
        options.includeFiscalBlock = flags.contains(QLatin1String("fiscal"));
        options.isCancelled = flags.contains(QLatin1String("cancelled"));
        options.respectAutoPrintSettings = flags.contains(QLatin1String("respect"));
        options.skipDefaultPrinter = flags.contains(QLatin1String("skipDefault"));
        options.skipPrintPoints = flags.contains(QLatin1String("skipPoints"));
        const LogMark since = markLog();
        // The 900 is the order's id, the number the log shows after "mesa #"; the table number
        // inside the order is 7. The empty argument after it is the list of fees.
        const bool result = awaitTask(f.routing->printTableOrder(tableOrder(), 900, {}, options));
        QCOMPARE(describe(*f.transport), expected);
        QCOMPARE(result, answer);
        // Holds for every row, including those where switches or flags silence the printer or the
        // points: the log line tells what is configured, not what was printed.
        QVERIFY(lastLog(since, QStringLiteral("Impressão mesa #900")).contains(
            QStringLiteral("impressora: Impressora caixa, pontos: 3, taxas: 0")));
    }

    // With no live line left the points have nothing to make, yet the bill is sent and the answer
    // is true.
    void everyLineRemovedStillPrintsTheBill() {
        Fixture f({printer(QStringLiteral("caixa"))}, points());
        QVERIFY(f.api.ready());
        TableOrderData order = tableOrder();
        // The loop variable is const, but it is a pointer to the line, so the order itself is
        // changed.
        for (const auto& line : order.items) line->removed = true;
        QVERIFY(awaitTask(f.routing->printTableOrder(order, 900, {}, {})));
        QCOMPARE(f.transport->queues(), QStringList{"caixa"});
    }

    // Every send the settings asked for must go out for the answer to be true.
    void aFailedSendAnswersFalse_data() {
        // Both rows expect the complete list of queues: a failure turns the answer false but does
        // not stop the sends that follow.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("queues");
        QTest::newRow("the bill") << "caixa" << QStringList{"caixa", "chapa", "bar"};
        QTest::newRow("one point") << "chapa" << QStringList{"caixa", "chapa", "bar"};
    }
    void aFailedSendAnswersFalse() {
        QFETCH(QString, failing);
        QFETCH(QStringList, queues);
        Fixture f({printer(QStringLiteral("caixa"))}, points());
        QVERIFY(f.api.ready());
        f.transport->failing = {failing};
        QCOMPARE(awaitTask(f.routing->printTableOrder(tableOrder(), 900, {}, {})), false);
        QCOMPARE(f.transport->queues(), queues);
    }

    // The bill switch is off at the printer and in the automation settings, and two bills still
    // come out. Only the comandas carry the reprint banner; the bill looks like the first one.
    void reprintIgnoresTheSwitchesAndMarksTheComandas() {
        SavedPrinter two = withFalse(printer(QStringLiteral("caixa")),
                                     {QStringLiteral("auto_print_comprovante_mesa"),
                                      QStringLiteral("receive_cancelamento_mesa")});
        // Two copies let the checks below show that a reprint keeps the printer's number of
        // copies.
        two.viasImpressao = 2;
        PrintAutomationSettings automation;
        automation.onComprovanteMesa = false;
        Fixture f({two}, points(), automation);
        QVERIFY(f.api.ready());
        awaitTask(f.routing->reprintTableOrder(tableOrder(), 900, false, {}, false));
        QCOMPARE(describe(*f.transport),
                 QStringLiteral("caixa:Picanha,Caipirinha+logo | caixa:Picanha,Caipirinha+logo | "
                                "chapa:Picanha+reimpressao | bar:Caipirinha+reimpressao"));
        f.transport->sends.clear();
        // The first bool limits the reprint to the default printer: two copies of the bill and no
        // comanda.
        awaitTask(f.routing->reprintTableOrder(tableOrder(), 900, true, {}, false));
        QCOMPARE(f.transport->queues(), (QStringList{"caixa", "caixa"}));
        f.transport->sends.clear();
        // The last bool skips the default printer, which leaves only the two points that hold live
        // products.
        awaitTask(f.routing->reprintTableOrder(tableOrder(), 900, false, {}, true));
        QCOMPARE(f.transport->queues(), (QStringList{"chapa", "bar"}));
    }

    // The default printer gets the notice in every row; the rows differ in which stations join it.
    void aCancelledItemGoesToTheStationsThatMakeIt_data() {
        QTest::addColumn<int>("product");
        QTest::addColumn<QStringList>("pointsOff");
        QTest::addColumn<QStringList>("queues");
        // Product 2 belongs to bar, so chapa and sobremesa are not disturbed.
        QTest::newRow("held by one point") << 2 << QStringList{} << QStringList{"caixa", "bar"};
        // No point holds product 9. The notice then goes to all of them, so that whoever is making
        // the item hears of it.
        QTest::newRow("held by no point: every station")
            << 9 << QStringList{} << QStringList{"caixa", "chapa", "bar", "sobremesa"};
        QTest::newRow("stations without table cancellations")
            << 9 << QStringList{"receive_cancelamento_mesa"} << QStringList{"caixa"};
        // Here comanda_mesa is off while the cancellation flag stays on: bar holds product 2, but
        // a station without table comandas gets no table cancellation.
        QTest::newRow("the holder takes no cancellations: nobody else does")
            << 2 << QStringList{"comanda_mesa"} << QStringList{"caixa"};
    }
    void aCancelledItemGoesToTheStationsThatMakeIt() {
        QFETCH(int, product);
        QFETCH(QStringList, pointsOff);
        QFETCH(QStringList, queues);
        QList<PrintPointModel> list = points();
        for (PrintPointModel& p : list) p = withFalse(p, pointsOff);
        Fixture f({printer(QStringLiteral("caixa"))}, list);
        QVERIFY(f.api.ready());
        // A copy of the Caipirinha line. Changing its product id alters the routing only, so the
        // text checked below still names Caipirinha, and its quantity gives the "x2" in the log.
        TableOrderItem item = *tableOrder().items.at(1);
        item.productId = product;
        const LogMark since = markLog();
        awaitTask(f.routing->printCancelledTableItem(tableOrder(), 900, item));
        QCOMPARE(f.transport->queues(), queues);
        for (const Send& send : f.transport->sends) {
            // Applies to caixa as well: a cancelled-item notice never carries the logo.
            QVERIFY(!send.logo);
            QVERIFY(send.text.contains(QLatin1String("Caipirinha")));
        }
        QCOMPARE(lastLog(since, QStringLiteral("Cancelamento de item")),
                 QStringLiteral("Cancelamento de item — mesa #900 / Caipirinha x2"));
        // Having no station to notify is an ordinary outcome and raises no warning.
        QCOMPARE(f.warnings, 0);
    }

    // The automationOn column is the restaurant's movement switch, and respect says whether the
    // call consults it. Unlike the bill, a movement that the switches leave out answers false.
    void movementReceipt_data() {
        QTest::addColumn<bool>("hasPrinter");
        QTest::addColumn<QStringList>("printerOff");
        QTest::addColumn<bool>("automationOn");
        QTest::addColumn<bool>("respect");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("answer");
        // The restaurant's switch is off and the receipt still prints, because the call does not
        // ask for the switches to be respected.
        QTest::newRow("by hand") << true << QStringList{} << false << false << false << true;
        QTest::newRow("automatic, both switches on")
            << true << QStringList{} << true << true << false << true;
        QTest::newRow("automatic, the restaurant's switch off")
            << true << QStringList{} << false << true << false << false;
        // In automatic printing both switches have to be on; the restaurant's alone is not enough.
        QTest::newRow("automatic, the printer's flag off")
            << true << QStringList{"auto_print_movimento"} << true << true << false << false;
        QTest::newRow("no printer") << false << QStringList{} << true << false << false << false;
        // The enabled flag counts even when printing by hand, so the answer is false without any
        // send.
        QTest::newRow("printer switched off")
            << true << QStringList{"enabled"} << true << false << false << false;
        QTest::newRow("the send fails") << true << QStringList{} << true << false << true << false;
    }
    void movementReceipt() {
        QFETCH(bool, hasPrinter);
        QFETCH(QStringList, printerOff);
        QFETCH(bool, automationOn);
        QFETCH(bool, respect);
        QFETCH(bool, fails);
        QFETCH(bool, answer);
        PrintAutomationSettings automation;
        automation.onMovimentoCaixa = automationOn;
        QList<SavedPrinter> printers;
        if (hasPrinter) printers.append(withFalse(printer(QStringLiteral("caixa")), printerOff));
        Fixture f(printers, points(), automation);
        QVERIFY(f.api.ready());
        if (fails) f.transport->failing = {QStringLiteral("caixa")};
        const LogMark since = markLog();
        // The arguments are the date, the description, the payment method, the type label, the
        // amount and whether to respect the switches.
        const bool result = awaitTask(f.routing->printCaixaMovimento(
            QStringLiteral("05/03/2025 20:10"), QStringLiteral("Troco do dia"),
            QStringLiteral("Dinheiro"), QStringLiteral("Sangria"), 50, respect));
        QCOMPARE(result, answer);
        const bool printed = !f.transport->sends.isEmpty();
        // The transport records a send before it reports the failure, so a failed send counts as
        // printed here although the answer is false.
        QCOMPARE(printed, answer || fails);
        if (printed) {
            QVERIFY(!f.transport->sends.first().logo);
            QVERIFY(f.transport->sends.first().text.contains(QLatin1String("Troco do dia")));
            QCOMPARE(lastLog(since, QStringLiteral("Imprimindo comprovante de caixa")),
                     QStringLiteral("Imprimindo comprovante de caixa: Sangria — Troco do dia / "
                                    "impressora: Impressora caixa"));
        }
    }

    // Opening and closing take no flag for printing by hand: the restaurant's switches and the
    // printer's flags apply to every call made here, and each row expects the same answer from
    // both receipts.
    void cashRegisterOpeningAndClosing_data() {
        QTest::addColumn<bool>("hasPrinter");
        QTest::addColumn<QStringList>("printerOff");
        QTest::addColumn<QStringList>("automationOff");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("answer");
        QTest::newRow("switches on") << true << QStringList{} << QStringList{} << false << true;
        QTest::newRow("the restaurant's switches off")
            << true << QStringList{} << QStringList{"on_abertura_caixa", "on_fechamento_caixa"}
            << false << false;
        QTest::newRow("the printer's flags off")
            << true << QStringList{"auto_print_abertura", "auto_print_fechamento"} << QStringList{}
            << false << false;
        QTest::newRow("printer switched off")
            << true << QStringList{"enabled"} << QStringList{} << false << false;
        QTest::newRow("no printer") << false << QStringList{} << QStringList{} << false << false;
        QTest::newRow("the send fails") << true << QStringList{} << QStringList{} << true << false;
    }
    void cashRegisterOpeningAndClosing() {
        QFETCH(bool, hasPrinter);
        QFETCH(QStringList, printerOff);
        QFETCH(QStringList, automationOff);
        QFETCH(bool, fails);
        QFETCH(bool, answer);
        QList<SavedPrinter> printers;
        if (hasPrinter) printers.append(withFalse(printer(QStringLiteral("caixa")), printerOff));
        Fixture f(printers, points(), withFalse(PrintAutomationSettings{}, automationOff));
        QVERIFY(f.api.ready());
        if (fails) f.transport->failing = {QStringLiteral("caixa")};
        // The amounts mix text and numbers, as in "150.00" and 980.5, and the two payment methods
        // add up to the total: 400 + 580.5 = 980.5.
        const CaixaSessionModel session = CaixaSessionModel::fromJson(
            Json{{"id", 12}, {"operador_nome", "Rita"}, {"opened_at", "2025-03-05 08:00:00"},
                 {"closed_at", "2025-03-05 18:00:00"}, {"fundo_inicial", "150.00"},
                 {"total_vendas", 980.5}, {"total_por_metodo", {{"dinheiro", 400}, {"pix", 580.5}}}});
        // The opening is handed its session, but the closing gets only the id 12 and must find it
        // in this list, past session 11.
        f.sessions = {CaixaSessionModel::fromJson(Json{{"id", 11}}), session};

        QCOMPARE(awaitTask(f.routing->printCaixaAbertura(session)), answer);
        QCOMPARE(awaitTask(f.routing->printCaixaFechamento(12)), answer);
        const bool sent = answer || fails;
        // One send for the opening and one for the closing, or none at all. A failed send is
        // recorded too, so the failing row also expects two.
        QCOMPARE(f.transport->sends.size(), sent ? 2 : 0);
        // Without sends there is nothing to look at, and the indexed reads below would be out of
        // range.
        if (!sent) return;
        for (const Send& s : f.transport->sends) QVERIFY(s.logo);
        QVERIFY(f.transport->sends.at(0).text.contains(QLatin1String("Rita")));
        QVERIFY(f.transport->sends.at(1).text.contains(QLatin1String("Rita")));
        // The total 980.5 must be printed with two decimals and a decimal comma.
        QVERIFY(f.transport->sends.at(1).text.contains(QLatin1String("980,50")));
    }

    // Session 12 is not in the list, which holds only 11: the history is fetched once, the answer
    // is false and no receipt is made up.
    void aClosingOfAnUnlistedSessionPrintsNothing() {
        Fixture f({printer(QStringLiteral("caixa"))}, points());
        QVERIFY(f.api.ready());
        f.sessions = {CaixaSessionModel::fromJson(Json{{"id", 11}})};
        QCOMPARE(awaitTask(f.routing->printCaixaFechamento(12)), false);
        QCOMPARE(f.sessionFetches, 1);
        QVERIFY(f.transport->sends.isEmpty());

        // Without the cash register's history a closing cannot be found: a warning, no print.
        PrintRouting::Deps none;
        PrintRouting bare(*f.controller, std::move(none), PrintRouting::Options{});
        const LogMark since = markLog();
        QCOMPARE(awaitTask(bare.printCaixaFechamento(12)), false);
        // The log detail has to carry the session id, so that a closing that failed can be traced
        // to its register session.
        QVERIFY(lastLog(since, QStringLiteral("Erro ao imprimir fechamento de caixa"))
                    .contains(QStringLiteral("caixa_session_id=12 - ")));
        QVERIFY(f.transport->sends.isEmpty());
    }

    // Segments arrive with their text ready. They are sent in the order given, a target that
    // cannot be served is passed over, and one such target or one failed send makes the whole
    // answer false.
    void claimedSegments_data() {
        QTest::addColumn<bool>("hasPrinter");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<bool>("answer");
        // An empty list has nothing that can fail, so it answers true.
        QTest::newRow("none") << true << QStringList{} << "" << QStringList{} << true;
        QTest::newRow("default and a point")
            << true << QStringList{"default", "bar"} << "" << QStringList{"caixa", "bar"} << true;
        // The unknown point comes first to show that the targets after it are still served.
        QTest::newRow("a point deleted meanwhile")
            << true << QStringList{"gone", "default", "chapa"} << ""
            << QStringList{"caixa", "chapa"} << false;
        QTest::newRow("no default printer")
            << false << QStringList{"default", "chapa"} << "" << QStringList{"chapa"} << false;
        QTest::newRow("the default printer's send fails")
            << true << QStringList{"default", "chapa"} << "caixa" << QStringList{"caixa", "chapa"}
            << false;
        // With bar listed before the default target, the queues prove that the list's order is
        // kept and that the default printer does not go first.
        QTest::newRow("a point's send fails")
            << true << QStringList{"bar", "default"} << "bar" << QStringList{"bar", "caixa"}
            << false;
    }
    void claimedSegments() {
        QFETCH(bool, hasPrinter);
        QFETCH(QStringList, targets);
        QFETCH(QString, failing);
        QFETCH(QStringList, queues);
        QFETCH(bool, answer);
        QList<SavedPrinter> printers;
        // The enabled flags are not consulted for ready segments.
        if (hasPrinter) printers.append(withFalse(printer(QStringLiteral("caixa")), {"enabled"}));
        Fixture f(printers, points());
        QVERIFY(f.api.ready());
        if (!failing.isEmpty()) f.transport->failing = {failing};
        QList<PrintJobSegment> segments;
        for (const QString& target : targets) {
            const bool toDefault = target == PrintJobSegment::defaultTarget;
            // The default target carries its own name and an empty id; any other is a "point"
            // whose id is the target. The last field is true for the default only, and the closing
            // check expects the logo on exactly those sends.
            segments.append({toDefault ? target : QStringLiteral("point"),
                             toDefault ? QString() : target, QStringLiteral("texto ") + target,
                             toDefault});
        }
        QCOMPARE(awaitTask(f.routing->printTableOrderSegments(segments)), answer);
        QCOMPARE(f.transport->queues(), queues);
        for (const Send& send : f.transport->sends)
            QCOMPARE(send.logo, send.queue == QLatin1String("caixa"));
    }

    // Each row is the text of a whole job. The log column is a piece of the expected message; left
    // empty, the log is not checked.
    void dataPayloads_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("log");
        // Starts from a valid table order with the text id "77" and lays the extra keys over it,
        // so a row states only what differs and can also replace a key such as order_id.
        auto with = [](Json extra) {
            Json payload{{"order_id", "77"}, {"order", tableOrderJson()}};
            for (auto it = extra.begin(); it != extra.end(); ++it) payload[it.key()] = it.value();
            return json::toText(payload);
        };
        QTest::newRow("a table order under a text id")
            << with(Json::object()) << "caixa:Picanha,Caipirinha+logo | chapa:Picanha | bar:Caipirinha"
            << true << "Impressão mesa #77";
        // An unreadable id does not reject the job: the table is printed, under the number 0.
        QTest::newRow("an id that is not a number prints as order 0")
            << with({{"order_id", "setenta"}, {"skip_print_points", true}})
            << "caixa:Picanha,Caipirinha+logo" << true << "Impressão mesa #0";
        // The text "true" and the number 1 are both taken as unset, so neither the bill nor the
        // comandas are skipped.
        QTest::newRow("flags count only when they are true")
            << with({{"skip_print_points", "true"}, {"skip_default_printer", 1}})
            << "caixa:Picanha,Caipirinha+logo | chapa:Picanha | bar:Caipirinha" << true
            << "Impressão mesa #77";
        QTest::newRow("a reprint")
            << with({{"is_reprint", true}, {"default_printer_only", false}, {"skip_default_printer", true}})
            << "chapa:Picanha+reimpressao | bar:Caipirinha+reimpressao" << true
            << "Reimpressão mesa #77";
        // The cancelled item is the Picanha, product 1, so the notice goes to the default printer
        // and to chapa alone.
        QTest::newRow("a cancelled item")
            << with({{"is_cancelled_item", true},
                     {"cancelled_item", tableOrderJson().at("items").at(0)}})
            << "caixa:Picanha+aviso | chapa:Picanha+aviso" << true
            << "Cancelamento de item — mesa #77";
        // A null payment method is accepted. The receipt names none of the table's products, hence
        // the bare "caixa:".
        QTest::newRow("a movement")
            << json::toText(Json{{"kind", "caixa_movimento"}, {"descricao", "Troco"},
                                 {"tipo_label", "Suprimento"}, {"valor", 20},
                                 {"metodo_pagamento", nullptr}})
            << "caixa:" << true << "Imprimindo comprovante de caixa: Suprimento — Troco";
        // The restaurant's switch is off and this payload respects it. The job counts as done and
        // answers true, while printCaixaMovimento itself answers false when a switch leaves the
        // receipt out.
        QTest::newRow("a movement the switches leave out")
            << json::toText(Json{{"kind", "caixa_movimento"}, {"descricao", "Troco"},
                                 {"respect_auto_print_settings", true}})
            << "" << true << "";
        // The operator is called Picanha so that describe(), which looks for product names, shows
        // that the session's data reached the receipt.
        QTest::newRow("an opening")
            << json::toText(Json{{"kind", "caixa_abertura"},
                                 {"sessao", {{"id", 4}, {"operador_nome", "Picanha"}}}})
            << "caixa:Picanha+logo" << true << "";
        // An id that is no number rejects an opening and logs an error, unlike a table order's id,
        // which falls back to 0.
        QTest::newRow("an opening whose session cannot be read")
            << json::toText(Json{{"kind", "caixa_abertura"}, {"sessao", {{"id", "quatro"}}}})
            << "" << false << "Erro ao imprimir abertura de caixa";
        // A null session answers false and prints nothing.
        QTest::newRow("an opening without its session")
            << json::toText(Json{{"kind", "caixa_abertura"}, {"sessao", nullptr}}) << "" << false
            << "";
        QTest::newRow("not JSON") << "{mesa" << "" << false << "PrintJob de mesa: payload inválido";
        QTest::newRow("no order") << json::toText(Json{{"order_id", 3}}) << "" << false
                                  << "PrintJob de mesa: payload inválido";
        // A field of the wrong type is treated like broken JSON: the whole job is refused, and no
        // bill goes out without its fees.
        QTest::newRow("fees of the wrong type")
            << with({{"fees", "nenhuma"}}) << "" << false << "PrintJob de mesa: payload inválido";
    }
    void dataPayloads() {
        QFETCH(QString, payload);
        QFETCH(QString, expected);
        QFETCH(bool, answer);
        QFETCH(QString, log);
        PrintAutomationSettings automation;
        // Off for all rows, which is what separates the two movement rows: the one without the
        // respect key prints, the other does not.
        automation.onMovimentoCaixa = false;
        Fixture f({printer(QStringLiteral("caixa"))}, points(), automation);
        QVERIFY(f.api.ready());
        const LogMark since = markLog();
        QCOMPARE(awaitTask(f.routing->printTableOrderFromData(payload)), answer);
        QCOMPARE(describe(*f.transport), expected);
        if (!log.isEmpty()) QVERIFY2(!lastLog(since, log).isEmpty(), qPrintable(log));
    }
};

}  // namespace PrintRoutingTableTest

QTEST_GUILESS_MAIN(PrintRoutingTableTest::TestPrintRoutingTable)
#include "tst_print_routing_table.moc"
