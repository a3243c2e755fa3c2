/*
 * Drives the table payment sheet in a hosted navigator against a scripted back end, and checks it
 * through widgets looked up by object name. init() builds a fresh world for each test, open()
 * shows a sheet with its own model, and the tests then change the model or click, run the queued
 * events and look again. The last test goes through showTablePaymentSheet() instead, which covers
 * the way from the floor to the print. cleanup() takes the sheet down before the world, because
 * the model points into the world's controllers.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

#include "common/widgets/application_theme.h"
#include "features/pos/screens/pos_routes.h"
#include "features/pos/screens/table_payment_sheet.h"
#include "features/pos/table_payment_fixture.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/fake_cash_register_gate.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_table_printing.h"
#include "support/screenshot.h"
#include "support/splash_config_fixture.h"
#include "theme/light_theme.h"

namespace TablePaymentSheetTest {

namespace {

const QColor accent(0xFF, 0x7A, 0x00);

// The sums are worked out by hand from the lines: 2 x 89.90 plus 12 of add-ons, 3 x 15 at the
// discounted price rather than 18, and 5 make 241.80; less the discount of 4 the total is 237.80.
// Change a line and the subtotal must follow.
std::shared_ptr<RestaurantTableModel> busyTable() {
    auto table = TablePaymentData::table(12, 7, 0);
    auto& order = *table->currentOrder;
    order.items = {TablePaymentData::item("Picanha na chapa", 2, 89.9, 1),
                   TablePaymentData::item("Caipirinha de limão", 3, 18, 2, 15),
                   TablePaymentData::item("Água sem gás", 1, 5)};
    order.items[0]->variationNames = {QStringLiteral("Ao ponto")};
    order.items[0]->addOnNames = {QStringLiteral("Farofa"), QStringLiteral("Vinagrete")};
    // Counted once for the line, not per unit: the subtotal takes 12, not 24.
    order.items[0]->totalAddOnPrice = 12;
    order.items[1]->note = QStringLiteral("Pouco açúcar");
    order.subtotal = 2 * 89.9 + 12 + 3 * 15 + 5;
    order.discount = 4;
    order.total = order.subtotal - order.discount;
    return table;
}

}  // namespace

// The payment sheet as it is drawn: wide and narrow, entries, fees, the waiter's buttons and
// banner, the note dialog; and the way from "Finalizar" to the closing print.
class TestTablePaymentSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<TablePaymentWorld> _world;
    std::unique_ptr<HostedNavigator> _hosted;

    TablePaymentWorld& w() { return *_world; }
    NavigatorHostWidget& host() { return _hosted->host(); }
    TablePaymentSheet* sheet() { return host().findChild<TablePaymentSheet*>(); }

    // Gives null when the widget is absent or of another type. Tests look it up again after a
    // redraw instead of keeping a pointer, and use null to prove that a part is not shown.
    template <class T = QWidget>
    T* find(const char* name) {
        return host().findChild<T*>(QLatin1String(name));
    }
    QString text(const char* name) {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Uses order 7 whatever order id the table carries, so back-end data for these tests goes
    // under the key "7". The queue runs before start() so that the sheet is up first and the
    // model's loads reach it while it is open.
    std::shared_ptr<TablePaymentModel> open(std::shared_ptr<RestaurantTableModel> table,
                                            int width = 900) {
        _hosted = std::make_unique<HostedNavigator>(QSize(width, 760));
        auto model = w().model(7, std::move(table));
        // The model is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while the lambda object is a temporary that is gone once this statement
        // ends, before the sheet closes.
        runDetached(
            [](std::shared_ptr<TablePaymentModel> m) -> QCoro::Task<> {
                const ViewFactory factory = [m] { return new TablePaymentSheet(m, nullptr); };
                co_await Navigation::showView(ViewKind::bottomSheet, factory);
            }(model),
            QStringLiteral("sheet"));
        EventLoop::runQueued();
        model->start();
        quiet();
        return model;
    }
    // The sheet's own task runs while it is open: wait for the requests and loads, not for it.
    void quiet() {
        // A failed check returns from this helper only; the failure is recorded, but the calling
        // test goes on.
        QVERIFY(EventLoop::waitUntil([this] { return w().api.idle(); }));
        EventLoop::runQueued();
    }
    void shoot(const QString& name) {
        QVERIFY(Screenshot::saveInBothThemes(host(), name, name + QStringLiteral("_dark"),
                                             Screenshot::withAccent(accent)));
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        installSplashConfig(moneyConfig(QStringLiteral("R$"), std::nullopt, 2));
        _world = std::make_unique<TablePaymentWorld>();
    }
    void cleanup() {
        // The order matters: the sheet goes first, pending replies then arrive while the
        // controllers still exist, the world follows, and the registry is emptied last.
        _hosted.reset();
        if (_world) QVERIFY(_world->api.settle());
        _world.reset();
        Get::reset();
    }

    // The items pane needs 520 of the body; below it the totals stand on top of the payments.
    void theBodyIsWideFrom520_data() {
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("wide");
        QTest::newRow("519") << 519 << false;
        QTest::newRow("520") << 520 << true;
    }
    void theBodyIsWideFrom520() {
        QFETCH(int, body);
        QFETCH(bool, wide);
        auto model = open(busyTable());
        model->addEntry(TablePaymentRules::pix());
        auto* shown = find("tablePaymentBody");
        QVERIFY(shown);
        // Only the host can be resized, so the space around the body is measured and added back.
        // With 40 pixels outside, a body of 520 needs a host of 560; the width check below
        // confirms the result.
        const int outside = host().width() - shown->width();
        host().resize(body + outside, 760);
        EventLoop::runQueued();
        QCOMPARE(find("tablePaymentBody")->width(), body);
        QCOMPARE(sheet()->isWide(), wide);
        QCOMPARE(find("tablePaymentItems") != nullptr, wide);
        QVERIFY(find("tablePaymentTotals"));
        shoot(QStringLiteral("table_payment_sheet_%1").arg(body));
    }

    void theItemsAndTotalsShowTheBill() {
        TablePaymentWorld& world = w();
        // Added before open() so that the model starts with the fee on: 10% of 237.80 is 23.78,
        // and the order total begins at 261.58.
        const TableFee fee =
            world.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10, true);
        auto table = busyTable();
        auto model = open(table);
        QCOMPARE(text("tablePaymentUnits"), QStringLiteral("6 itens"));
        QCOMPARE(text("tablePaymentCaption"), QStringLiteral("Mesa 12"));
        QCOMPARE(text("totalDiscount"), QStringLiteral("- R$ 4.00"));
        QVERIFY(!find("totalTax"));
        const double base = table->currentOrder->total;
        QCOMPARE(text("totalOrder"), PriceConverter::convertPrice(base * 1.1));
        // Switching the fee off brings the total back to 237.80, but its line stays and still
        // shows 23.78, struck through.
        find<QCheckBox>(qPrintable(QStringLiteral("feeSwitch_") + fee.id))->click();
        EventLoop::runQueued();
        QCOMPARE(text("totalOrder"), PriceConverter::convertPrice(base));
        auto* amount = find<QLabel>(qPrintable(QStringLiteral("feeAmount_") + fee.id));
        QVERIFY(amount->font().strikeOut());
        QCOMPARE(amount->text(), PriceConverter::convertPrice(base * 0.1));
        QCOMPARE(text("tablePaymentNoEntries"), QStringLiteral("Selecione uma forma de pagamento"));
        QCOMPARE(text("paidRemaining"), PriceConverter::convertPrice(base));
        QVERIFY(!find<QPushButton>("finalizeTable")->isEnabled());
        QCOMPARE(find<QPushButton>("finalizeTable")->text(), QStringLiteral("Preencha o valor"));

        auto single = TablePaymentData::table(3, 8, 20);
        // Dropped here because the assignment in open() would build the new host before deleting
        // the old one, leaving two alive together.
        _hosted.reset();
        open(single);
        QCOMPARE(text("tablePaymentUnits"), QStringLiteral("1 item"));
        QVERIFY(!find("totalDiscount"));
    }

    // Typing an amount redraws the figures and keeps the field being typed into.
    void typingAnAmountUpdatesTheFigures() {
        auto model = open(TablePaymentData::table(4, 7, 100));
        model->addEntry(TablePaymentRules::dinheiro());
        EventLoop::runQueued();
        auto* field = find<QLineEdit>("payEntryAmount");
        QCOMPARE(field->text(), QStringLiteral("100,00"));
        field->setFocus();
        field->selectAll();
        // The digits are read as cents: 12000 typed over the selection becomes 120,00, which is 20
        // above the bill.
        QTest::keyClicks(field, QStringLiteral("12000"));
        EventLoop::runQueued();
        // The redraw must keep this very widget; a rebuilt field would lose focus in the middle of
        // typing.
        QCOMPARE(find<QLineEdit>("payEntryAmount"), field);
        QCOMPARE(field->text(), QStringLiteral("120,00"));
        QCOMPARE(text("paidChange"), QStringLiteral("R$ 20.00"));
        QVERIFY(find<QPushButton>("finalizeTable")->isEnabled());
        // Set through the model, past the field's own formatting. The excess of 0.004 is below a
        // cent, so it must show neither as change nor as a remainder.
        model->setEntryText(model->entries().first(), QStringLiteral("100,004"));
        EventLoop::runQueued();
        QVERIFY(!find("paidChange"));
        QCOMPARE(text("paidRemaining"), QStringLiteral("R$ 0.00"));
    }

    void entriesShowTheirCardAndCreditParts() {
        auto model = open(TablePaymentData::table(4, 7, 100));
        const auto credit = model->addEntry(TablePaymentRules::crediario());
        quiet();
        QCOMPARE(text("payEntryCustomerText").section(' ', 1),
                 QStringLiteral("Selecionar cliente crediário"));
        credit->crediarioCliente =
            CreditAccountCustomer{qint64(1), QStringLiteral("Ana Souza"), {}, {}};
        model->setEntryText(credit, QStringLiteral("40,00"));
        model->setEntryNote(credit, QStringLiteral("Paga dia 10"));
        const auto card = model->addEntry(TablePaymentRules::credito());
        // Waiting in the terminal's queue disables the queue button alone; the direct charge stays
        // enabled, as checked below.
        card->inQueue = true;
        model->addEntry(TablePaymentRules::dinheiro());
        EventLoop::runQueued();
        QCOMPARE(text("payEntryCustomerText").section(' ', 1), QStringLiteral("Ana Souza"));
        auto* queue = find<QToolButton>("payEntryQueue");
        QVERIFY(!queue->isEnabled());
        QCOMPARE(queue->toolTip(), QStringLiteral("Já está na fila da maquininha"));
        QVERIFY(find<QPushButton>("payEntryCharge")->isEnabled());
        shoot(QStringLiteral("table_payment_sheet_entries"));
    }

    void aWaiterSavesForTheCashierOnly() {
        w().cashier = false;
        // A saved note does exist for order 7, so the missing banner is due to the role and not to
        // missing data.
        w().pos->waiterNotes["7"] = Json{{"id", 1}, {"status", "saved"}, {"employee_name", "Rui"}};
        auto model = open(TablePaymentData::table(4, 7, 100));
        model->addEntry(TablePaymentRules::pix());
        EventLoop::runQueued();
        QVERIFY(!find("savePartial"));
        QVERIFY(!find("finalizeTable"));
        QVERIFY(!find("waiterBanner"));
        QVERIFY(find<QPushButton>("waiterSave")->isEnabled());
    }

    void theCashierSeesTheWaitersPayment() {
        w().pos->waiterNotes["7"] =
            Json{{"id", 1},
                 {"status", "saved"},
                 {"employee_name", "Rui"},
                 {"total_amount", 100},
                 {"split", Json::array({{{"method", "pix"}, {"amount", 70.0}},
                                        {{"method", "vale"}, {"amount", 30.0}}})}};
        // The two parts of the split, 70 by pix and 30 by vale, arrive as entries during open().
        // The banner quotes the note's 100, not the bill's 237.80.
        auto model = open(busyTable(), 720);
        QCOMPARE(model->entries().size(), 2);
        QCOMPARE(text("waiterBannerText"),
                 QStringLiteral("Garçom Rui salvou pagamento (R$ 100.00) - já preenchido abaixo. "
                                "Confira antes de finalizar."));
        QVERIFY(!find("waiterBannerUse"));
        shoot(QStringLiteral("table_payment_sheet_waiter_banner"));
        model->removeEntry(model->entries().last());
        model->removeEntry(model->entries().last());
        EventLoop::runQueued();
        QVERIFY(find("waiterBannerUse"));
    }

    void theNoteDialogEditsTheEntrysNote() {
        auto model = open(TablePaymentData::table(4, 7, 100));
        const auto entry = model->addEntry(TablePaymentRules::credito());
        EventLoop::runQueued();
        // The task lasts as long as the dialog is open, so it runs detached while the test works
        // the dialog's widgets.
        runDetached(sheet()->editEntryNote(entry), QStringLiteral("nota"));
        EventLoop::runQueued();
        QCOMPARE(text("entryNoteDialogTitle"), QStringLiteral("Observação — Crédito"));
        QVERIFY(!find("entryNoteRemove"));
        find<QPlainTextEdit>("entryNoteField")
            ->setPlainText(QStringLiteral("  final 4242, aut 77 "));
        shoot(QStringLiteral("table_payment_note_dialog"));
        find<QPushButton>("entryNoteSave")->click();
        EventLoop::runQueued();
        QCOMPARE(entry->note, std::optional<QString>("final 4242, aut 77"));
        runDetached(sheet()->editEntryNote(entry), QStringLiteral("nota"));
        EventLoop::runQueued();
        QVERIFY(find("entryNoteRemove"));
        // A note of blanks alone ends up as no note at all, not as an empty string.
        find<QPlainTextEdit>("entryNoteField")->setPlainText(QStringLiteral("   "));
        find<QPushButton>("entryNoteSave")->click();
        EventLoop::runQueued();
        QVERIFY(!entry->note);
    }

    // From "Finalizar" through the confirmation to the print of the closing with the fees the
    // bill charged, the way the floor opens the sheet.
    void aClosedTablePrintsWithTheFeesCharged() {
        TablePaymentWorld& world = w();
        const TableFee service =
            world.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10, true);
        // Neither default nor required, yet it is charged without a click on its switch: 100 plus
        // 8 gives the 108.00 checked below.
        const TableFee cover = world.addFee(QStringLiteral("Couvert"), TableFeeType::value, 8);
        RecordingTablePrinting printing;
        FakeCashRegisterGate gate;
        gate.open = true;
        // The leases are named locals so that they last for the whole test. They come before
        // tablePaymentSheetDeps(), which is handed no controllers.
        const Get::Lease posLease = Get::lend<PosController>(world.posController);
        const Get::Lease tablesLease = Get::lend<TableController>(world.tables);
        const Get::Lease gateLease = Get::lend<CashRegisterGate>(gate);
        world.printing = &printing;
        // The host is made here instead of in open(), since showTablePaymentSheet() brings its own
        // model, reached below through sheet()->model().
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 760));
        auto table = TablePaymentData::table(4, 7, 100);
        QStringList toasts;
        TablePaymentSheetHost sheetHost;
        sheetHost.showToast = [&toasts](const QString& message, bool) { toasts.append(message); };
        runDetached(showTablePaymentSheet(tablePaymentSheetDeps(), 7, *table, sheetHost),
                    QStringLiteral("pagamento"));
        EventLoop::runQueued();
        QVERIFY(sheet());
        find<QCheckBox>(qPrintable(QStringLiteral("feeSwitch_") + service.id))->click();
        EventLoop::runQueued();
        sheet()->model().addEntry(TablePaymentRules::dinheiro());
        EventLoop::runQueued();
        find<QPushButton>("finalizeTable")->click();
        // The dialog and the print follow asynchronous steps, so they are polled for instead of
        // expected after one run of the queue.
        QTRY_VERIFY(find("closeTableDialog"));
        QCOMPARE(text("closeTablePaid"), QStringLiteral("R$ 108.00"));
        find<QPushButton>("closeTableConfirm")->click();
        QTRY_COMPARE(printing.closings.size(), 1);
        QCOMPARE(printing.closings.first().orderId, qint64(7));
        QCOMPARE(printing.closings.first().fees, QList<TableFee>{cover});
        QVERIFY(printing.printed.isEmpty());
        QCOMPARE(toasts, QStringList{QStringLiteral("Pagamento recebido!")});
        QCOMPARE(world.pos->closeTableBodies.size(), 1);
    }
};

}  // namespace TablePaymentSheetTest

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below for the
// program to link.
QTEST_MAIN(TablePaymentSheetTest::TestTablePaymentSheet)
#include "tst_table_payment_sheet.moc"
