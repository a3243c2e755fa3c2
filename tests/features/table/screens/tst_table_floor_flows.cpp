/*
 * Drives the floor's summary sheet and the dialogs behind it as a user would, and checks the
 * resulting table state, notices, printed records and supervisor prompts. A case builds one Floor,
 * loads tables with open, places orders with order, then opens the summary or a tile and presses
 * buttons found by object name. Presses settle the client and the queued events before the next
 * look, so the checks read a floor at rest. The sheet flows run detached and stay suspended while
 * their sheet is open, which is why cleanup closes the sheets before it destroys the floor. The
 * data-driven cases pair an access right, a table state or a back-end answer with the outcome
 * expected for it.
 */
#include <QtTest>

#include <QCheckBox>
#include <QToolButton>

#include "features/table/screens/table_floor_actions.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/widgets/table_item_widget.h"
#include "floor_screen_fixture.h"
#include "helper/runtime/detached_task.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "util/clock.h"

namespace TableFloorFlowsTest {

using namespace FloorScreenFixture;

namespace {

// The fixed start time of the cases, set by init before a Floor exists, so that elapsed times come
// out the same on every run.
const QDateTime now(QDate(2024, 5, 10), QTime(20, 0));

// Visibility is asked relative to root, so a child hidden inside the sheet is left out even though
// findChildren returns it, whether or not root itself is on screen. The root must not be null.
template <class T>
QList<T*> shown(QWidget* root, const char* name) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(QLatin1String(name)))
        if (w->isVisibleTo(root)) out.append(w);
    return out;
}

QList<QToolButton*> removeButtons(QWidget* root) {
    return shown<QToolButton>(root, "summaryRemoveLine");
}

// Returns the visible label texts in the order findChildren gives them, so a comparison checks
// count, order and wording at once. A null root gives an empty list, which then fails against the
// expected texts instead of crashing.
QStringList texts(QWidget* root, const char* name) {
    QStringList out;
    if (!root) return out;
    for (QLabel* label : root->findChildren<QLabel*>(QLatin1String(name)))
        if (label->isVisibleTo(root)) out.append(label->text());
    return out;
}

}  // namespace

