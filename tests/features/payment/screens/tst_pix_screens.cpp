/*
 * Drives the PIX payment views as a user would and checks their texts, the requests they send and
 * the messages they raise. Each case calls wire() first: it scripts the configuration answer,
 * starts the payment objects and creates the host window, and only then can a view be opened.
 * Clicks and typing go to child widgets found by object name; results are read from the widgets,
 * the controllers, the recorded requests or the snackbars. Many effects arrive through the event
 * loop, so the cases wait or run queued events before they look.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/payment_methods_screen.h"
#include "features/payment/widgets/pix_key_sheet.h"
#include "features/payment/widgets/pix_qr_sheet_widget.h"
#include "features/payment/widgets/qr_code_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/light_theme.h"
#include "util/clock.h"
#include "util/json.h"

namespace PixScreensTest {

namespace {

const QString configPath = QStringLiteral("/api/v1/vendor/pix-config");
const QString methodsPath = QStringLiteral("/api/v1/vendor/payment-methods");
// Shared by the application theme and by the dark and light screenshots, so both are drawn with
// one accent colour.
const QColor accent(0xFF, 0x7A, 0x00);

// The accents in name and city matter: the sheet case expects them upper-cased and without accents
// in the payload, while the type "email" must come out as the label "E-mail" and as
// PixKeyType::email.
Json cafeConfig() {
    return Json{{"pix_chave", "financeiro@cafe.com.br"},
                {"pix_tipo", "email"},
                {"pix_nome", "Café Três Irmãos"},
                {"pix_cidade", "São Paulo"}};
}

}  // namespace

// The PIX QR sheet, the payment methods screen and its PIX key sheet, hosted in the real
// navigator over the back-end double.
class TestPixScreens final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after _wiring, so it is destroyed before it: the views must go while the wiring
    // they use still stands. cleanup() keeps the same order by hand.
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }
    NavigatorHostWidget& host() { return _hosted->host(); }
    // Looked up on each call and not kept, because the objects are registered again for each case.
    PixController& pix() { return Get::find<PixController>(); }
    PaymentMethodController& methods() { return Get::find<PaymentMethodController>(); }

    // The GET answer has to be scripted before createStartObjects(), since starting reads the
    // configuration, and settle() then waits until that read is over. Only after this is the
    // window created, so a view opened by a case finds the configuration already loaded.
    void wire(const Json& config) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        backend().respond("GET", configPath, ScriptedResponse::json(200, config));
        registerPayment();
        Get::createStartObjects();
        QVERIFY(_wiring->settle());
        _hosted = std::make_unique<HostedNavigator>(QSize(520, 900));
        QVERIFY(_hosted->exposed());
    }
    // The countdown ticks every second of the wall clock: a case that looks at the sheet as it
    // opens stops it, or a busy machine would have it a second on.
    static PixQrSheetOptions withoutCountdown() {
        PixQrSheetOptions options;
        // One tick an hour: the first one is far beyond the length of a case, so the timer text
        // stays at its opening value.
        options.tickMs = 3'600'000;
        return options;
    }
    // Opens the sheet as a bottom sheet and returns it once it is visible and the queued events
    // have run. The result is null when it does not open or show in time, so callers check it
    // before use.
    PixQrSheetWidget* openSheet(double amount, PixQrSheetOptions options = withoutCountdown()) {
        PixController* controller = &pix();
        // The builder captures the controller pointer, the amount and the options by value, so it
        // does not depend on this function's locals at the time it runs.
        PixQrSheetWidget* sheet =
            _hosted->open<PixQrSheetWidget>(ViewKind::bottomSheet, [controller, amount, options] {
                return new PixQrSheetWidget(*controller, amount, options);
            });
        if (!sheet || !EventLoop::waitUntil([&] { return sheet->isVisible(); })) return nullptr;
        EventLoop::runQueued();
        return sheet;
    }
    // Matches both the type and the object name, and yields null when no such child exists; some
    // cases use that null as proof that a widget is absent.
    template <class T = QWidget>
    T* find(QWidget* in, const char* name) {
        return in->findChild<T*>(QLatin1String(name));
    }
    QString text(QWidget* in, const char* name) {
        auto* label = find<QLabel>(in, name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    void shoot(const QString& name) {
        QVERIFY(Screenshot::saveInBothThemes(host(), name, name + QStringLiteral("_dark"),
                                             Screenshot::withAccent(accent)));
    }

private Q_SLOTS:
    // Runs once before all cases; the style sheet set here stays in force until cleanupTestCase()
    // empties it.
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Qt Test runs this after every case, failed ones included, which is why _wiring may still be
    // null here. The window goes first, then pending work is settled, and only then is the wiring
    // destroyed.
    void cleanup() {
        // Closing the window closes the views whose openers wait for them.
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        // Undoes a Clock::set() so that a fixed time does not reach the next case.
        Clock::reset();
    }

    void sheetShowsTheCodeAndItsCountdown() {
        wire(cafeConfig());
        PixQrSheetWidget* sheet = openSheet(12.5);
        QVERIFY(sheet);
        // PIX payloads are made of two-digit tag, two-digit length and value: tag 00, length 02,
        // value 01.
        QVERIFY(sheet->payload().startsWith(QStringLiteral("000201")));
        // Tag 59 holds the name with length 16, "CAFE TRES IRMAOS", and tag 60 the city with
        // length 09, "SAO PAULO". The lengths fit only the text without accents counted in
        // characters.
        QVERIFY(sheet->payload().contains(QStringLiteral("5916CAFE TRES IRMAOS6009SAO PAULO")));
        QVERIFY(find<QrCodeWidget>(sheet, "pixQrCode")->hasCode());
        // The default validity is 300 seconds; the exact text can be compared only because
        // withoutCountdown() holds the timer.
        QCOMPARE(text(sheet, "pixTimerText"), QStringLiteral("Expira em 05:00"));
        // The same 12.5 is written with a comma in the field and with a point in the summary.
        QCOMPARE(find<QLineEdit>(sheet, "pixValorField")->text(), QStringLiteral("12,50"));
        QCOMPARE(text(sheet, "pixSummaryValor"), QStringLiteral("12.50"));
        // The captions are looked for among all labels of the summary, so the check does not
        // depend on their position.
        QStringList labels;
        for (QLabel* l : find<QWidget>(sheet, "pixSummary")->findChildren<QLabel*>())
            labels.append(l->text());
        QVERIFY(labels.contains(QStringLiteral("Chave PIX (E-mail)")));
        QVERIFY(labels.contains(QStringLiteral("Recebedor")));
        shoot(QStringLiteral("pix_qr_sheet"));

        QTest::mouseClick(find<QPushButton>(sheet, "pixCopyCode"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), sheet->payload());
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Código copiado!"));
    }

    // Without an amount there is no code, so copying and renewing are disabled and the timer is
    // hidden. Typing then updates the summary at once but builds the payload only after the
    // debounce pause.
    void zeroAmountThenTypingDebounces() {
        wire(cafeConfig());
        PixQrSheetOptions options = withoutCountdown();
        // Long enough for the checks right after typing to see the old state, short enough to keep
        // the case quick.
        options.debounceMs = 80;
        PixQrSheetWidget* sheet = openSheet(0, options);
        QVERIFY(sheet);
        QCOMPARE(find<QLineEdit>(sheet, "pixValorField")->text(), QStringLiteral("0,00"));
        QCOMPARE(text(sheet, "pixQrPlaceholderText"), QStringLiteral("Informe um valor"));
        QVERIFY(!find<QPushButton>(sheet, "pixCopyCode")->isEnabled());
        QVERIFY(!find<QPushButton>(sheet, "pixNewCode")->isEnabled());
        QVERIFY(!find<QWidget>(sheet, "pixTimerBadge")->isVisible());
        QCOMPARE(text(sheet, "pixSummaryValor"), QStringLiteral("—"));
        shoot(QStringLiteral("pix_qr_sheet_no_amount"));

        auto* field = find<QLineEdit>(sheet, "pixValorField");
        // Selects the "0,00" so that the typed digits replace it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1250"));
        // Digits fill the amount from the cents upwards: "1250" reads as 12,50, and one more 0
        // makes it 125,00.
        QCOMPARE(field->text(), QStringLiteral("12,50"));
        // The summary follows at once; the code only after the pause.
        QCOMPARE(text(sheet, "pixSummaryValor"), QStringLiteral("12.50"));
        QVERIFY(sheet->payload().isEmpty());
        QVERIFY(EventLoop::waitUntil([&] { return !sheet->payload().isEmpty(); }));
        // Tag 54 is the amount, with length 05 for "12.50"; after the next digit it becomes length
        // 06 for "125.00".
        QVERIFY(sheet->payload().contains(QStringLiteral("540512.50")));

        // Another valid amount: the former code stays until the pause is over.
        const QString before = sheet->payload();
        QTest::keyClick(field, Qt::Key_0);
        QCOMPARE(sheet->payload(), before);
        QVERIFY(EventLoop::waitUntil([&] { return sheet->payload() != before; }));
        QVERIFY(sheet->payload().contains(QStringLiteral("5406125.00")));
    }

    // Follows one code from valid to expired to renewed. The configuration has neither name nor
    // city, so the payload falls back to "RESTAURANTE" (length 11) and the summary leaves out the
    // receiver's row.
    void expiredCodeIsRenewed() {
        wire(Json{{"pix_chave", "+5581999990000"}, {"pix_tipo", "evp"}});
        Clock::set(QDateTime::fromMSecsSinceEpoch(1797422400000));
        PixQrSheetOptions options;
        // A short tick lets the whole validity run out within the case instead of taking a real
        // minute.
        options.tickMs = 20;
        options.validitySeconds = 62;  // past the teal minute into the orange one
        PixQrSheetWidget* sheet = openSheet(30, options);
        QVERIFY(sheet);
        QVERIFY(!sheet->payload().contains(QStringLiteral("Recebedor")));
        QVERIFY(sheet->payload().contains(QStringLiteral("5911RESTAURANTE")));
        QVERIFY(EventLoop::waitUntil([&] { return sheet->secondsLeft() <= 60; }));
        // Lets queued updates of the label run before its colour is read.
        EventLoop::runQueued();
        QCOMPARE(find<QLabel>(sheet, "pixTimerText")->styleSheet(),
                 QStringLiteral("color: #ffff9800;"));
        QVERIFY(EventLoop::waitUntil([&] { return sheet->secondsLeft() == 0; }));
        EventLoop::runQueued();
        QCOMPARE(text(sheet, "pixQrPlaceholderText"), QStringLiteral("QR Code expirado"));
        QCOMPARE(text(sheet, "pixTimerText"), QStringLiteral("QR Code expirado"));
        // An expired code can no longer be copied, only renewed, the reverse of the state without
        // an amount being the "new code" button.
        QVERIFY(!find<QPushButton>(sheet, "pixCopyCode")->isEnabled());
        QVERIFY(find<QPushButton>(sheet, "pixNewCode")->isEnabled());
        QStringList labels;
        for (QLabel* l : find<QWidget>(sheet, "pixSummary")->findChildren<QLabel*>())
            labels.append(l->text());
        QVERIFY(labels.contains(QStringLiteral("Chave PIX (Chave Aleatória)")));
        QVERIFY(!labels.contains(QStringLiteral("Recebedor")));
        shoot(QStringLiteral("pix_qr_sheet_expired"));

        const QString old = sheet->payload();
        // Moves the clock before renewing, so that the new code is made at another time than the
        // old one and the payloads can differ.
        Clock::advance(1);
        QTest::mouseClick(find<QPushButton>(sheet, "pixNewCode"), Qt::LeftButton);
        // Not compared with 62, because one tick may already have passed since the click.
        QVERIFY(sheet->secondsLeft() >= 61);
        QVERIFY(sheet->payload() != old);
        // Everything before the last 30 characters must be the same: renewing keeps key, amount
        // and receiver.
        QCOMPARE(sheet->payload().left(sheet->payload().size() - 30),
                 old.left(old.size() - 30));  // only the transaction id and the CRC differ
    }

    // With an empty key the user gets exactly one message pointing to the profile, and no sheet.
    // It goes through showPixQrSheet() because openSheet() builds the widget directly and would
    // pass over that decision.
    void notConfiguredOpensNoSheet() {
        wire(Json{{"pix_chave", ""}});
        showPixQrSheet(&pix(), 10);
        // Gives a sheet opened through the queue its chance to appear; otherwise its absence would
        // prove nothing.
        EventLoop::runQueued();
        QVERIFY(!host().findChild<PixQrSheetWidget*>());
        QCOMPARE(_wiring->snackbars().app.size(), 1);
        QCOMPARE(_wiring->snackbars().app.first().title, QStringLiteral("PIX não configurado"));
        QCOMPARE(_wiring->snackbars().app.first().message,
                 QStringLiteral("Acesse o Perfil > Configurar PIX"));
    }

    // Reordering and switching change only the controller's list; one POST on saving carries the
    // whole list in its new order.
    void methodsScreenReordersAndSaves() {
        wire(cafeConfig());
        PaymentMethodsScreen* screen = _hosted->open<PaymentMethodsScreen>(
            ViewKind::page, [this] { return new PaymentMethodsScreen(methods(), pix()); });
        QVERIFY(screen);
        QVERIFY(EventLoop::waitUntil([&] { return screen->isVisible(); }));
        QListWidget* list = screen->list();
        QCOMPARE(list->count(), 6);
        QWidget* cash = list->itemWidget(list->item(0));
        // Cash is always accepted: its switch is on and cannot be used.
        QVERIFY(!find<QCheckBox>(cash, "methodSwitch")->isEnabled());
        QVERIFY(find<QCheckBox>(cash, "methodSwitch")->isChecked());
        QCOMPARE(text(cash, "methodAlwaysOn"), QStringLiteral("Sempre ativo"));
        // "Configurar" only on the PIX row, though PIX is off.
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(
                find<QPushButton>(list->itemWidget(list->item(i)), "methodConfigure") != nullptr,
                i == 1);
        shoot(QStringLiteral("payment_methods_screen"));

        // PIX dragged to the top, credit switched on: nothing is sent before "Salvar".
        QVERIFY(list->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
        EventLoop::runQueued();
        QCOMPARE(methods().methods().first().method_key, QStringLiteral("pix"));
        QTest::mouseClick(find<QCheckBox>(list->itemWidget(list->item(2)), "methodSwitch"),
                          Qt::LeftButton);
        QCOMPARE(backend().requestCount(methodsPath), 0);

        // The server stores what it was sent and answers it back.
        backend().on("POST", methodsPath, [](const RecordedRequest& r) {
            Json body = Json::object();
            body["methods"] = r.json()["methods"];
            return ScriptedResponse::json(200, body).held();
        });
        QTest::mouseClick(find<QPushButton>(screen, "paymentMethodsSave"), Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        EventLoop::runQueued();
        QVERIFY(find<QWidget>(screen, "paymentMethodsBusy")->isVisible());
        QVERIFY(!list->isVisible());
        const Json sent = backend().requestsTo(methodsPath).first().json()["methods"];
        QStringList keys;
        QList<qint64> orders;
        for (const Json& m : sent) {
            keys.append(QString::fromStdString(m["method_key"].get<std::string>()));
            orders.append(m["sort_order"].get<qint64>());
        }
        QCOMPARE(keys, (QStringList{"pix", "dinheiro", "credito", "debito", "vale", "crediario"}));
        // The sort order is the row's position after the move, starting at 0.
        QCOMPARE(orders, (QList<qint64>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(sent[2]["enabled"], Json(true));
        backend().releaseHeld();
        // No snackbar has been raised before in this case, so the first one marks the end of the
        // save.
        QVERIFY(EventLoop::waitUntil([&] { return !_wiring->snackbars().app.isEmpty(); }));
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Salvo!"));
        QCOMPARE(_wiring->snackbars().app.last().message,
                 QStringLiteral("Formas de pagamento atualizadas."));
        QCOMPARE(methods().methods().first().method_key, QStringLiteral("pix"));
        QVERIFY(methods().methods().at(2).enabled);
    }

    // Goes from the screen's PIX row to the sheet, then through a refused blank key, the length
    // limits and a successful save.
    void pixKeySheetSavesThroughTheController() {
        wire(cafeConfig());
        PaymentMethodsScreen* screen = _hosted->open<PaymentMethodsScreen>(
            ViewKind::page, [this] { return new PaymentMethodsScreen(methods(), pix()); });
        QVERIFY(screen);
        QWidget* pixRow = screen->list()->itemWidget(screen->list()->item(1));
        QTest::mouseClick(find<QPushButton>(pixRow, "methodConfigure"), Qt::LeftButton);
        PixKeySheet* sheet = nullptr;
        // Looks the sheet up again on each pass, since it does not exist until the click has been
        // handled.
        QVERIFY(EventLoop::waitUntil(
            [&] { return (sheet = host().findChild<PixKeySheet*>()) && sheet->isVisible(); }));
        QCOMPARE(find<QLineEdit>(sheet, "pixKeyField")->text(),
                 QStringLiteral("financeiro@cafe.com.br"));
        QCOMPARE(sheet->chosenType(), PixKeyType::email);
        shoot(QStringLiteral("pix_key_sheet"));

        auto* key = find<QLineEdit>(sheet, "pixKeyField");
        // A key of blanks counts as empty and is stopped before a request is made.
        key->setText(QStringLiteral("   "));
        QTest::mouseClick(find<QPushButton>(sheet, "pixKeySave"), Qt::LeftButton);
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Atenção"));
        QCOMPARE(_wiring->snackbars().app.last().message, QStringLiteral("Informe a chave PIX"));
        QCOMPARE(backend().requestCount(configPath), 1);  // the start's read only

        auto* name = find<QLineEdit>(sheet, "pixNameField");
        auto* city = find<QLineEdit>(sheet, "pixCityField");
        name->clear();
        // One character more than fits: the name stops at 25 and, below, the city at 15.
        QTest::keyClicks(name, QString(26, QLatin1Char('a')));
        QCOMPARE(name->text().size(), 25);
        city->clear();
        QTest::keyClicks(city, QString(16, QLatin1Char('b')));
        QCOMPARE(city->text().size(), 15);
        city->clear();

        // The surrounding blanks must be gone both from the request and from the controller's key.
        key->setText(QStringLiteral(" 12345678909 "));
        QTest::mouseClick(find<QPushButton>(sheet, "pixKindChip_cpf"), Qt::LeftButton);
        // Scripted for POST on the same path as the start's GET, so the request counts for this
        // path include both.
        backend().respond("POST", configPath, ScriptedResponse::json(200, Json::object()));
        QTest::mouseClick(find<QPushButton>(sheet, "pixKeySave"), Qt::LeftButton);
        QVERIFY(EventLoop::waitUntil([&] { return !host().findChild<PixKeySheet*>(); }));
        // The first request to this path was the start's read, so the last one is the save.
        const Json body = backend().requestsTo(configPath).last().json();
        QCOMPARE(body["pix_chave"], Json("12345678909"));
        QCOMPARE(body["pix_tipo"], Json("cpf"));
        // The city was cleared above; an empty one is sent as "Brasil".
        QCOMPARE(body["pix_cidade"], Json("Brasil"));
        QCOMPARE(_wiring->snackbars().app.last().message,
                 QStringLiteral("Chave salva com sucesso!"));
        QCOMPARE(pix().chavePix(), QStringLiteral("12345678909"));
    }

    // When the server refuses, its own message is shown, the sheet stays open with the typed key,
    // and the controller keeps the former one.
    void refusedPixSaveKeepsTheSheet() {
        wire(cafeConfig());
        PixController* controller = &pix();
        PixKeySheet* sheet = _hosted->open<PixKeySheet>(
            ViewKind::bottomSheet, [controller] { return new PixKeySheet(*controller); });
        QVERIFY(sheet);
        find<QLineEdit>(sheet, "pixKeyField")->setText(QStringLiteral("nova"));
        backend().respond(
            "POST", configPath,
            ScriptedResponse::json(
                422, Json::parse(R"({"errors":[{"code":"k","message":"Chave inválida"}]})")));
        QTest::mouseClick(find<QPushButton>(sheet, "pixKeySave"), Qt::LeftButton);
        QVERIFY(EventLoop::waitUntil([&] { return !_wiring->snackbars().app.isEmpty(); }));
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Erro ao salvar PIX"));
        QCOMPARE(_wiring->snackbars().app.last().message, QStringLiteral("Chave inválida"));
        QCOMPARE(_wiring->snackbars().app.last().durationMs, 4000);
        QVERIFY(host().findChild<PixKeySheet*>());
        QCOMPARE(find<QLineEdit>(sheet, "pixKeyField")->text(), QStringLiteral("nova"));
        QCOMPARE(pix().chavePix(), QStringLiteral("financeiro@cafe.com.br"));
    }
};

}  // namespace PixScreensTest

// Provides main(). The .moc include below is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(PixScreensTest::TestPixScreens)
#include "tst_pix_screens.moc"
