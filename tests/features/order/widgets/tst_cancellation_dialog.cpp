/*
 * Drives the cancellation of an order from permission to printed ticket, through the program's own
 * navigator and controllers against a scripted back end. Each test calls wire() first, which
 * registers the features, lends doubles for the supervisor prompt and the printing, and scripts
 * default answers. It then starts the dialog as a task, clicks in it while the task waits, and
 * checks requests, messages and tickets. Orders that came from iFood and have an id get a dialog
 * with iFood's own reasons and cancel call; the others use the restaurant's reasons and the
 * ordinary status change.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/helpers/authorization_prompt.h"
#include "features/auth/auth_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_routes.h"
#include "features/order/widgets/cancellation_dialogue_widget.h"
#include "features/order/widgets/cancellation_reason_row_widget.h"
#include "features/order/widgets/cancellation_reasons_dialog.h"
#include "features/order/widgets/ifood_cancellation_dialogue.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace CancellationDialogTest {

namespace {

const QString cancellationReasonsPath =
    QStringLiteral("/api/v1/customer/order/cancellation-reasons");
const QString updateStatusPath = QStringLiteral("/api/v1/vendor/update-order-status");
const QString currentOrdersPath = QStringLiteral("/api/v1/vendor/current-orders");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");
const QString orderDetailsPath = QStringLiteral("/api/v1/vendor/order-details");
// The order id is part of both iFood paths, so tests that expect iFood's reasons must open order
// 1005.
const QString ifoodReasonsPath = QStringLiteral("/api/v1/vendor/ifood/1005/cancellation-reasons");
const QString ifoodCancelPath = QStringLiteral("/api/v1/vendor/ifood/1005/cancel");

const QString noReasonWarning = QStringLiteral("Você não selecionou nenhum motivo");

class ScriptedSupervisor final : public AuthorizationPrompt {
public:
    // Finishes without waiting: it notes which action was asked for and returns the prepared
    // answer. An empty answer, the default, stands for a supervisor who refuses.
    QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) override {
        asked.append(actionKey);
        std::optional<VerifiedAccount> result = answer;
        co_return result;
    }
    std::optional<VerifiedAccount> answer;
    QStringList asked;
};

// Records the cancellation tickets; can be told to fail.
class RecordingCancellationPrinting final : public OrderPrinting {
public:
    bool comandaRetirada() const override { return false; }
    bool comandaDelivery() const override { return false; }
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& /*lines*/) override {
        return allowed;
    }
    // Throws before recording, so a failed print leaves printed empty. A success is noted as id,
    // number of lines and kind: order 1001 with one line, cancelled, gives "1001:1:cancelado". An
    // order without an id would show -1.
    QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> lines,
                                 OrderPrintOptions options) override {
        if (fails) throw std::runtime_error("impressora desligada");
        printed.append(QStringLiteral("%1:%2:%3")
                           .arg(order.id.value_or(-1))
                           .arg(lines.size())
                           .arg(options.isCancelled ? "cancelado" : "normal"));
        co_return true;
    }
    bool allowed = true;
    bool fails = false;
    QStringList printed;
};

// The second reason is long on purpose, so that its row has to cut the text.
Json restaurantReasons() {
    return {{"total_size", 3},
            {"limit", "30"},
            {"offset", "1"},
            {"reasons", Json::array({{{"id", 1},
                                      {"reason", "Restaurante fechando"},
                                      {"user_type", "restaurant"},
                                      {"status", 1}},
                                     {{"id", 2},
                                      {"reason",
                                       "Item em falta no estoque da cozinha, sem previsão "
                                       "de reposição hoje; o cliente foi avisado por "
                                       "telefone e concordou com o cancelamento do "
                                       "pedido inteiro, incluindo as bebidas e a "
                                       "sobremesa que já estavam separadas"},
                                      {"user_type", "restaurant"},
                                      {"status", 1}},
                                     {{"id", 3},
                                      {"reason", "Sem entregador disponível"},
                                      {"user_type", "restaurant"},
                                      {"status", 1}}})}};
}

// The third entry has a code but no description; its row is expected to show "-".
Json ifoodReasons() {
    return {{"data", Json::array({{{"code", "501"}, {"description", "Problemas de sistema"}},
                                  {{"code", "503"}, {"description", "Item indisponível"}},
                                  {{"code", "509"}}})}};
}