// What the summary shows and what its actions do, through the real navigator, with the access
// rule of each sensitive action and the back end's refusals.
class TestTableFloorFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<Floor> _f;

    // Call it once per case. A second call would build the new Floor while the old one still
    // lives, and the old destructor would then run Get::reset on the container the new one has
    // just filled.
    Floor& floor(const QString& userType = QStringLiteral("vendor"),
                 const QString& modules = QString()) {
        _f = std::make_unique<Floor>(userType, modules);
        return *_f;
    }
    // Reuses the screen if the case has already shown one, otherwise shows it first. Returns null
    // when the floor does not settle or when the view on top is not a summary, so callers check
    // the result or use it as proof that the sheet opened.
    TableSummarySheet* openSummary(Floor& f, qint64 tableId) {
        TablesScreen& screen = f.screen ? *f.screen : f.show();
        // Detached because the flow ends only when its sheet closes; awaiting it here would block
        // the case before it could press anything. The table is looked up at this moment, so
        // changes to it must be made before the call.
        runDetached(TableSummarySheet::open(tablesScreenDeps(), f.tables().getTable(tableId),
                                            QPointer<QWidget>(&screen)),
                    QStringLiteral("teste"));
        if (!f.settle()) return nullptr;
        return qobject_cast<TableSummarySheet*>(f.topView());
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application and outlives each Floor, so it is cleared once
    // after the last case.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() { Clock::set(now); }
    // The order matters: closeAll ends the flows still waiting on a sheet while the controllers
    // and fakes they use exist, then the floor goes, and the clock is released last.
    void cleanup() {
        if (_f) QVERIFY(_f->closeAll());
        _f.reset();
        Clock::reset();
    }

    void theSummaryShowsLinesTotalsAndFees() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(4));
        // Gives quantities 1, 2 and 3 at prices 20, 21 and 22 on table 2, known to the back end as
        // order 900.
        f.order(2, 3, 900);
        auto order = f.tables().getTable(2)->currentOrder;
        // These edits go straight into the shared order, so the totals have to be recalculated by
        // hand afterwards. The second line gets 18 against a price of 21, the one difference that
        // produces a struck price.
        order->items[1]->discountedPrice = 18;
        order->items[2]->removed = true;
        order->items[0]->addOnNames = {QStringLiteral("Borda recheada")};
        order->items[0]->note = QStringLiteral("sem cebola");
        TableController::recalculateOrderTotals(*order);
        // Written after the recalculation so that zero is what stands; the expected total rows
        // below have no discount among them.
        order->discount = 0;
        // One fee of each type, since they are labelled differently: the percentage is shown as
        // \"Serviço (10%)\", the fixed value under its bare name.
        QVERIFY(awaitTask(ended(
            f.tables().addTableFee(QStringLiteral("Serviço"), false, TableFeeType::percent, 10))));
        QVERIFY(awaitTask(ended(
            f.tables().addTableFee(QStringLiteral("Couvert"), false, TableFeeType::value, 5))));
        // 125 minutes in milliseconds, which the sheet must show as 2h 5min. The clock moves after
        // the order is placed and before the sheet opens, so the sheet finds that much time
        // already elapsed.
        Clock::advance(125 * 60'000);
        TableSummarySheet* sheet = openSummary(f, 2);
        QVERIFY(sheet);
        QCOMPARE(texts(sheet, "summaryTitle"), QStringList{"Mesa 2"});
        QCOMPARE(texts(sheet, "summaryElapsed"), QStringList{"2h 5min"});
        // The heading adds up quantities, 1 + 2 + 3 = 6, while the product count below it counts
        // lines and gives 3. The line marked as removed is part of both.
        QCOMPARE(texts(sheet, "summaryItemsHeading"), QStringList{"Itens do pedido (6)"});
        QCOMPARE(texts(sheet, "summaryProductCount"), QStringList{"3 produtos"});
        QCOMPARE(texts(sheet, "summaryLineName"),
                 (QStringList{"Pizza Calabresa", "Refrigerante 1", "Refrigerante 2"}));
        // The struck price shows only where the discounted price differs.
        QCOMPARE(texts(sheet, "summaryLinePrice").size(), 1);
        QCOMPARE(texts(sheet, "summaryLineNote"), QStringList{"\"sem cebola\""});
        QCOMPARE(removeButtons(sheet).size(), 3);
        const QStringList labels = texts(sheet, "summaryTotalLabel");
        QCOMPARE(labels, (QStringList{"Subtotal", "Serviço (10%)", "Couvert", "Total"}));
        QCOMPARE(texts(sheet, "summaryNote"), QStringList{"Nenhuma observação"});
        // The full set for an occupied table, two buttons to a row. Both the grouping into rows
        // and the order within a row are compared.
        QCOMPARE(sheet->actionRows(), (QList<QStringList>{{"Adicionar itens", "Pedir conta"},
                                                          {"Transferir pedido", "Agrupar"},
                                                          {"Reimprimir", "Excluir pedido"}}));
        QVERIFY(Screenshot::saveLightAndDark(f.host(), QStringLiteral("tables_summary"),
                                             TestTheme::switchRegistered));
    }

    // An expected row of buttons is written as one string with a bar between the captions, so
    // \"Limpar Mesa\" alone stands for a row with a single button.
    void theActionsFollowTheStateAtOpening_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("awaiting payment")
            << "awaiting"
            << QStringList{"Reabrir Mesa|Finalizar pagamento", "Reimprimir|Excluir pedido"};
        QTest::newRow("cancelled")
            << "cancelled" << QStringList{"Limpar Mesa", "Transferir pedido|Agrupar", "Reimprimir"};
        QTest::newRow("free leader")
            << "free leader" << QStringList{"Agrupar|Desagrupar", "Reimprimir"};
    }
    void theActionsFollowTheStateAtOpening() {
        QFETCH(QString, state);
        QFETCH(QStringList, rows);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(4));
        if (state == QLatin1String("free leader")) {
            QVERIFY(awaitTask(ended(f.tables().groupTables(1, {2}))));
            // The status is written straight into the controller's table to get a leader that is
            // free yet still has a member. It must happen before openSummary, because the sheet's
            // actions follow the state at opening.
            f.tables().getTable(1)->status = TableStatus::free;
        } else {
            f.order(1, 1, 77);
            if (state == QLatin1String("awaiting"))
                QVERIFY(awaitTask(ended(f.tables().requestPayment(1))));
            else
                QVERIFY(awaitTask(f.tables().cancelTableOrder(1)));
        }
        TableSummarySheet* sheet = openSummary(f, 1);
        QVERIFY(sheet);
        // This local hides the shown template for the rest of the function. The call to
        // removeButtons below is unaffected, as that helper finds the template in its own scope.
        QStringList shown;
        for (const QStringList& row : sheet->actionRows()) shown.append(row.join(QLatin1Char('|')));
        QCOMPARE(shown, rows);
        // Once the bill is requested the lines can no longer be taken off one by one, so no remove
        // button may be visible.
        if (state == QLatin1String("awaiting")) QVERIFY(removeButtons(sheet).isEmpty());
    }

    // Asking for the bill changes what the summary may offer. The flow therefore puts up a new
    // sheet instead of altering the open one, and the case checks both that the widget is a
    // different one and that its first row is that of a table awaiting payment.
    void requestPaymentPrintsTheBillAndReopensTheSummary() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(4));
        f.order(3, 2, 301);
        TableSummarySheet* sheet = openSummary(f, 3);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryRequestPayment")));
        QCOMPARE(f.tables().getTable(3)->status, TableStatus::awaitingPayment);
        QCOMPARE(f.printing.printed, QStringList{"bill 301 fees=0"});
        auto* again = qobject_cast<TableSummarySheet*>(f.topView());
        QVERIFY(again && again != sheet);
        QCOMPARE(again->actionRows().first(), (QStringList{"Reabrir Mesa", "Finalizar pagamento"}));
    }

    // Each sensitive action: the owner passes, an employee with the module passes, anyone else
    // needs a supervisor, and a refusal leaves everything as it was.
    void accessRulePerAction_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("supervisorAgrees");
        QTest::addColumn<QString>("askedKey");
        QTest::addColumn<bool>("goesOn");
        // Each entry holds the action, the module that lets an employee do it alone, and the key
        // the supervisor is asked with. Module and key are separate names: transfer and group
        // share one module but ask with different keys.
        const QList<std::tuple<const char*, const char*, const char*>> actions = {
            {"transfer", "table_transfer_group", "transfer_order"},
            {"group", "table_transfer_group", "group_tables"},
            {"delete", "table_delete", "cancel_items"},
            {"reopen", "table_reopen", "reopen_table"},
        };
        // Four rows per action, sixteen in all. The module list is JSON text, for example
        // [\"table_delete\"], and an empty string makes the Floor store no list at all. The
        // cashier module grants none of these actions, so those two rows must reach the
        // supervisor.
        for (const auto& [action, module, key] : actions) {
            const QString a = QString::fromLatin1(action);
            QTest::newRow(qPrintable(a + QStringLiteral(": owner"))) << a << "vendor"
                                                                     << "" << false << "" << true;
            QTest::newRow(qPrintable(a + QStringLiteral(": employee with the module")))
                << a << "vendor_employee" << QStringLiteral("[\"%1\"]").arg(module) << false << ""
                << true;
            QTest::newRow(qPrintable(a + QStringLiteral(": supervisor agrees")))
                << a << "vendor_employee"
                << "[\"cashier\"]" << true << key << true;
            QTest::newRow(qPrintable(a + QStringLiteral(": supervisor refuses")))
                << a << "vendor_employee"
                << "[\"cashier\"]" << false << key << false;
        }
    }
    void accessRulePerAction() {
        QFETCH(QString, action);
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(bool, supervisorAgrees);
        QFETCH(QString, askedKey);
        QFETCH(bool, goesOn);
        Floor& f = floor(userType, modules);
        QVERIFY(f.ready());
        // Left unset, the supervisor's answer is an empty optional, which the flow takes as a
        // refusal. That is how the refusing row works without any setup.
        if (supervisorAgrees) f.supervisor.answer = supervisorAccount();
        QVERIFY(f.open(4));
        f.order(1, 1, 55);
        // The reopen button is offered only on a table awaiting payment, so this action needs the
        // bill requested first.
        if (action == QLatin1String("reopen"))
            QVERIFY(awaitTask(ended(f.tables().requestPayment(1))));
        TableSummarySheet* sheet = openSummary(f, 1);
        QVERIFY(sheet);
        const char* button = action == QLatin1String("transfer") ? "summaryTransfer"
                             : action == QLatin1String("group")  ? "summaryGroup"
                             : action == QLatin1String("delete") ? "summaryDelete"
                                                                 : "summaryReopen";
        f.press(sheet->findChild<QPushButton*>(QLatin1String(button)));
        // Compares the whole list, so an empty key also proves that nobody was asked, and a named
        // key that the prompt came up exactly once.
        QCOMPARE(f.supervisor.asked, askedKey.isEmpty() ? QStringList() : QStringList{askedKey});
        const QString next = action == QLatin1String("transfer") ? "transferDestinationSheet"
                             : action == QLatin1String("group")  ? "groupTablesSheet"
                             : action == QLatin1String("delete") ? "deleteOrderDialog"
                                                                 : "reopenDialog";
        // On success the action's own next step lies on top, not yet carried out. On refusal the
        // summary is still there, and the check after this one requires that no notice appears in
        // either case.
        QCOMPARE(f.topName(), goesOn ? next : QStringLiteral("tableSummarySheet"));
        QVERIFY(f.toasts().isEmpty());
    }

    // The same action reached from a free table's menu must ask with the same key as the summary's
    // button. No answer is scripted, so the supervisor refuses and the menu has to remain on top.
    void theGroupEntryOfTheMenuAsksASupervisorAndStaysOpen() {
        Floor& f = floor(QStringLiteral("vendor_employee"), QStringLiteral("[\"cashier\"]"));
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        TablesScreen& screen = f.show();
        f.press(screen.tileFor(1));
        f.press(f.inTop("menuGroup"));
        QCOMPARE(f.supervisor.asked, QStringList{"group_tables"});
        QCOMPARE(f.topName(), QStringLiteral("freeTableMenu"));
    }

    void deletingAnOrder_data() {
        QTest::addColumn<int>("serverStatus");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("the back end cancels") << 200 << true;
        QTest::newRow("the back end refuses") << 422 << false;
    }
    void deletingAnOrder() {
        QFETCH(int, serverStatus);
        QFETCH(bool, cancelled);
        Floor& f = floor();
        QVERIFY(f.ready());
        // Takes the place of the success answer the Floor scripted for this address in its
        // constructor. It must be in place before the confirmation sends the request.
        f.wiring->backend().respond("POST", AppConstants::cancelTableUri,
                                    ScriptedResponse::json(serverStatus, {{"message", "x"}}));
        QVERIFY(f.open(4));
        f.order(2, 2, 620);
        TableSummarySheet* sheet = openSummary(f, 2);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryDelete")));
        QCOMPARE(f.topName(), QStringLiteral("deleteOrderDialog"));
        f.press(f.inTop("floorDialogConfirm"));
        // press discards the result of its own settle, so this second call is what fails the case
        // if the client does not go quiet.
        QVERIFY(f.settle());
        // A refusal by the back end must undo nothing but the attempt: the table is occupied,
        // nothing is printed, and one notice says the order stays. The order object remains on the
        // table in both rows, also when the status becomes cancelled.
        const auto table = f.tables().getTable(2);
        QCOMPARE(table->status, cancelled ? TableStatus::cancelled : TableStatus::occupied);
        QVERIFY(table->currentOrder);
        if (cancelled) {
            QCOMPARE(f.toasts(), QStringList{"Pedido excluído"});
            QCOMPARE(f.printing.printed, QStringList{"cancelled 620"});
        } else {
            QCOMPARE(f.toasts().size(), 1);
            QVERIFY(f.toasts().first().contains(QStringLiteral("continua na mesa")));
            QVERIFY(f.printing.printed.isEmpty());
        }
    }

    // The first walk-in order is held as a table with id -1. Unlike a numbered table, which
    // becomes free, clearing it removes the entry, so the lookup gives null. The notice calls it
    // table 0, which is not its id.
    void clearingACancelledWalkInRemovesIt() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(2));
        awaitTask(f.tables().criarPedidoAvulso(QString()));
        QVERIFY(awaitTask(f.tables().cancelTableOrder(-1)));
        TableSummarySheet* sheet = openSummary(f, -1);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryClearTable")));
        QVERIFY(!f.tables().getTable(-1));
        QCOMPARE(f.toasts(), QStringList{"Mesa 0 liberada"});
    }

    void removingALinePrintsItsCancellation() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        f.order(1, 2, 700);
        TableSummarySheet* sheet = openSummary(f, 1);
        const auto lineButtons = removeButtons(sheet);
        // Index 1 is the second line, Refrigerante 1, two at 21. With it gone only the pizza is
        // left, one at 20, hence the subtotal of 20 further down.
        f.press(lineButtons.at(1));
        QCOMPARE(f.topName(), QStringLiteral("removeItemDialog"));
        f.press(f.inTop("floorDialogConfirm"));
        QVERIFY(f.settle());
        const auto order = f.tables().getTable(1)->currentOrder;
        // A removed line is flagged and keeps its place in the list, so index 1 is still valid
        // here. As another line is left, the table stays occupied.
        QVERIFY(order->items[1]->removed);
        QCOMPARE(order->subtotal, 20.0);
        QCOMPARE(f.tables().getTable(1)->status, TableStatus::occupied);
        QCOMPARE(f.printing.printed, QStringList{"item 700 Refrigerante 1"});
        QVERIFY(f.toasts().isEmpty());
    }

    // The move through its three steps; a destination taken meanwhile and a move the back end
    // refuses both end in a red notice, and the refused move is taken back.
    void transferringOrderLines_data() {
        QTest::addColumn<int>("serverStatus");
        QTest::addColumn<bool>("takenMeanwhile");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<qint64>("linesOnSource");
        QTest::newRow("moved") << 200 << false << "Pedido transferido" << qint64(1);
        // The back end would accept this move, so the refusal can only come from the floor's own
        // check of the destination. Both failing rows expect the two lines still on the source.
        QTest::newRow("destination taken")
            << 200 << true << "A mesa de destino não está mais livre" << qint64(2);
        QTest::newRow("refused by the back end")
            << 422 << false
            << "A transferência não chegou ao servidor — o pedido voltou para a mesa 1."
            << qint64(2);
    }
    // Table 1 is the source and table 2 is occupied, which leaves 3 and 4 as the two destinations;
    // the first of them is table 3. One of the two lines is unticked, so a completed move leaves
    // one line behind.
    void transferringOrderLines() {
        QFETCH(int, serverStatus);
        QFETCH(bool, takenMeanwhile);
        QFETCH(QString, toast);
        QFETCH(qint64, linesOnSource);
        Floor& f = floor();
        QVERIFY(f.ready());
        f.wiring->backend().respond(
            "POST", AppConstants::transferTableUri,
            ScriptedResponse::json(serverStatus, {{"message", "x"}, {"resulting_order_id", 901}}));
        QVERIFY(f.open(4));
        f.order(1, 2, 900);
        f.order(2, 1);
        TableSummarySheet* sheet = openSummary(f, 1);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryTransfer")));
        QCOMPARE(f.topName(), QStringLiteral("transferDestinationSheet"));
        const auto destinations =
            f.topView()->findChildren<QPushButton*>(QStringLiteral("transferDestination"));
        QCOMPARE(destinations.size(), 2);
        QVERIFY(Screenshot::saveLightAndDark(
            f.host(), QStringLiteral("tables_transfer_destination"), TestTheme::switchRegistered));
        f.press(destinations.first());
        QCOMPARE(f.topName(), QStringLiteral("transferLinesSheet"));
        const auto boxes = f.topView()->findChildren<QCheckBox*>(QStringLiteral("transferLine"));
        QCOMPARE(boxes.size(), 2);
        // The lines start ticked, so clearing the first gives 1 of 2. The pizza stays on table 1
        // and Refrigerante 1 is the line to move.
        boxes.first()->setChecked(false);
        QCOMPARE(f.inTop<QLabel>("transferNextCaption")->text(), QStringLiteral("Próximo (1/2)"));
        QVERIFY(Screenshot::saveLightAndDark(f.host(), QStringLiteral("tables_transfer_lines"),
                                             TestTheme::switchRegistered));
        f.press(f.inTop("transferNext"));
        QCOMPARE(f.topName(), QStringLiteral("confirmTransferDialog"));
        QCOMPARE(f.inTop<QLabel>("floorDialogMessage")->text(),
                 QStringLiteral("1 itens selecionados para transferir.\n\nMesa 1 → Mesa 3"));
        // Fills table 3 while the confirmation is open, after it was offered as free. The flow has
        // to look at the destination again on confirming, not rely on what the list showed.
        if (takenMeanwhile) f.order(3, 1);
        f.press(f.inTop("floorDialogConfirm"));
        QVERIFY(f.settle());
        QCOMPARE(f.toasts(), QStringList{toast});
        QCOMPARE(f.tables().getTable(1)->currentOrder->items.size(), linesOnSource);
        // A refused move must also leave the destination free. The row with the taken destination
        // scripts 200 and is skipped here, because its table 3 rightly holds an order of its own.
        if (serverStatus != 200) QCOMPARE(f.tables().getTable(3)->status, TableStatus::free);
    }

    void noFreeTableOnlySaysSo() {
        Floor& f = floor();
        QVERIFY(f.ready());
        // Just two tables, both given orders, so there is no destination and the flow must stop at
        // a notice without opening an empty list.
        QVERIFY(f.open(2));
        f.order(1);
        f.order(2);
        TableSummarySheet* sheet = openSummary(f, 1);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryTransfer")));
        QCOMPARE(f.toasts(), QStringList{"Nenhuma mesa livre para transferir"});
        QVERIFY(f.topName() != QLatin1String("transferDestinationSheet"));
    }

    void groupingAndUngrouping() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(6));
        f.order(1, 1, 10);
        f.order(2, 1);
        // Puts table 5 into awaiting payment without an order, to show that it is left out of the
        // candidates, whereas table 2 is offered although it has an order.
        QVERIFY(awaitTask(ended(f.tables().requestPayment(5))));
        TableSummarySheet* sheet = openSummary(f, 1);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryGroup")));
        QCOMPARE(f.topName(), QStringLiteral("groupTablesSheet"));
        QPushButton* confirm = f.inTop<QPushButton>("groupConfirm");
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(f.inTop<QLabel>("groupConfirmCaption")->text(),
                 QStringLiteral("Selecione as mesas"));
        // Looks the buttons up anew on each call, because a press lets the sheet's pending updates
        // run and pointers kept from before might no longer match it.
        auto candidates = [&f] {
            QList<QPushButton*> shown;
            for (QPushButton* c :
                 f.topView()->findChildren<QPushButton*>(QStringLiteral("groupCandidate")))
                if (!c->isHidden()) shown.append(c);
            return shown;
        };
        QStringList numbers;
        for (QPushButton* c : candidates()) numbers.append(c->accessibleName());
        // Table 5 awaits payment and is not offered.
        QCOMPARE(numbers, (QStringList{"2", "3", "4", "6"}));
        // Positions 0 and 2 in the list 2, 3, 4, 6 are tables 2 and 4. The caption counts just
        // these two, while the notice after confirming says 3 because it includes the leader,
        // table 1.
        f.press(candidates().at(0));
        f.press(candidates().at(2));
        QCOMPARE(f.inTop<QLabel>("groupConfirmCaption")->text(), QStringLiteral("Agrupar 2 mesas"));
        QVERIFY(Screenshot::saveLightAndDark(f.host(), QStringLiteral("tables_grouping"),
                                             TestTheme::switchRegistered));
        f.press(f.inTop("groupConfirm"));
        QVERIFY(f.settle());
        QCOMPARE(f.toasts(), QStringList{"Mesas agrupadas (3 mesas)"});
        QCOMPARE(f.tables().getTable(1)->groupedTableIds, (QList<qint64>{2, 4}));

        // From a member's sheet the ungrouping opens with that member ticked.
        TablesScreen& screen = *f.screen;
        screen.refresh();
        f.press(screen.tileFor(4));
        QCOMPARE(f.topName(), QStringLiteral("groupMemberSheet"));
        f.press(f.inTop("memberUngroup"));
        QCOMPARE(f.topName(), QStringLiteral("ungroupTablesSheet"));
        QCOMPARE(f.inTop<QLabel>("ungroupConfirmCaption")->text(),
                 QStringLiteral("Desagrupar 1 mesas"));
        QVERIFY(Screenshot::saveLightAndDark(f.host(), QStringLiteral("tables_ungrouping"),
                                             TestTheme::switchRegistered));
        f.press(f.inTop("ungroupConfirm"));
        QVERIFY(f.settle());
        // Takes the last notice because the list grows over the whole case and still holds the one
        // from the grouping. Afterwards table 2 remains in the group and only table 4 is free.
        QCOMPARE(f.toasts().last(), QStringLiteral("Mesa desagrupada"));
        QCOMPARE(f.tables().getTable(1)->groupedTableIds, QList<qint64>{2});
        QCOMPARE(f.tables().getTable(4)->status, TableStatus::free);
    }

    void reopeningAskesFirst() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        f.order(2, 1, 40);
        QVERIFY(awaitTask(ended(f.tables().requestPayment(2))));
        TableSummarySheet* sheet = openSummary(f, 2);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryReopen")));
        QCOMPARE(f.topName(), QStringLiteral("reopenDialog"));
        QCOMPARE(texts(f.topView(), "floorDialogTitle"), QStringList{"Reabrir Mesa 2"});
        QVERIFY(Screenshot::saveLightAndDark(f.host(), QStringLiteral("tables_reopen"),
                                             TestTheme::switchRegistered));
        // Cancelling closes the dialog alone. The summary beneath it is the same widget, so the
        // pointer in sheet can be used again for the second attempt.
        f.press(f.inTop("floorDialogCancel"));
        QCOMPARE(f.topName(), QStringLiteral("tableSummarySheet"));
        QCOMPARE(f.tables().getTable(2)->status, TableStatus::awaitingPayment);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryReopen")));
        f.press(f.inTop("floorDialogConfirm"));
        QVERIFY(f.settle());
        QCOMPARE(f.tables().getTable(2)->status, TableStatus::occupied);
        QCOMPARE(f.tables().getTable(2)->currentOrder->status, QStringLiteral("pending"));
        QCOMPARE(f.toasts(), QStringList{"Mesa 2 reaberta"});
    }

    // An order whose sync failed is not closed; one the back end never had is freed at once.
    void completingThePayment_data() {
        QTest::addColumn<bool>("withOrderId");
        QTest::addColumn<bool>("syncFailed");
        QTest::addColumn<bool>("sheetOpened");
        QTest::addColumn<bool>("freed");
        QTest::newRow("order on the back end") << true << false << true << false;
        // With neither an id nor a failed sync there is nothing to pay on the back end, so the
        // table is freed without a payment sheet. A failed sync also lacks the id, and is told
        // apart only by its mark.
        QTest::newRow("no back-end order") << false << false << false << true;
        QTest::newRow("sync failed") << false << true << false << false;
    }
    void completingThePayment() {
        QFETCH(bool, withOrderId);
        QFETCH(bool, syncFailed);
        QFETCH(bool, sheetOpened);
        QFETCH(bool, freed);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        f.order(1, 1, withOrderId ? std::optional<qint64>(44) : std::nullopt);
        if (syncFailed) f.tables().markOrderSyncFailed(1);
        QVERIFY(awaitTask(ended(f.tables().requestPayment(1))));
        TablesScreenDeps deps = tablesScreenDeps();
        QList<qint64> opened;
        // Stands in for the payment sheet: it notes the order id and ends at once without paying,
        // so in the first row the table must still await payment. It writes to a local by
        // reference, which holds because awaitTask runs the flow to its end before the case goes
        // on.
        deps.openPaymentSheet = [&opened](qint64 orderId,
                                          std::shared_ptr<RestaurantTableModel>) -> QCoro::Task<> {
            opened.append(orderId);
            co_return;
        };
        TablesScreen& screen = f.show();
        // Calls the action directly with a null second widget pointer, so this path must also work
        // when no summary is open.
        QVERIFY(awaitTask(ended(TableFloorActions::completePayment(
            deps, QPointer<QWidget>(&screen), QPointer<QWidget>(), f.tables().getTable(1)))));
        QCOMPARE(opened.size(), sheetOpened ? 1 : 0);
        QCOMPARE(f.tables().getTable(1)->status,
                 freed ? TableStatus::free : TableStatus::awaitingPayment);
        QCOMPARE(f.toasts().size(), syncFailed ? 1 : 0);
    }

    // The target travels as an int and is cast back in the case. Each part of the reprint has its
    // own right: a module for the bill does not cover the tickets, and choosing both without
    // either module asks twice, bill first, yet ends in a single print call.
    void reprintAsksWhereAndChecksEachPart_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("printed");
        QTest::newRow("bill, module granted")
            << int(ReprintTarget::conferencia) << "[\"table_reprint_conferencia\"]" << QStringList()
            << "reprint 70 onlyPrinter=1 skipPrinter=0 fees=0";
        QTest::newRow("tickets, supervisor asked")
            << int(ReprintTarget::comanda) << "[\"table_reprint_conferencia\"]"
            << QStringList{"reprint_comanda"} << "reprint 70 onlyPrinter=0 skipPrinter=1 fees=0";
        QTest::newRow("both, the bill first")
            << int(ReprintTarget::both) << "[\"cashier\"]"
            << QStringList{"reprint_conferencia", "reprint_comanda"}
            << "reprint 70 onlyPrinter=0 skipPrinter=0 fees=0";
    }
    void reprintAsksWhereAndChecksEachPart() {
        QFETCH(int, target);
        QFETCH(QString, modules);
        QFETCH(QStringList, asked);
        QFETCH(QString, printed);
        Floor& f = floor(QStringLiteral("vendor_employee"), modules);
        QVERIFY(f.ready());
        f.supervisor.answer = supervisorAccount();
        f.reprint.answer = ReprintTarget(target);
        QVERIFY(f.open(2));
        f.order(1, 1, 70);
        TableSummarySheet* sheet = openSummary(f, 1);
        f.press(sheet->findChild<QPushButton*>(QStringLiteral("summaryReprint")));
        QVERIFY(f.settle());
        // The order of the keys is compared too, so the bill's question must come before the
        // tickets'.
        QCOMPARE(f.supervisor.asked, asked);
        QCOMPARE(f.printing.printed, QStringList{printed});
    }
};

}  // namespace TableFloorFlowsTest

// The test class is declared in this source file, so the moc output included below is needed to
// supply its meta-object, through which QtTest finds the slots to run.
QTEST_MAIN(TableFloorFlowsTest::TestTableFloorFlows)
#include "tst_table_floor_flows.moc"
