/*
 * Opens the delivery payment sheet inside a hosted navigator and works it with real clicks and
 * keys, while a scripted backend, a fake cash register gate and a silent card terminal stand
 * around it. open() starts the sheet as a detached coroutine whose answer lands in _result; an
 * unset _result means the sheet has not finished yet. The slots then find widgets by object name,
 * press or type, let queued events run and read the labels. Fixtures are built anew for each run
 * in init() and taken down in cleanup(), where the order matters.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWidgetAction>

#include <memory>

#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "features/payment/widgets/delivery_finalize_dialog.h"
#include "features/payment/widgets/payment_sheet.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/card_terminal_charge.h"
#include "support/event_loop.h"
#include "support/fake_cash_register_gate.h"
#include "support/hosted_navigator.h"
#include "support/order_test_data.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/splash_config_fixture.h"
#include "support/wiring_fixture.h"
#include "theme/light_theme.h"
#include "util/json.h"

namespace DeliveryPaymentSheetTest {

using namespace OrderTestData;

namespace {

const QColor accent(0xFF, 0x7A, 0x00);
// Carries the number of the order built by busyOrder(); change both together, or the scripted
// answer no longer matches the request.
const QString finalizePath = QStringLiteral("/api/v1/vendor/orders/1520/finalize");

Json busyOrder() {
    Json o = order(1520, "delivered", "delivery");
    o["order_amount"] = 96.4;
    o["coupon_discount_amount"] = 5;
    o["restaurant_discount_amount"] = 2.5;
    o["total_tax_amount"] = 3.9;
    o["delivery_charge"] = 8;
    o["payment_method"] = "wallet";
    return o;
}

// Quantities are 1, 3 and 1, giving three cards but five items. The two variations use different
// shapes, one with a name and labelled values, the other with type and price, so both pass through
// the sheet.
Json busyLines() {
    Json pizza = line(1, 1520, "Pizza Calabresa grande", 46, 1);
    pizza["variation"] =
        Json::array({{{"name", "Tamanho"}, {"values", Json::array({{{"label", "Grande"}}})}}});
    Json soda = line(2, 1520, "Refrigerante lata", 6.5, 3);
    soda["add_ons"] = Json::array();
    soda["variation"] = Json::array({{{"type", "Gelado"}, {"price", 0}}});
    return Json::array({pizza, soda, line(3, 1520, "Pudim", 12, 1)});
}

// A terminal that is never active: a charge ends at once with no result, a pre-sale with false,
// and the watch callback is dropped, so no change is ever reported.
class QuietTerminal final : public CardTerminalCharge {
public:
    bool pinpdvAtivo() const override { return false; }
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString, int, double) override {
        co_return std::nullopt;
    }
    QCoro::Task<bool> enviarPreVenda(double, int, QString, std::optional<qint64>) override {
        co_return false;
    }
    void watch(QObject*, std::function<void()>) override {}
};

}  // namespace

// The delivery payment sheet as it is drawn and pressed: wide and narrow, entries, change and
// what is missing, the card menu, the confirmation, the sheet held while it sends, and the two
// refusals of its opening.
class TestDeliveryPaymentSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Holds the window and the sheet in it. Replacing it, as open() does, destroys the previous
    // sheet.
    std::unique_ptr<HostedNavigator> _hosted;
    // Shared with the registry and with the closures made in deps(), so a test can flip its open
    // flag after everything is wired.
    std::shared_ptr<FakeCashRegisterGate> _caixa;
    QuietTerminal _terminal;
    // Written by the coroutine that open() starts. Unset means still waiting, which is different
    // from an answer of false.
    std::optional<QVariant> _result;
    int _aberturas = 0;

    NavigatorHostWidget& host() { return _hosted->host(); }
    // Looked up afresh at every call, so a sheet that has closed gives null and not a stale
    // pointer.
    DeliveryPaymentSheet* sheet() { return host().findChild<DeliveryPaymentSheet*>(); }
    // Null when no such child exists; several checks rely on that to show that a label is not
    // there.
    template <class T = QWidget>
    T* find(const char* name) {
        return host().findChild<T*>(QLatin1String(name));
    }
    QString text(const char* name) {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Needs the OrderController that init() registers. The gate closure copies the shared pointer
    // and reads the flag when called, not when built, while the opening of the register is only
    // counted.
    DeliveryPaymentSheetDeps deps() {
        DeliveryPaymentSheetDeps d;
        d.model.orders = &Get::find<OrderController>();
        d.model.terminal = &_terminal;
        d.model.cashRegisterOpen = [gate = _caixa] { return gate->open; };
        d.withoutCashierAccess = [] { return false; };
        d.openCaixaAbertura = [this]() -> QCoro::Task<> {
            ++_aberturas;
            co_return;
        };
        return d;
    }
    void open(Json order, int width = 1100, DeliveryPaymentSheetDeps given = {}) {
        _hosted = std::make_unique<HostedNavigator>(QSize(width, 760));
        // A set orders pointer marks dependencies supplied by the test; a default argument has
        // none and gets the usual ones.
        if (!given.model.orders) given = deps();
        _result.reset();
        // The lambda captures nothing on purpose: a coroutine's parameters are kept in its frame,
        // whereas captures would die with the temporary lambda at the first suspension. The out
        // pointer refers to a member, so it stays valid while the sheet waits.
        runDetached(
            [](DeliveryPaymentSheetDeps d, Json o, std::optional<QVariant>* out) -> QCoro::Task<> {
                const bool finalized =
                    co_await showOrderPaymentSheetForDelivery(d, OrderModel::fromJson(o));
                *out = QVariant(finalized);
            }(given, std::move(order), &_result),
            QStringLiteral("sheet"));
        quiet();
    }
    // Waits for the wiring to go idle, then runs what that left queued, so labels show the loaded
    // lines. A failed QVERIFY returns from this helper only; the calling slot goes on, though the
    // test is marked failed.
    void quiet() {
        QVERIFY(EventLoop::waitUntil([this] { return _wiring->idle(); }));
        EventLoop::runQueued();
    }
    // Entry is the position among the amount fields, counted from 0. Digits are cents: "5000"
    // means 50.00. Selecting all and pressing Backspace first removes any amount already there,
    // which would otherwise run together with the new digits.
    void typeInto(int entry, const QString& digits) {
        const QList<QLineEdit*> fields = host().findChildren<QLineEdit*>("deliveryPayAmount");
        QVERIFY(entry < fields.size());
        fields[entry]->setFocus();
        fields[entry]->selectAll();
        QTest::keyClick(fields[entry], Qt::Key_Backspace);
        QTest::keyClicks(fields[entry], digits);
        EventLoop::runQueued();
    }
    // Goes through a real mouse click, so a disabled button does nothing here, as it would for a
    // user.
    void press(const char* name) {
        auto* widget = find(name);
        QVERIFY2(widget, name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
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
    // Runs before every slot and every data row, so no scripted answer or gate state carries over
    // from one to the next.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token"));
        // The money style of the configuration, beside the wiring (the fixture's reset would
        // take the wiring away).
        Get::putNew<SplashController>(nullptr).setConfigModel(
            moneyConfig(QStringLiteral("R$"), std::nullopt, 2));
        // Code asking for ServerConfig now gets the very controller that holds the money style set
        // above.
        Get::alias<ServerConfig, SplashController>();
        _caixa = std::make_shared<FakeCashRegisterGate>();
        _caixa->open = true;
        Get::put<CashRegisterGate>(_caixa);
        registerOrder();
        _aberturas = 0;
        _wiring->backend().respond("GET", orderDetails, ScriptedResponse::json(200, busyLines()));
        _wiring->backend().respond("POST", finalizePath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
    }
    // The window goes first, while the controllers its widgets use still exist. Then the wiring
    // settles its outstanding work, and the registry is emptied last.
    void cleanup() {
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
    }

    void theItemsAndTotalsShowTheOrder() {
        open(busyOrder());
        QVERIFY(sheet());
        QCOMPARE(text("deliveryPaymentTitle"), QStringLiteral("Pagamento"));
        QCOMPARE(text("deliveryPaymentOrder"), QStringLiteral("Pedido #1520"));
        // Counts pieces, not lines: 1 + 3 + 1, against the three cards below.
        QCOMPARE(text("deliveryItemsCount"), QStringLiteral("5 itens"));
        QCOMPARE(host().findChildren<QFrame*>("deliveryItemCard").size(), 3);
        QCOMPARE(text("deliverySubtotal"), QStringLiteral("R$ 92.00"));
        QCOMPARE(text("deliveryDiscount"), QStringLiteral("- R$ 7.50"));
        QCOMPARE(text("deliveryTax"), QStringLiteral("R$ 3.90"));
        QCOMPARE(text("deliveryFee"), QStringLiteral("R$ 8.00"));
        QCOMPARE(text("deliveryTotal"), QStringLiteral("R$ 96.40"));
        QCOMPARE(text("deliveryNoEntries"), QStringLiteral("Selecione uma forma de pagamento"));
        // With no entry the button itself says what is wanted and stays disabled.
        auto* finish = find<QPushButton>("deliveryFinalize");
        QCOMPARE(finish->text(), QStringLiteral("Preencha o valor"));
        QVERIFY(!finish->isEnabled());
    }

    void wideWithChange() {
        open(busyOrder());
        press("deliveryMethodCash");
        typeInto(0, QStringLiteral("5000"));
        press("deliveryMethodPix");
        typeInto(1, QStringLiteral("5000"));
        QVERIFY(sheet()->isWide());
        QCOMPARE(text("deliveryPaid"), QStringLiteral("R$ 100.00"));
        // Two entries of 50.00 make 100.00 against a total of 96.40, leaving 3.60. Once the total
        // is covered, the missing label is not merely empty but gone.
        QCOMPARE(text("deliveryChange"), QStringLiteral("R$ 3.60"));
        QVERIFY(!find("deliveryMissing"));
        QCOMPARE(find<QPushButton>("deliveryFinalize")->text(), QStringLiteral("Finalizar pedido"));
        shoot(QStringLiteral("delivery_payment_sheet_wide"));
    }

    void narrowWithWhatIsMissing() {
        open(busyOrder(), 480);
        QVERIFY(!sheet()->isWide());
        press("deliveryMethodCash");
        typeInto(0, QStringLiteral("3000"));
        press("deliveryMethodCard");
        auto* menu = host().findChild<QMenu*>("deliveryCardMenu");
        QVERIFY(menu);
        // Triggering the action directly chooses debit without a click on the menu, so the menu
        // does not close by itself and is closed by hand afterwards.
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("deliveryCardMenu_debito")) action->trigger();
        menu->close();
        EventLoop::runQueued();
        QCOMPARE(host().findChildren<QWidget*>("deliveryPayEntry").size(), 2);
        typeInto(1, QStringLiteral("2500"));
        // 96.40 less 30.00 in cash and 25.00 by card leaves 41.40.
        QCOMPARE(text("deliveryMissing"), QStringLiteral("R$ 41.40"));
        QVERIFY(find("deliveryPayCharge"));
        QCOMPARE(find("deliveryPayQueue")->toolTip(),
                 QStringLiteral("Enviar pra fila — não trava a tela, qualquer operador com a "
                                "maquininha finaliza depois"));
        // Narrow, the method buttons stand two to a row.
        QVERIFY(find("deliveryMethodCrediario")->y() > find("deliveryMethodCash")->y());
        shoot(QStringLiteral("delivery_payment_sheet_narrow"));
    }

    // One pixel either side of the switch; the width meant is that of the body, not of the window.
    void theBodyIsWideFrom520_data() {
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("wide");
        QTest::newRow("519") << 519 << false;
        QTest::newRow("520") << 520 << true;
    }
    void theBodyIsWideFrom520() {
        QFETCH(int, body);
        QFETCH(bool, wide);
        open(busyOrder(), 900);
        auto* shown = find("deliveryPaymentBody");
        // Measures what the window adds around the body. Resizing to the wanted body plus this
        // lands on exactly 519 or 520, which is confirmed before the layout is judged.
        const int outside = host().width() - shown->width();
        host().resize(body + outside, 760);
        EventLoop::runQueued();
        QCOMPARE(find("deliveryPaymentBody")->width(), body);
        QCOMPARE(sheet()->isWide(), wide);
        // Equal heights mean that all method buttons share one row, as they should only when wide.
        QCOMPARE(find("deliveryMethodCrediario")->y() == find("deliveryMethodCash")->y(), wide);
    }

    void theCardMenu() {
        open(busyOrder());
        press("deliveryMethodCard");
        auto* menu = host().findChild<QMenu*>("deliveryCardMenu");
        QVERIFY(menu);
        // The menu may appear a few events after the click, so its visibility is polled.
        QTRY_VERIFY(menu->isVisible());
        QStringList names;
        for (QAction* action : menu->actions()) names.append(action->objectName());
        QCOMPARE(names, (QStringList{"deliveryCardMenu_credito", "deliveryCardMenu_debito",
                                     "deliveryCardMenu_vale"}));
        // The menu is a window of its own: the picture lays it over the sheet where it stands.
        const auto withMenu = [&](bool dark, const QString& name) {
            Screenshot::withAccent(accent)(dark);
            EventLoop::runQueued();
            QPixmap shot = host().grab();
            QPainter painter(&shot);
            // Grabbing the host leaves the menu out, so it is painted in at its screen position
            // translated to the host's coordinates.
            painter.drawPixmap(host().mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            return shot.save(Screenshot::dir() + QLatin1Char('/') + name + QStringLiteral(".png"));
        };
        QVERIFY(withMenu(false, QStringLiteral("delivery_payment_card_menu")));
        QVERIFY(withMenu(true, QStringLiteral("delivery_payment_card_menu_dark")));
        // The theme belongs to the whole application; without this the slots that follow would run
        // in dark.
        Screenshot::withAccent(accent)(false);
        QVERIFY(menu->width() >= find("deliveryMethodCard")->width());
        menu->close();
    }

    void aTenthDigitChangesNothing() {
        open(busyOrder());
        press("deliveryMethodCash");
        // Nine digits fill the field: 123456789 cents is 1.234.567,89. The next key must leave
        // text and model as they were.
        typeInto(0, QStringLiteral("123456789"));
        auto* field = find<QLineEdit>("deliveryPayAmount");
        QCOMPARE(field->text(), QStringLiteral("1.234.567,89"));
        QTest::keyClick(field, '0');
        QCOMPARE(field->text(), QStringLiteral("1.234.567,89"));
        QCOMPARE(sheet()->model().totalPaid(), 1234567.89);
    }

    // The question, then a sheet that cannot be closed until the answer has come.
    void theSheetHoldsWhileSending() {
        // Replaces the answer scripted in init() with one that is held back, which keeps the sheet
        // in its sending state until releaseHeld().
        _wiring->backend().respond("POST", finalizePath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}).held());
        Json o = busyOrder();
        // Cash on delivery opens the sheet with an entry in place, so the amount is typed without
        // pressing a method first.
        o["payment_method"] = "cash_on_delivery";
        open(o);
        typeInto(0, QStringLiteral("10000"));
        press("deliveryFinalize");
        auto* dialog = _hosted->waitForTop<DeliveryFinalizeDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("deliveryFinalizeTitle")->text(),
                 QStringLiteral("Finalizar pedido?"));
        QCOMPARE(dialog->findChild<QLabel*>("deliveryFinalizeText")->text(),
                 QStringLiteral("Total do pedido: R$ 96.40\nRecebido: R$ 100.00\nTroco: R$ 3.60\n"
                                "O pedido será marcado como Finalizado e sairá da lista de "
                                "ativos."));
        shoot(QStringLiteral("delivery_payment_confirmation"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("deliveryFinalizeConfirm"),
                          Qt::LeftButton);
        // Makes sure the request has reached the backend before the sheet is tested for closing.
        QVERIFY(_wiring->backend().waitForHeld(1));
        EventLoop::runQueued();
        QVERIFY(find("deliveryFinalizing"));
        // The arrow, Escape and a tap on the shade leave it standing.
        press("deliveryPaymentBack");
        QWidget* focused = QApplication::focusWidget();
        if (!focused) focused = sheet();
        // Escape proves something only if it is sent to the sheet or a widget inside it, so the
        // target is checked first.
        QVERIFY(focused == sheet() || sheet()->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
        auto* shade = host().findChild<QWidget*>("navigatorShade");
        QVERIFY(shade);
        // The corner point lies on the shade and outside the sheet.
        QTest::mouseClick(shade, Qt::LeftButton, {}, QPoint(5, 5));
        EventLoop::runQueued();
        QVERIFY(sheet());
        QVERIFY(!_result);
        _wiring->backend().releaseHeld();
        QTRY_VERIFY(_result.has_value());
        QCOMPARE(*_result, QVariant(true));
        QVERIFY(!sheet());
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Pedido finalizado"));
    }

    void theBackArrowClosesWithoutAResult() {
        open(busyOrder());
        press("deliveryPaymentBack");
        QTRY_VERIFY(_result.has_value());
        // Going back is an answer too: the caller receives false, not an unset value.
        QCOMPARE(*_result, QVariant(false));
    }

    void theOpeningRefusals() {
        DeliveryPaymentSheetDeps noRight = deps();
        noRight.withoutCashierAccess = [] { return true; };
        open(busyOrder(), 1100, noRight);
        QTRY_VERIFY(_result.has_value());
        QCOMPARE(*_result, QVariant(false));
        QVERIFY(!sheet());
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Você não tem permissão de caixa. Peça pro responsável "
                                "finalizar este pedido."));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        // Someone without cashier access is turned away without being led to open a register.
        QCOMPARE(_aberturas, 0);

        // The register is now closed while access is granted again through the default
        // dependencies, so this second refusal also starts the opening, once.
        _caixa->open = false;
        open(busyOrder());
        QTRY_VERIFY(_result.has_value());
        QCOMPARE(*_result, QVariant(false));
        QVERIFY(!sheet());
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Abra o seu caixa para finalizar este pedido."));
        QCOMPARE(_aberturas, 1);
    }
};

}  // namespace DeliveryPaymentSheetTest

// Widgets need a full QApplication, which this main creates before the test object.
QTEST_MAIN(DeliveryPaymentSheetTest::TestDeliveryPaymentSheet)
#include "tst_delivery_payment_sheet.moc"