// The via argument fills created_via, the mark of where the order came from.
Json runningOrder(qint64 id, const char* via) {
    return {{"id", id},
            {"order_amount", 40.0},
            {"order_status", "confirmed"},
            {"order_type", "delivery"},
            {"created_via", via},
            {"payment_method", "cash_on_delivery"},
            {"created_at", "2024-05-10 19:02:00"},
            {"customer", {{"id", 3}, {"f_name", "Ana"}}},
            {"delivery_man", {{"id", 4}, {"f_name", "Rui"}}}};
}

// One line with quantity 2, so a ticket that reports 1 is counting lines and not units.
Json itemLine(qint64 orderId) {
    return {{"id", orderId * 10},
            {"food_id", 7},
            {"order_id", orderId},
            {"price", 20.0},
            {"quantity", 2},
            {"food_details", {{"id", 7}, {"name", "Pizza"}}},
            {"add_ons", Json::array()},
            {"variation", Json::array()}};
}

}  // namespace

// The cancellation of an order with a reason, driven through the real navigator against the
// double.
class TestCancellationDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // The cleanup() function takes these members down in a fixed order: host, then each lease
    // before the object it lends, then the wiring.
    std::unique_ptr<HostedNavigator> _hosted;
    NavigatorHostWidget* _host = nullptr;
    Navigator* _navigator = nullptr;
    std::unique_ptr<ScriptedSupervisor> _supervisor;
    std::unique_ptr<Get::Lease> _supervisorLease;
    std::unique_ptr<RecordingCancellationPrinting> _printing;
    std::unique_ptr<Get::Lease> _printingLease;

    BackendDouble& backend() { return _wiring->backend(); }
    OrderController& orders() { return Get::find<OrderController>(); }

    // Builds everything a test needs for one signed-in user. An empty modules string stores no
    // module list at all. The answers scripted at the end are defaults for the successful case; a
    // test that needs a failure or a delay scripts the same path again afterwards.
    void wire(const QString& userType, const QString& modules = QString()) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-caixa"), userType);
        if (!modules.isEmpty())
            _wiring->store().setString(AppConstants::employeeModulesKey, modules);
        // The theme controller has to be registered before the theme is applied, since applying it
        // looks the controller up.
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(Get::find<ThemeController>().theme());
        registerAuth();
        registerProfile();
        registerAccessControl();
        Get::createStartObjects();
        registerOrder();
        _supervisor = std::make_unique<ScriptedSupervisor>();
        // The lease refers to the object held by _supervisor, so the object must outlive it; the
        // same holds for the printing pair below.
        _supervisorLease =
            std::make_unique<Get::Lease>(Get::lend<AuthorizationPrompt>(*_supervisor));
        _printing = std::make_unique<RecordingCancellationPrinting>();
        _printingLease = std::make_unique<Get::Lease>(Get::lend<OrderPrinting>(*_printing));

        _hosted = std::make_unique<HostedNavigator>(QSize(900, 700));
        QVERIFY(_hosted->exposed());
        _host = &_hosted->host();
        _navigator = &_hosted->navigator();

        backend().respond("GET", cancellationReasonsPath,
                          ScriptedResponse::json(200, restaurantReasons()));
        backend().respond("GET", ifoodReasonsPath, ScriptedResponse::json(200, ifoodReasons()));
        // Three running orders of different origin: 1001 is the one most tests cancel, 1002 is
        // another order for contrast, and 1005 came from iFood.
        backend().respond(
            "GET", currentOrdersPath,
            ScriptedResponse::json(
                200, Json::array({runningOrder(1001, "catalog_online"),
                                  runningOrder(1002, "vendor_app"), runningOrder(1005, "ifood")})));
        backend().respond("GET", profilePath,
                          ScriptedResponse::json(200, {{"id", 1}, {"f_name", "Maria"}}));
        backend().respond("POST", updateStatusPath,
                          ScriptedResponse::json(200, {{"message", "Status atualizado"}}));
    }

    // Searches the host each time instead of keeping a pointer, because every opening builds a new
    // dialog. Null means that none is open, and the tests use that as the sign of closing.
    CancellationReasonsDialog* ownDialog() const {
        return _host ? _host->findChild<CancellationReasonsDialog*>() : nullptr;
    }
    IfoodCancellationDialogue* ifoodDialog() const {
        return _host ? _host->findChild<IfoodCancellationDialogue*>() : nullptr;
    }
    QStringList rowTexts(const QList<CancellationReasonRowWidget*>& rows) const {
        QStringList texts;
        for (auto* row : rows) texts << row->text();
        return texts;
    }
    // Returns a list and not a single text, so comparing it with one entry also proves that no
    // second row is marked.
    QStringList checkedRows(const QList<CancellationReasonRowWidget*>& rows) const {
        QStringList texts;
        for (auto* row : rows)
            if (row->isChecked()) texts << row->text();
        return texts;
    }
    // Gathers every error shown since wire(); nothing empties it between steps, so an earlier
    // warning is still in the list at the end of a test.
    QStringList errorSnackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            if (s.isError) out << s.message;
        return out;
    }
    // Started and not awaited: the task ends only when the dialog is closed, and the test has to
    // click in it meanwhile. An empty id stands for an order that has none.
    StartedTask<void> openFor(std::optional<qint64> id, std::optional<QString> via) {
        return startTask(CancellationDialogueWidget::open(orderScreenDeps(), id, via));
    }
    // Aims at the middle of the widget, so the click goes through normal mouse handling and not
    // straight to a slot.
    static void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    static void clickSubmit(const CancellationDialogParts& parts) { click(parts.submitButton); }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Runs after every test and every data row. The wiring settles first, while the views a
    // pending flow may still use exist. The host goes next, each lease is returned before its
    // double is deleted, and the registry is reset last.
    void cleanup() {
        if (_wiring) {
            QVERIFY(_wiring->settle());
        }
        _host = nullptr;
        _navigator = nullptr;
        _hosted.reset();
        _printingLease.reset();
        _printing.reset();
        _supervisorLease.reset();
        _supervisor.reset();
        _wiring.reset();
        Get::reset();
    }

    // Four cases: the owner and an employee holding order_delete pass without a prompt, while an
    // employee with only "order" depends on the supervisor's answer. The prompt is thus expected
    // only where the user's own rights fall short.
    void whoMayCancel_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("supervisorAgrees");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("supervisorAsked");
        QTest::newRow("owner") << "vendor"
                               << "" << false << true << false;
        QTest::newRow("employee with order_delete")
            << "vendor_employee"
            << R"(["order","order_delete"])" << false << true << false;
        QTest::newRow("employee without it, supervisor agrees")
            << "vendor_employee"
            << R"(["order"])" << true << true << true;
        QTest::newRow("employee without it, supervisor refuses")
            << "vendor_employee"
            << R"(["order"])" << false << false << true;
    }
    void whoMayCancel() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(bool, supervisorAgrees);
        QFETCH(bool, allowed);
        QFETCH(bool, supervisorAsked);
        wire(userType, modules);
        // When this is skipped the supervisor's answer stays empty, which is the refusal.
        if (supervisorAgrees) {
            VerifiedAccount account;
            account.type = QStringLiteral("vendor");
            account.id = 1;
            account.name = QStringLiteral("Dona Maria");
            _supervisor->answer = account;
        }
        QCOMPARE(awaitTask(CancellationDialogueWidget::canOpen(orderScreenDeps())), allowed);
        // The prompt is given the action key "cancel_items", although the module that spares an
        // employee the prompt is "order_delete".
        QCOMPARE(_supervisor->asked, supervisorAsked ? QStringList{"cancel_items"} : QStringList());
        // Asking opens no dialog of its own and fetches no reasons.
        QVERIFY(!ownDialog());
        QCOMPARE(backend().requestCount(cancellationReasonsPath), 0);
    }

    // The reasons are fetched once per opening, however often the controller repaints, and the
    // chosen reason outlives the dialog.
    void ownReasonsOncePerOpening() {
        wire(QStringLiteral("vendor"));
        // The task stays open until the dialog's cancel button is clicked further down.
        auto first = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog());
        QCOMPARE(ownDialog()->parts().head->text(),
                 QStringLiteral("Selecione o motivo do cancelamento"));
        QTRY_COMPARE(ownDialog()->rows().size(), 3);
        // Compares all three texts in the order the server sent them; the second must be the full
        // text, even though its row shows only part of it.
        QCOMPARE(
            rowTexts(ownDialog()->rows()),
            QStringList({"Restaurante fechando",
                         restaurantReasons()["reasons"][1]["reason"].get<std::string>().c_str(),
                         "Sem entregador disponível"}));
        QVERIFY(checkedRows(ownDialog()->rows()).isEmpty());
        // The long reason is cut at three lines.
        const QStringList lines = ownDialog()->rows()[1]->shownLines();
        QCOMPARE(lines.size(), 3);
        // U+2026 is the single ellipsis character, not three dots.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));

        click(ownDialog()->rows()[2]);
        QTRY_COMPARE(checkedRows(ownDialog()->rows()), QStringList{"Sem entregador disponível"});
        // Sets the reason in the controller five times, letting queued updates run after each.
        // Even steps choose "Restaurante fechando" and the last step is 4, so that is the reason
        // marked at the end, in place of the row clicked before.
        for (int i = 0; i < 5; ++i) {
            orders().setOrderCancelReason(i % 2 ? QStringLiteral("Sem entregador disponível")
                                                : QStringLiteral("Restaurante fechando"));
            EventLoop::runQueued();
        }
        QTRY_COMPARE(checkedRows(ownDialog()->rows()), QStringList{"Restaurante fechando"});
        // Waits for outstanding work first; otherwise a second fetch still on its way would escape
        // the count.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(cancellationReasonsPath), 1);
        QVERIFY(Screenshot::save(*_host, QStringLiteral("cancellation_reasons_light")));
        TestTheme::switchRegistered(true);
        QVERIFY(Screenshot::save(*_host, QStringLiteral("cancellation_reasons_dark")));
        // Back to the light theme, so the steps that follow do not run in the dark one.
        TestTheme::switchRegistered(false);

        // Leaving by the cancel button ends the task and sends no status change, yet the chosen
        // reason stays in the controller.
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(first.done());
        QVERIFY(!ownDialog());
        QCOMPARE(backend().requestCount(updateStatusPath), 0);

        // Opened again: one more fetch, and the reason chosen last time is marked.
        auto second = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog());
        QTRY_COMPARE(backend().requestCount(cancellationReasonsPath), 2);
        QTRY_COMPARE(checkedRows(ownDialog()->rows()), QStringList{"Restaurante fechando"});
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(second.done());
    }

    void ownReasonsWhileLoadingAndEmpty() {
        wire(QStringLiteral("vendor"));
        // Scripts an empty list in place of the three reasons from wire(). The answer is held
        // back, so that the loading state lasts long enough to be checked.
        backend().respond(
            "GET", cancellationReasonsPath,
            ScriptedResponse::json(
                200,
                {{"total_size", 0}, {"limit", "30"}, {"offset", "1"}, {"reasons", Json::array()}})
                .held());
        auto task = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog());
        QCOMPARE(ownDialog()->parts().face(), CancellationDialogParts::BodyFace::progress);
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        // An empty list that has arrived shows a message, whereas no list at all shows the
        // progress indicator.
        QTRY_COMPARE(ownDialog()->parts().face(), CancellationDialogParts::BodyFace::message);
        QCOMPARE(ownDialog()->parts().message->text(), QStringLiteral("Nenhum motivo disponível"));
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(task.done());
    }

    // A failed fetch keeps what was shown: the progress indicator before any list, the list of the
    // last opening after one.
    void reasonsThatCannotBeFetched() {
        wire(QStringLiteral("vendor"));
        backend().respond("GET", cancellationReasonsPath,
                          ScriptedResponse::json(500, {{"errors", Json::array()}}));
        auto first = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog());
        // The request must have been sent, then finished, then its follow-up work done; checking
        // the face sooner would only catch the ordinary loading state.
        QTRY_COMPARE(backend().requestCount(cancellationReasonsPath), 1);
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        QCOMPARE(ownDialog()->parts().face(), CancellationDialogParts::BodyFace::progress);
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(first.done());

        backend().respond("GET", cancellationReasonsPath,
                          ScriptedResponse::json(200, restaurantReasons()));
        // Fills the controller's list without a dialog. This is the second request to the path, so
        // the opening below makes the third.
        awaitTask(orders().getOrderCancelReasons());
        backend().respond("GET", cancellationReasonsPath,
                          ScriptedResponse::json(500, {{"errors", Json::array()}}));
        auto second = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog());
        QTRY_COMPARE(backend().requestCount(cancellationReasonsPath), 3);
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        // The failed third fetch leaves the three reasons from the second in place.
        QCOMPARE(ownDialog()->rows().size(), 3);
        QCOMPARE(ownDialog()->parts().face(), CancellationDialogParts::BodyFace::reasons);
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(second.done());
    }

    void submitWithoutAReasonWarns() {
        wire(QStringLiteral("vendor"));
        // Starts from no chosen reason, so the submit button has nothing to send.
        orders().setOrderCancelReason(QString());
        auto task = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog() && ownDialog()->rows().size() == 3);
        clickSubmit(ownDialog()->parts());
        // The warning is checked straight after the click, without waiting: it comes before any
        // request could be made.
        QCOMPARE(errorSnackbars(), QStringList{noReasonWarning});
        QVERIFY(_wiring->settle());
        QVERIFY(ownDialog());
        // The dialog stays open, and the flow that opened it keeps waiting for a choice.
        QVERIFY(!task.done());
        QCOMPARE(backend().requestCount(updateStatusPath), 0);
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(task.done());
    }

    // A busy status change shows a progress indicator in place of the buttons.
    void aRunningStatusChangeHidesTheButtons() {
        wire(QStringLiteral("vendor"));
        // Held back so that the status change is still running when the buttons are checked.
        backend().respond("POST", updateStatusPath,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        auto task = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog() && ownDialog()->rows().size() == 3);
        QVERIFY(!ownDialog()->parts().buttons->isHidden());
        OrderController::StatusChange change;
        // The change of the other order is not to close a view when it ends: the dialog is read
        // again afterwards and must still be there.
        change.popOnComplete = false;
        // Changes order 1002 while the dialog is for 1001, so the buttons give way to a change
        // that is not the dialog's own.
        auto other = startTask(orders().updateOrderStatus(1002, OrderStatus::processing, change));
        QTRY_VERIFY(ownDialog()->parts().buttons->isHidden());
        QVERIFY(!ownDialog()->parts().buttonSpinner->isHidden());
        // Released only once it is held: a release before the request arrives frees nothing.
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        QTRY_VERIFY(other.done());
        QTRY_VERIFY(!ownDialog()->parts().buttons->isHidden());
        click(ownDialog()->parts().cancelButton);
        QTRY_VERIFY(task.done());
    }

    // After the server took the cancellation: the profile and the running orders are loaded
    // again, and the ticket is printed only for the selected order whose lines are held.
    void submitCancelsAndPrints_data() {
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<bool>("linesLoaded");
        QTest::addColumn<bool>("guardAllows");
        QTest::addColumn<bool>("printerFails");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("the cancelled order is selected")
            << qint64(1001) << true << true << false << QStringList{"1001:1:cancelado"};
        QTest::newRow("another order is selected")
            << qint64(1002) << true << true << false << QStringList();
        QTest::newRow("its lines are not held")
            << qint64(1001) << false << true << false << QStringList();
        QTest::newRow("the fiscal guard refuses")
            << qint64(1001) << true << false << false << QStringList();
        QTest::newRow("the printer fails") << qint64(1001) << true << true << true << QStringList();
    }
    void submitCancelsAndPrints() {
        QFETCH(qint64, selected);
        QFETCH(bool, linesLoaded);
        QFETCH(bool, guardAllows);
        QFETCH(bool, printerFails);
        QFETCH(QStringList, printed);
        wire(QStringLiteral("vendor"));
        _printing->allowed = guardAllows;
        _printing->fails = printerFails;
        // Loads the running orders before the selection, so the cancelled order 1001 is known even
        // in the row where 1002 is the selected one.
        awaitTask(orders().getCurrentOrders());
        awaitTask(
            orders().setOrderDetails(OrderModel::fromJson(runningOrder(selected, "vendor_app"))));
        QVERIFY(orders().selectedOrder().has_value());
        QCOMPARE(orders().selectedOrder()->id, std::optional<qint64>(selected));
        // When skipped, the order is selected but its lines were never fetched, which is the "not
        // held" case.
        if (linesLoaded) {
            backend().respond("GET", orderDetailsPath,
                              ScriptedResponse::json(200, Json::array({itemLine(selected)})));
            awaitTask(orders().getOrderDetails(selected));
            QVERIFY(orders().orderDetailsList().has_value());
        }
        // Forgets the requests of the preparation, which include one for the running orders; the
        // reload checked below must come from the cancellation.
        backend().clearRequests();

        auto task = openFor(1001, QStringLiteral("catalog_online"));
        QTRY_VERIFY(ownDialog() && ownDialog()->rows().size() == 3);
        click(ownDialog()->rows()[0]);
        QTRY_COMPARE(checkedRows(ownDialog()->rows()), QStringList{"Restaurante fechando"});
        clickSubmit(ownDialog()->parts());
        // The dialog is gone by the time the task ends, and the task covers the request as well as
        // the closing.
        QTRY_VERIFY(task.done());
        task.result();
        QVERIFY(!ownDialog());

        const QList<RecordedRequest> sent = backend().requestsTo(updateStatusPath);
        // Exactly one request, for the order the dialog was opened for and not for the selected
        // one.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].formField("order_id"), QStringLiteral("1001"));
        QCOMPARE(sent[0].formField("status"), QStringLiteral("canceled"));
        QCOMPARE(sent[0].formField("reason"), QStringLiteral("Restaurante fechando"));
        // At least one and not exactly one: what matters is that both are loaded again, not how
        // often.
        QTRY_VERIFY(backend().requestCount(profilePath) >= 1);
        QTRY_VERIFY(backend().requestCount(currentOrdersPath) >= 1);
        QCOMPARE(_printing->printed, printed);
        // Closed before the change, and nothing closed by it.
        QCOMPARE(_navigator->depth(), 1);
        // Holds for the failing printer too: the user sees no error message although no ticket
        // came out.
        QVERIFY(errorSnackbars().isEmpty());
    }

    void aRefusedCancellationDoesNothingMore() {
        wire(QStringLiteral("vendor"));
        // The server refuses with its own text, which is expected to reach the user unchanged.
        backend().respond(
            "POST", updateStatusPath,
            ScriptedResponse::json(
                403,
                {{"errors", Json::array({{{"code", "order"}, {"message", "Pedido já saiu"}}})}}));
        awaitTask(orders().getCurrentOrders());
        backend().clearRequests();
        // Chosen through the controller, so the dialog can be submitted without clicking a row.
        orders().setOrderCancelReason(QStringLiteral("Restaurante fechando"));
        auto task = openFor(1001, QStringLiteral("vendor_app"));
        QTRY_VERIFY(ownDialog() && ownDialog()->rows().size() == 3);
        clickSubmit(ownDialog()->parts());
        // The dialog closes although the server refused; only the message tells the user. The
        // iFood dialog differs and stays open when its call fails.
        QTRY_VERIFY(task.done());
        QCOMPARE(backend().requestCount(updateStatusPath), 1);
        QCOMPARE(errorSnackbars(), QStringList{"Pedido já saiu"});
        // Proving that something did not happen needs the pending work finished first; a reload
        // still queued would otherwise go unseen.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(profilePath), 0);
        QCOMPARE(backend().requestCount(currentOrdersPath), 0);
        QVERIFY(_printing->printed.isEmpty());
    }

    // An iFood order without an id cannot go to iFood: the restaurant's reasons are offered.
    void anIfoodOrderWithoutIdGetsTheOwnReasons() {
        wire(QStringLiteral("vendor"));
        auto task = openFor(std::nullopt, QStringLiteral("ifood"));
        QTRY_VERIFY(ownDialog());
        QVERIFY(!ifoodDialog());
        QTRY_COMPARE(ownDialog()->rows().size(), 3);
        click(ownDialog()->rows()[0]);
        // With no id there is nothing to address, so submitting a chosen reason closes the dialog
        // and sends neither a status change nor an iFood request.
        clickSubmit(ownDialog()->parts());
        QTRY_VERIFY(task.done());
        QCOMPARE(backend().requestCount(updateStatusPath), 0);
        QCOMPARE(backend().requestCount(ifoodReasonsPath), 0);
    }

    void ifoodReasonsAndCancel() {
        wire(QStringLiteral("vendor"));
        // The default answers in wire() do not cover the iFood cancel path, so each test that
        // submits there scripts it.
        backend().respond("POST", ifoodCancelPath,
                          ScriptedResponse::json(200, {{"message", "Cancelado no iFood"}}));
        auto task = openFor(1005, QStringLiteral("ifood"));
        QTRY_VERIFY(ifoodDialog());
        QVERIFY(!ownDialog());
        // Kept as a pointer for the steps while the dialog is open; after the task ends the dialog
        // is looked up through the host again.
        IfoodCancellationDialogue* dialog = ifoodDialog();
        QCOMPARE(dialog->parts().head->text(),
                 QStringLiteral("Por que cancelar este pedido do iFood?"));
        QVERIFY(dialog->parts().head->alignment() & Qt::AlignHCenter);
        QTRY_COMPARE(dialog->rows().size(), 3);
        // The third reason came without a description, so "-" takes its place and the row can
        // still be chosen.
        QCOMPARE(rowTexts(dialog->rows()),
                 QStringList({"Problemas de sistema", "Item indisponível", "-"}));
        QCOMPARE(backend().requestCount(ifoodReasonsPath), 1);

        // No code chosen yet.
        clickSubmit(dialog->parts());
        QCOMPARE(errorSnackbars(), QStringList{noReasonWarning});
        QCOMPARE(backend().requestCount(ifoodCancelPath), 0);

        click(dialog->rows()[1]);
        QCOMPARE(checkedRows(dialog->rows()), QStringList{"Item indisponível"});
        // The row shows the description, but what is kept for sending is the code belonging to it:
        // the second row gives "503".
        QCOMPARE(dialog->chosenCode(), std::optional<QString>("503"));
        QVERIFY(Screenshot::save(*_host, QStringLiteral("cancellation_ifood_light")));
        TestTheme::switchRegistered(true);
        QVERIFY(Screenshot::save(*_host, QStringLiteral("cancellation_ifood_dark")));
        TestTheme::switchRegistered(false);

        // Clears the counts so that the single reload of the running orders can be checked
        // exactly; the snackbars recorded so far remain.
        backend().clearRequests();
        clickSubmit(dialog->parts());
        QTRY_VERIFY(task.done());
        QVERIFY(!ifoodDialog());
        const QList<RecordedRequest> sent = backend().requestsTo(ifoodCancelPath);
        QCOMPARE(sent.size(), 1);
        // The whole body is compared, so nothing but the code may be sent.
        QCOMPARE(sent[0].json(), Json({{"code", "503"}}));
        QTRY_COMPARE(backend().requestCount(currentOrdersPath), 1);
        // The back end records the cancellation; this client sends no status change.
        QCOMPARE(backend().requestCount(updateStatusPath), 0);
        // The one entry is the warning from the early submit without a code; the successful
        // cancellation adds no error.
        QCOMPARE(errorSnackbars(), QStringList{noReasonWarning});
    }

    void ifoodCancelFailsAndStaysOpen() {
        wire(QStringLiteral("vendor"));
        // A failure that is also held back, so the sending state can be observed before the error
        // arrives.
        backend().respond("POST", ifoodCancelPath,
                          ScriptedResponse::json(502, {{"message", "iFood fora do ar"}}).held());
        auto task = openFor(1005, QStringLiteral("ifood"));
        QTRY_VERIFY(ifoodDialog() && ifoodDialog()->rows().size() == 3);
        IfoodCancellationDialogue* dialog = ifoodDialog();
        click(dialog->rows()[0]);
        clickSubmit(dialog->parts());
        // While the request runs the buttons give way to the spinner, so a second submit cannot be
        // clicked.
        QTRY_VERIFY(dialog->isSending());
        QVERIFY(dialog->parts().buttons->isHidden());
        QVERIFY(!dialog->parts().buttonSpinner->isHidden());
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        QTRY_VERIFY(!dialog->isSending());
        // The dialog shows its own fixed text here, not the message in the server's answer.
        QCOMPARE(errorSnackbars(),
                 QStringList{"Não foi possível cancelar no iFood. Tente de novo."});
        QVERIFY(ifoodDialog());
        QVERIFY(!dialog->parts().buttons->isHidden());
        QVERIFY(!task.done());
        // A failed cancellation changed nothing, so the running orders are not loaded again.
        QCOMPARE(backend().requestCount(currentOrdersPath), 0);

        // Another try goes through.
        backend().respond("POST", ifoodCancelPath,
                          ScriptedResponse::json(201, {{"message", "Cancelado no iFood"}}));
        // No row is clicked again: the code chosen before the failure must still be selected for
        // this to send anything.
        clickSubmit(dialog->parts());
        QTRY_VERIFY(task.done());
        // Counts the failed try and this one, as the requests were not cleared in between.
        QCOMPARE(backend().requestCount(ifoodCancelPath), 2);
        QCOMPARE(backend().requestCount(updateStatusPath), 0);
    }

    // Separates a failed fetch from an empty one. A 200 answer still counts as failed when data is
    // an object or the body is a bare list; only a proper, empty data list means that there are no
    // reasons.
    void ifoodReasonsThatCannotBeFetched_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"erro"})") << true;
        QTest::newRow("data is not a list")
            << 200 << QByteArray(R"({"data":{"code":"501"}})") << true;
        QTest::newRow("a list without an object") << 200 << QByteArray("[]") << true;
        QTest::newRow("an empty list") << 200 << QByteArray(R"({"data":[]})") << false;
    }
    void ifoodReasonsThatCannotBeFetched() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        wire(QStringLiteral("vendor"));
        // Sent as raw text marked as JSON, so the body reaches the client exactly as written in
        // the row.
        backend().respond("GET", ifoodReasonsPath,
                          ScriptedResponse::text(status, body, "application/json"));
        auto task = openFor(1005, QStringLiteral("ifood"));
        QTRY_VERIFY(ifoodDialog());
        IfoodCancellationDialogue* dialog = ifoodDialog();
        // Waits for loading to end, because the progress face would otherwise still be showing
        // when the message is checked.
        QTRY_VERIFY(!dialog->isLoading());
        QCOMPARE(dialog->parts().face(), CancellationDialogParts::BodyFace::message);
        QCOMPARE(dialog->parts().message->text(),
                 failed ? QStringLiteral("Não foi possível buscar os motivos do iFood.")
                        : QStringLiteral("Nenhum motivo disponível"));
        QVERIFY(dialog->rows().isEmpty());
        // The client's own error handling stays off: only the dialog speaks.
        QVERIFY(errorSnackbars().isEmpty());
        QVERIFY(!dialog->parts().buttons->isHidden());
        // The submit button stays usable without reasons, but with no code to choose it gives the
        // same warning as an open choice and sends nothing.
        clickSubmit(dialog->parts());
        QCOMPARE(errorSnackbars(), QStringList{noReasonWarning});
        QCOMPARE(backend().requestCount(ifoodCancelPath), 0);
        click(dialog->parts().cancelButton);
        QTRY_VERIFY(task.done());
    }

    // Closed while iFood's reasons are on their way: the late answer changes nothing.
    void closedBeforeTheReasonsArrive() {
        wire(QStringLiteral("vendor"));
        backend().respond("GET", ifoodReasonsPath,
                          ScriptedResponse::json(200, ifoodReasons()).held());
        auto task = openFor(1005, QStringLiteral("ifood"));
        QTRY_VERIFY(ifoodDialog());
        // The request must have reached the server before the dialog is closed, or there would be
        // no late answer to test.
        QVERIFY(backend().waitForHeld(1));
        click(ifoodDialog()->parts().cancelButton);
        QTRY_VERIFY(task.done());
        QTRY_VERIFY(!ifoodDialog());
        // Released only once the dialog can no longer be found under the host, so the answer
        // arrives with nothing left to show it.
        backend().releaseHeld();
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        // Depth 1 is the host's first page alone: the late answer neither opened a view nor closed
        // the page underneath.
        QCOMPARE(_navigator->depth(), 1);
    }
};

}  // namespace CancellationDialogTest

QTEST_MAIN(CancellationDialogTest::TestCancellationDialog)
#include "tst_cancellation_dialog.moc"
