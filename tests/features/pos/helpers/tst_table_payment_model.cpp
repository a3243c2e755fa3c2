#include <QtTest>

#include "features/pos/table_payment_fixture.h"
#include "util/clock.h"
#include "util/json_reader.h"

namespace TablePaymentModelTest {

namespace {

using TablePaymentData::card;
using TablePaymentData::cash;

Json bodyOf(const RecordedRequest& request) {
    return request.json();
}

QString text(const Json& value) {
    return json::toText(value);
}

}  // namespace

// The payment sheet's state and flows: totals, fees, entries, bookings, the waiter's payment and
// the closing, against the double's POS endpoints.
class TestTablePaymentModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::reset(); }

    void totalsTellWhenTheBillIsReady_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<double>("change");
        QTest::newRow("a cent short") << 100.0 << "99,99" << false << 0.01 << 0.0;
        QTest::newRow("exact") << 100.0 << "100,00" << true << 0.0 << 0.0;
        QTest::newRow("nothing against nothing") << 0.0 << "" << false << 0.0 << 0.0;
        QTest::newRow("over by cash") << 100.0 << "120,00" << true << 0.0 << 20.0;
        QTest::newRow("text that is no number") << 50.0 << "x" << false << 50.0 << 0.0;
    }
    void totalsTellWhenTheBillIsReady() {
        QFETCH(double, total);
        QFETCH(QString, typed);
        QFETCH(bool, ready);
        QFETCH(double, remaining);
        QFETCH(double, change);
        TablePaymentWorld w;
        auto model = w.model(7, TablePaymentData::table(4, 7, total));
        const auto entry = model->addEntry(cash());
        model->setEntryText(entry, typed);
        QCOMPARE(model->readyToFinish(), ready);
        QVERIFY(qAbs(model->remaining() - remaining) < 1e-9);
        QVERIFY(qAbs(model->change() - change) < 1e-9);
    }

    // An entry starts with what is still due; with nothing due, with the whole bill.
    void newEntriesStartWithWhatIsDue() {
        TablePaymentWorld w;
        w.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10);
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        const auto first = model->addEntry(card());
        QCOMPARE(first->amountText, QStringLiteral("110,00"));
        model->setEntryText(first, QStringLiteral("60,00"));
        QCOMPARE(model->addEntry(cash())->amountText, QStringLiteral("50,00"));
        QCOMPARE(model->addEntry(cash())->amountText, QStringLiteral("110,00"));
    }

    // With one entry a fee switch refills it; with two it changes no amount. The switches last
    // for the order while the program runs, and a new run starts with every fee on.
    void feeSwitchesRefillOneEntryAndOutliveTheSheet() {
        TablePaymentWorld w;
        const TableFee fee = w.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10);
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        QVERIFY(model->feeEnabled(fee.id));
        const auto entry = model->addEntry(cash());
        model->setFeeEnabled(fee.id, false);
        QCOMPARE(entry->amountText, QStringLiteral("100,00"));
        QCOMPARE(model->orderTotal(), 100.0);
        model->addEntry(cash());
        model->setFeeEnabled(fee.id, true);
        QCOMPARE(entry->amountText, QStringLiteral("100,00"));
        model->setFeeEnabled(fee.id, false);
        model->detach();

        auto reopened = w.model(7, TablePaymentData::table(4, 7, 100));
        QVERIFY(!reopened->feeEnabled(fee.id));
        QCOMPARE(reopened->chargedFees().size(), 0);
        QVERIFY(w.model(8, TablePaymentData::table(5, 8, 100))->feeEnabled(fee.id));

        TableRepository otherRepository{w.api.client(), w.api.store()};
        TableController nextRun{
            otherRepository,
            TableControllerDeps{
                [] { return qint64(1); }, [] { return std::nullopt; }, [] { return true; }, {}}};
        TablePaymentDeps deps = w.deps();
        deps.tables = &nextRun;
        QVERIFY(w.api.settle());
        awaitTask(nextRun.loadTablesForCurrentRestaurant());
        QVERIFY(!nextRun.feeSwitchesOf(7));
        TablePaymentModel fresh(7, TablePaymentData::table(4, 7, 100), deps, {}, {});
        QCOMPARE(fresh.fees().size(), 1);
        QVERIFY(fresh.feeEnabled(fee.id));
    }

    void addingAnEntryStartsItsFollowUp() {
        TablePaymentWorld w;
        w.credit.list = QList<CreditAccountCustomer>{{qint64(3), QStringLiteral("Ana"), {}, {}}};
        w.customerPicked = w.credit.list->first();
        auto model = w.model(7, TablePaymentData::table(4, 7, 80));
        model->addEntry(TablePaymentRules::pix());
        const auto credit = model->addEntry(TablePaymentRules::crediario());
        model->addEntry(card());
        QVERIFY(w.api.settle());
        QCOMPARE(w.pix.shown, QList<double>{80.0});
        QCOMPARE(credit->crediarioCliente->nome, QStringLiteral("Ana"));
        QCOMPARE(w.credit.loads, 1);
        QVERIFY(w.terminal.charges.isEmpty());
        w.terminal.active = true;
        model->addEntry(TablePaymentRules::debito());
        QVERIFY(w.api.settle());
        QCOMPARE(w.terminal.charges.size(), 1);
        QCOMPARE(w.terminal.charges.first().tipo, 3);
    }

    void theWaiterAsksTheCashierOnceInThreeMinutes_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<int>("requests");
        QTest::newRow("12:02:59") << 179 << 1;
        QTest::newRow("exactly 12:03:00") << 180 << 1;
        QTest::newRow("12:03:01") << 181 << 2;
    }
    void theWaiterAsksTheCashierOnceInThreeMinutes() {
        QFETCH(int, secondsLater);
        QFETCH(int, requests);
        TablePaymentWorld w;
        w.cashier = false;
        const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0));
        Clock::set(noon);
        w.model(7, TablePaymentData::table(4, 7, 50))->start();
        QVERIFY(w.api.settle());
        Clock::set(noon.addSecs(secondsLater));
        w.model(7, TablePaymentData::table(4, 7, 50))->start();
        QVERIFY(w.api.settle());
        QCOMPARE(w.sent("POST", QStringLiteral("/waiter-payment/request")).size(), requests);
        QCOMPARE(w.sent("POST", QStringLiteral("/7/waiter-payment/request")).size(), requests);
    }

    void theCashierNeverAsks() {
        TablePaymentWorld w;
        w.model(7, TablePaymentData::table(4, 7, 50))->start();
        QVERIFY(w.api.settle());
        QVERIFY(w.sent("POST", QStringLiteral("/waiter-payment/request")).isEmpty());
    }

    void theCashierTakesTheWaitersSavedValues_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("entryBefore");
        QTest::addColumn<int>("filled");
        QTest::newRow("saved") << "saved" << false << false << 2;
        QTest::newRow("only requested") << "requested" << false << false << 0;
        QTest::newRow("already confirmed") << "saved" << true << false << 0;
        QTest::newRow("entries on the sheet") << "saved" << false << true << 1;
    }
    void theCashierTakesTheWaitersSavedValues() {
        QFETCH(QString, status);
        QFETCH(bool, confirmed);
        QFETCH(bool, entryBefore);
        QFETCH(int, filled);
        TablePaymentWorld w;
        Json note{{"id", 1},
                  {"order_id", 7},
                  {"status", json::toStd(status)},
                  {"employee_name", "Rui"},
                  {"split", Json::array({{{"method", "pix"}, {"amount", 30.0}},
                                         {{"method", "dinheiro"}, {"amount", 20.0}}})}};
        if (confirmed) note["confirmed_at"] = "2026-03-02T12:00:00Z";
        w.pos->waiterNotes["7"] = note;
        auto model = w.model(7, TablePaymentData::table(4, 7, 50));
        if (entryBefore) model->addEntry(cash());
        model->start();
        QVERIFY(w.api.settle());
        QCOMPARE(model->entries().size(), filled);
        if (filled == 2) {
            QCOMPARE(model->entries()[0]->method.label, QStringLiteral("Pix"));
            QCOMPARE(model->entries()[0]->amountText, QStringLiteral("30,00"));
            QCOMPARE(model->entries()[1]->amountText, QStringLiteral("20,00"));
            QVERIFY(model->entries()[1]->fromWaiterNote);
            QVERIFY(model->showsWaiterBanner());
        }
    }

    // Only the bill enters the register: cash gives the change, card over the bill is refused.
    void bookingsFitTheEntriesToTheBill() {
        TablePaymentWorld w;
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->setEntryText(model->addEntry(card()), QStringLiteral("60,00"));
        model->setEntryText(model->addEntry(cash()), QStringLiteral("50,00"));
        QVERIFY(awaitTask(model->savePartial()));
        const QList<RecordedRequest> booked = w.sent("POST", QStringLiteral("/7/partial-payments"));
        QCOMPARE(booked.size(), 1);
        const Json body = bodyOf(booked.first());
        QCOMPARE(body["amount"].get<double>(), 100.0);
        QCOMPARE(text(body["payment_method"]), QStringLiteral("\"mixed\""));
        QCOMPARE(text(body["caixa_split"]),
                 QStringLiteral(R"([{"method":"credito","amount":60.0},)"
                                R"({"method":"dinheiro","amount":40.0}])"));
        QCOMPARE(text(body["descricao_caixa"]), QStringLiteral("\"Mesa 4 (parcial)\""));
        QVERIFY(!body.contains("itens"));
        QCOMPARE(model->accumulatedTroco(), 10.0);
        QVERIFY(model->entries().isEmpty());
        QCOMPARE(w.closes, 1);
        QCOMPARE(w.tables.partialPaidFor(7), 100.0);

        auto over = w.model(8, TablePaymentData::table(5, 8, 100));
        over->setEntryText(over->addEntry(card()), QStringLiteral("110,00"));
        QVERIFY(!awaitTask(over->savePartial()));
        QVERIFY(w.sent("POST", QStringLiteral("/8/partial-payments")).isEmpty());
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Valor acima do total"));
        QCOMPARE(over->entries().size(), 1);
    }

    void aBookingCarriesNotesAndTheCreditSale() {
        TablePaymentWorld w;
        auto model = w.model(7, TablePaymentData::table(4, 7, 50));
        const auto pix = model->addEntry(TablePaymentRules::pix());
        model->setEntryText(pix, QStringLiteral("30,00"));
        model->setEntryNote(pix, QStringLiteral("final 1234"));
        const auto credit = model->addEntry(TablePaymentRules::crediario());
        credit->crediarioCliente = CreditAccountCustomer{qint64(9), QStringLiteral("Ana"), {}, {}};
        QVERIFY(w.api.settle());
        QVERIFY(awaitTask(model->savePartial()));
        const Json body = bodyOf(w.sent("POST", QStringLiteral("/7/partial-payments")).first());
        QCOMPARE(
            text(body["split"]),
            QStringLiteral(R"([{"method":"digital_payment","amount":30.0,"note":"final 1234"},)"
                           R"({"method":"digital_payment","amount":20.0}])"));
        QCOMPARE(json::toQString(body["descricao_caixa"]),
                 QStringLiteral("Mesa 4 (parcial) — Crediário: Ana"));
        QCOMPARE(w.credit.sales.size(), 1);
        QCOMPARE(w.credit.sales.first().customerId, qint64(9));
        QCOMPARE(w.credit.sales.first().description, QStringLiteral("Mesa 4 (parcial)"));
        QCOMPARE(w.credit.sales.first().amount, 20.0);
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Pagamento parcial salvo"));
    }

    void cashOverAFullyBookedBillIsChangeOnly() {
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        w.pos->payments["7"] = Json::array(
            {{{"id", 1}, {"amount", 100.0}, {"payment_method", "pix"}, {"active", true}}});
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        awaitTask(model->loadPartialPayments());
        model->setEntryText(model->addEntry(cash()), QStringLiteral("50,00"));
        QVERIFY(awaitTask(model->savePartial()));
        QVERIFY(w.sent("POST", QStringLiteral("/7/partial-payments")).isEmpty());
        QCOMPARE(model->accumulatedTroco(), 50.0);
        QVERIFY(model->entries().isEmpty());
    }

    void aClosedRegisterBooksNothing() {
        TablePaymentWorld w;
        w.registerOpen = false;
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->addEntry(cash());
        QVERIFY(!awaitTask(model->savePartial()));
        awaitTask(model->finalize());
        QCOMPARE(w.snackbars.app.first().message,
                 QStringLiteral("Abra o caixa antes de registrar pagamentos."));
        QCOMPARE(w.snackbars.app.last().message,
                 QStringLiteral("Abra o caixa antes de fechar a mesa."));
        QVERIFY(w.sent("POST", QStringLiteral("/7/partial-payments")).isEmpty());
        QVERIFY(w.pos->closeTableBodies.isEmpty());
        QCOMPARE(model->entries().size(), 1);
    }

    void aReversalSendsItsReasonTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::newRow("blank") << ""
                               << "";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("trimmed, blanks as plus") << "  cliente desistiu "
                                                 << "reason=cliente+desistiu";
    }
    void aReversalSendsItsReasonTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        w.pos->payments["7"] = Json::array(
            {{{"id", 5}, {"amount", 40.0}, {"payment_method", "pix"}, {"active", true}}});
        w.reverseReason = typed;
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        awaitTask(model->loadPartialPayments());
        QCOMPARE(model->persistedPaid(), 40.0);
        awaitTask(model->confirmReversePartial(model->partialSummary()->payments.first()));
        const QList<RecordedRequest> deleted = w.sent("DELETE", QStringLiteral("/5"));
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().query, query);
        QCOMPARE(model->persistedPaid(), 0.0);
        QVERIFY(!model->partialSummary()->payments.first().active);
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Estornado"));
    }

    void aCancelledReversalSendsNothing() {
        TablePaymentWorld w;
        w.pos->payments["7"] = Json::array({{{"id", 5}, {"amount", 40.0}, {"active", true}}});
        w.reverseReason = std::nullopt;
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        awaitTask(model->loadPartialPayments());
        awaitTask(model->confirmReversePartial(model->partialSummary()->payments.first()));
        QVERIFY(w.sent("DELETE", QStringLiteral("/5")).isEmpty());
    }

    void theWaitersSaveSendsWhatWasTyped() {
        TablePaymentWorld w;
        w.cashier = false;
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->setEntryText(model->addEntry(card()), QStringLiteral("110,00"));
        model->setEntryText(model->addEntry(cash()), QString());
        awaitTask(model->saveForGarcom());
        const QList<RecordedRequest> saved =
            w.sent("POST", QStringLiteral("/7/waiter-payment/save"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(text(bodyOf(saved.first())),
                 QStringLiteral(R"({"split":[{"method":"credito","amount":110.0}]})"));
        QVERIFY(w.tables.hasPendingConfirmation(7));
        QCOMPARE(w.closes, 1);
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Salvo"));
        auto empty = w.model(8, TablePaymentData::table(5, 8, 100));
        awaitTask(empty->saveForGarcom());
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Faltou informar"));
    }

    // One cash entry covering the bill: booked first with the items, then closed as cash.
    void finalizeBooksTheEntriesThenCloses() {
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->addEntry(cash());
        awaitTask(model->finalize());
        const Json booked = bodyOf(w.sent("POST", QStringLiteral("/7/partial-payments")).first());
        QCOMPARE(json::toQString(booked["descricao_caixa"]), QStringLiteral("Mesa 4"));
        QCOMPARE(booked["itens"].size(), std::size_t(1));
        QCOMPARE(w.pos->closeTableBodies.size(), 1);
        QCOMPARE(text(w.pos->closeTableBodies.first()),
                 QStringLiteral(R"({"order_id":7,"payment_method":"cash_on_delivery"})"));
        QCOMPARE(w.paid.size(), 1);
        QCOMPARE(w.closes, 1);
        QCOMPARE(w.errors, 0);
    }

    void finalizeAfterEarlierBookingsSendsTheirSplit() {
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        w.pos->payments["7"] = Json::array(
            {{{"id", 1}, {"amount", 40.0}, {"payment_method", "digital_payment"}, {"active", true}},
             {{"id", 2}, {"amount", 25.0}, {"payment_method", "pix"}, {"active", false}},
             {{"id", 3},
              {"amount", 60.0},
              {"payment_method", "cash_on_delivery"},
              {"active", true}}});
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        awaitTask(model->loadPartialPayments());
        awaitTask(model->finalize());
        QCOMPARE(text(w.pos->closeTableBodies.first()),
                 QStringLiteral(R"({"order_id":7,"payment_method":"mixed","payment_split":)"
                                R"([{"method":"digital_payment","amount":40.0},)"
                                R"({"method":"cash_on_delivery","amount":60.0}]})"));
    }

    void finalizeStopsWhileTheBillIsNotBooked_data() {
        QTest::addColumn<double>("booked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("99.996 passes") << 99.996 << true;
        QTest::newRow("99.99 is short") << 99.99 << false;
    }
    void finalizeStopsWhileTheBillIsNotBooked() {
        QFETCH(double, booked);
        QFETCH(bool, closes);
        TablePaymentWorld w;
        w.pos->payments["7"] = Json::array(
            {{{"id", 1}, {"amount", booked}, {"payment_method", "pix"}, {"active", true}}});
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        awaitTask(model->loadPartialPayments());
        awaitTask(model->finalize());
        QCOMPARE(w.pos->closeTableBodies.size(), closes ? 1 : 0);
        if (!closes) QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Falta pagar"));
    }

    // The booking refused with nothing booked before: the close-table call carries the payment.
    // Stopped at the fiscal dialog and started again, it sends the change once.
    void theLegacyClosingBooksWithTheClose() {
        TablePaymentWorld w;
        w.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/orders/7/partial-payments"),
                                ScriptedResponse::json(500, Json::object()));
        w.fiscalAnswers = {false, true};
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->setEntryText(model->addEntry(card()), QStringLiteral("60,00"));
        model->setEntryText(model->addEntry(cash()), QStringLiteral("50,00"));
        awaitTask(model->finalize());
        QVERIFY(w.pos->closeTableBodies.isEmpty());
        QCOMPARE(model->entries().size(), 2);
        QCOMPARE(model->accumulatedTroco(), 0.0);
        awaitTask(model->finalize());
        QCOMPARE(w.pos->closeTableBodies.size(), 1);
        const Json body = w.pos->closeTableBodies.first();
        QCOMPARE(text(body["payment_split"]),
                 QStringLiteral(R"([{"method":"digital_payment","amount":60.0},)"
                                R"({"method":"cash_on_delivery","amount":40.0}])"));
        QCOMPARE(text(body["caixa_split"]),
                 QStringLiteral(R"([{"method":"credito","amount":60.0},)"
                                R"({"method":"dinheiro","amount":40.0}])"));
        QCOMPARE(body["troco"].get<double>(), 10.0);
        QCOMPARE(body["itens"].size(), std::size_t(1));
        QCOMPARE(model->accumulatedTroco(), 10.0);
        QCOMPARE(w.paid.size(), 1);
    }

    // The server took the booking but its list did not come back: the money is booked, and the
    // closing must not send it again through the legacy path.
    void anAcceptedBookingIsNeverSentTwice() {
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        w.api.backend().respond("GET", QStringLiteral("/api/v1/vendor/orders/7/partial-payments"),
                                ScriptedResponse::json(500, Json::object()));
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->setEntryText(model->addEntry(cash()), QStringLiteral("60,00"));
        QVERIFY(awaitTask(model->savePartial(false)));
        QVERIFY(model->entries().isEmpty());
        QCOMPARE(model->persistedPaid(), 60.0);
        QVERIFY(w.api.settle());
        // The reload after the booking failed: the booking still counts.
        QCOMPARE(model->persistedPaid(), 60.0);
        model->setEntryText(model->addEntry(cash()), QStringLiteral("40,00"));
        w.api.backend().respond("POST", QStringLiteral("/api/v1/vendor/orders/7/partial-payments"),
                                ScriptedResponse::json(500, Json::object()));
        awaitTask(model->finalize());
        QCOMPARE(w.sent("POST", QStringLiteral("/7/partial-payments")).size(), 2);
        QVERIFY(w.pos->closeTableBodies.isEmpty());
        QCOMPARE(w.errors, 1);
    }

    // After a close the commission records come first, then the service fee shared by what each
    // waiter sold; items without a waiter take no share.
    void aCloseWritesCommissionsThenServiceFees() {
        TablePaymentWorld w;
        w.staff(Json::array({{{"id", 1},
                              {"f_name", "Ana"},
                              {"commission_type", "percentage"},
                              {"commission_value", 5}},
                             {{"id", 2}, {"f_name", "Bia"}}}));
        const TableFee fee =
            w.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10, true);
        auto table = TablePaymentData::table(4, 7, 200);
        table->currentOrder->items = {TablePaymentData::item("A", 3, 50, 1),
                                      TablePaymentData::item("B", 1, 50, 2),
                                      TablePaymentData::item("C", 1, 30)};
        w.pos->payments["7"] = Json::array(
            {{{"id", 1}, {"amount", 220.0}, {"payment_method", "pix"}, {"active", true}}});
        auto model = w.model(7, table);
        model->start();
        QVERIFY(w.api.settle());
        w.api.backend().clearRequests();
        awaitTask(model->finalize());
        QStringList order;
        for (const RecordedRequest& r : w.api.backend().requests())
            if (r.path.endsWith(QStringLiteral("/commissions")) ||
                r.path.endsWith(QStringLiteral("/service-fees")))
                order.append(r.path.section('/', -1));
        QCOMPARE(order, (QStringList{"commissions", "service-fees", "service-fees"}));
        const QList<RecordedRequest> fees = w.sent("POST", QStringLiteral("/service-fees"));
        QCOMPARE(bodyOf(fees[0])["fee_amount"].get<double>(), 15.0);
        QCOMPARE(bodyOf(fees[1])["fee_amount"].get<double>(), 5.0);
        QCOMPARE(bodyOf(fees[0])["fee_rate"].get<double>(), 10.0);
        QCOMPARE(bodyOf(fees[0])["order_total"].get<double>(), 200.0);
        QCOMPARE(bodyOf(fees[0])["employee_order_total"].get<double>(), 150.0);
        QCOMPARE(text(w.pos->closeTableBodies.first()["service_fee_applied"]),
                 QStringLiteral("true"));
        QCOMPARE(w.paid.first().first().id, fee.id);
    }

    // What the closing prints is what the bill charged: a fee switched off stays off the print.
    void thePaidTableHandsOverTheFeesCharged() {
        TablePaymentWorld w;
        const TableFee service =
            w.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10, true);
        const TableFee cover = w.addFee(QStringLiteral("Couvert"), TableFeeType::value, 15);
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        model->setFeeEnabled(service.id, false);
        model->addEntry(cash());
        awaitTask(model->finalize());
        QCOMPARE(w.pos->closeTableBodies.size(), 1);
        QCOMPARE(text(w.pos->closeTableBodies.first()["service_fee_applied"]),
                 QStringLiteral("false"));
        QCOMPARE(w.paid.size(), 1);
        QCOMPARE(w.paid.first(), QList<TableFee>{cover});
        QVERIFY(w.sent("POST", QStringLiteral("/service-fees")).isEmpty());
        QVERIFY(!w.tables.feeSwitchesOf(7));
    }

    // A declined charge is no payment: the entry is emptied and the table cannot close on it;
    // an approved one takes the amount charged and is never charged again.
    void aDeclinedCardNeverClosesTheTable() {
        TablePaymentWorld w;
        w.placeOrder(7, 100);
        auto model = w.model(7, TablePaymentData::table(4, 7, 100));
        const auto entry = model->addEntry(card());
        w.terminal.results = {std::nullopt};
        awaitTask(model->passarNaMaquininha(entry));
        QCOMPARE(entry->amountText, QString());
        QVERIFY(model->hasDeclinedCharge());
        QVERIFY(!model->readyToFinish());
        model->setEntryText(entry, QStringLiteral("100,00"));
        awaitTask(model->finalize());
        QVERIFY(w.pos->closeTableBodies.isEmpty());
        QVERIFY(w.sent("POST", QStringLiteral("/partial-payments")).isEmpty());
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Cartão não aprovado"));

        PinpdvChargeResult approved;
        approved.valor = 99.9;
        approved.bandeira = QStringLiteral("VISA");
        w.terminal.results = {approved};
        awaitTask(model->passarNaMaquininha(entry));
        QCOMPARE(entry->amountText, QStringLiteral("99,90"));
        QCOMPARE(w.snackbars.app.last().title, QStringLiteral("Cartão aprovado"));
        awaitTask(model->passarNaMaquininha(entry));
        awaitTask(model->enviarParaFila(entry));
        QCOMPARE(w.terminal.charges.size(), 2);
        QVERIFY(w.terminal.presales.isEmpty());
        QCOMPARE(w.terminal.charges.first().descricao, QStringLiteral("Mesa 4 — Crédito"));
    }

    void cardEntriesGoToTheTerminalByTheirKind_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tipo");
        QTest::newRow("debit") << "debito" << 3;
        QTest::newRow("credit") << "credito" << 2;
        QTest::newRow("voucher") << "vale" << 2;
    }
    void cardEntriesGoToTheTerminalByTheirKind() {
        QFETCH(QString, key);
        QFETCH(int, tipo);
        TablePaymentWorld w;
        auto model = w.model(7, TablePaymentData::table(4, 7, 50));
        TablePayMethod method = TablePaymentRules::credito();
        for (const TablePayMethod& m : TablePaymentRules::cardMenu())
            if (m.key == key) method = m;
        const auto entry = model->addEntry(method);
        awaitTask(model->enviarParaFila(entry));
        QCOMPARE(w.terminal.presales.size(), 1);
        QCOMPARE(w.terminal.presales.first().tipo, tipo);
        QCOMPARE(w.terminal.presales.first().valor, 50.0);
        QVERIFY(entry->inQueue);
        entry->amountText = QStringLiteral("0,00");
        awaitTask(model->passarNaMaquininha(entry));
        QVERIFY(w.terminal.charges.isEmpty());
        QCOMPARE(w.snackbars.app.last().message,
                 QStringLiteral("Preencha o valor do cartão antes."));
        QCOMPARE(w.snackbars.app.last().snackPosition, SnackPosition::bottom);
    }
};

}  // namespace TablePaymentModelTest

QTEST_GUILESS_MAIN(TablePaymentModelTest::TestTablePaymentModel)
#include "tst_table_payment_model.moc"
