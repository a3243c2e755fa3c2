/*
 * Checks the customer list on its real route: loading, cards in list and grid, live search,
 * deletion, and adding a customer through the form. Requests go to a double whose answers come
 * from a shared book, so a test seeds the book, opens the screen and compares the painted cards
 * with it. Where the order or timing of answers matters, loads are held and released by hand. The
 * cards are painted and not widgets of their own, so they are read and clicked through the
 * paintedCards helpers.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/customer/customer_registration.h"
#include "features/customer_register/screens/add_customer_screen.h"
#include "features/customer_register/screens/customer_register_routes.h"
#include "features/customer_register/screens/customer_screen.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/painted_cards.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace CustomerScreenTest {

namespace {

// Serves both as the list's address and as the start of the delete path, "/1/delete" for the first
// customer.
const QString clientesPath = QStringLiteral("/api/v1/vendor/crediario/clientes");

// Expected texts come from the same message table as the screen's, so a reworded message doesn't
// break a test.
QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// Decodes the search text fully before comparing. A request without the parameter and one with an
// empty value both give an empty string, which here means everyone.
QString searchOf(const RecordedRequest& r) {
    return QUrlQuery(r.query).queryItemValue("search", QUrl::FullyDecoded);
}

// The titles in painting order, so comparing two such lists also notices cards that changed
// places.
QStringList titles(const QWidget& screen) {
    QStringList out;
    for (const PaintedCard& card : paintedCards(screen)) out.append(card.shows().title);
    return out;
}

}  // namespace

// The customer register's list on its route over the wiring against the double: the first
// page, the live search whose late answers never mix in, list and grid, and deleting after the
// question.
class TestCustomerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    // Shared with the double's handlers; after a new install it has to be assigned again, or the
    // test would look at the old book.
    std::shared_ptr<CrediarioBackendDouble::State> _book;

    BackendDouble& backend() { return _wiring->backend(); }
    // Goes through the route, not the constructor, so the routes must have been registered, as
    // init does last.
    CustomerScreen* openScreen() {
        Navigation::toNamed(RouteHelper::customer);
        return _hosted->waitForTop<CustomerScreen>();
    }
    // Replaces the list's handler with one that works out the same answer but holds it. The answer
    // is computed when the request arrives, so a later change to the book doesn't alter it. The
    // handler has its own share of the state and keeps it alive.
    void holdLoads() {
        auto state = _book;
        backend().on("GET", clientesPath, [state](const RecordedRequest& r) {
            ScriptedResponse answer = CrediarioBackendDouble::listaClientes(*state, r);
            answer.hold = true;
            return answer;
        });
    }
    // Three customers with the gaps a card must cope with: the second has no phone, the third no
    // name.
    void smallBook() {
        CrediarioBackendDouble::seed(*_book, 3);
        _book->clientes[1]["telefone"] = nullptr;
        _book->clientes[2]["nome"] = nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        ProgramAssets::installTexts();
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Controllers are registered before the start objects are made, and the screen's routes once
    // the navigator stands.
    void init() {
        TestTheme::apply(false);
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-clientes"));
        _book = CrediarioBackendDouble::install(backend());
        registerCrediario();
        registerCustomer();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(1000, 760), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        registerCustomerRegisterRoutes();
    }
    // Outstanding requests finish first; then the screens go before the wiring they use.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _hosted.reset();
        _wiring.reset();
    }

    // With the first load held the spinner must be there; released, the empty book gives the text
    // and no card view at all.
    void anEmptyRegisterShowsTheSpinnerThenTheText() {
        holdLoads();
        CustomerScreen* screen = openScreen();
        QVERIFY(screen);
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(screen->findChild<QWidget*>("customerLoader"));
        QCOMPARE(searchOf(backend().heldRequests().first()), QString());
        QVERIFY(Screenshot::save(_hosted->host(), "customer_list_loading_light"));
        backend().releaseHeld();
        QTRY_VERIFY(screen->findChild<QLabel*>("customerEmpty"));
        QCOMPARE(screen->findChild<QLabel*>("customerEmpty")->text(), key("no_customer_found"));
        QVERIFY(!screen->cards());
    }

    void theCardsInListAndGrid() {
        smallBook();
        CustomerScreen* screen = openScreen();
        QTRY_COMPARE(paintedCards(*screen).size(), 3);
        const QList<PaintedCard> cards = paintedCards(*screen);
        QCOMPARE(cards[0].shows().title, QString::fromStdString(_book->clientes[0]["nome"]));
        QCOMPARE(cards[0].shows().subtitle.value_or(QString()),
                 QString::fromStdString(_book->clientes[0]["telefone"]));
        // A missing phone leaves the subtitle out altogether, while a missing name still gives a
        // card, with an empty title.
        QVERIFY(!cards[1].shows().subtitle);
        QCOMPARE(cards[2].shows().title, QString());
        QCOMPARE(cards[0].menuValues(), (QStringList{"edit", "delete"}));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "customer_list"));
        screen->findChild<ListGridToggle*>("customerListGridToggle")->gridButton()->click();
        EventLoop::runQueued();
        QVERIFY(screen->isGrid());
        // The cards are read anew after the switch, because those fetched before belong to the
        // list's view.
        QTRY_COMPARE(paintedCards(*screen).size(), 3);
        QVERIFY(paintedCards(*screen).first().view->isGrid());
        QCOMPARE(paintedCards(*screen)[2].menuValues(), (QStringList{"edit", "delete"}));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "customer_grid"));

        // A tap opens the form on this customer; the add button on none.
        QVERIFY(paintedCards(*screen)[1].click());
        auto* form = _hosted->waitForTop<AddCustomerScreen>();
        QVERIFY(form);
        QVERIFY(form->isEdit());
        // The route's text says null even for an existing customer, so edit mode can't be told
        // from it; the form itself is asked.
        QCOMPARE(Navigation::currentRoute(), QStringLiteral("/add-customer?data=null"));
        Navigation::back();
        QTRY_COMPARE(_hosted->top<CustomerScreen>(), screen);
        screen->addButton()->click();
        form = _hosted->waitForTop<AddCustomerScreen>();
        QVERIFY(form);
        QVERIFY(!form->isEdit());
    }

    // Each keystroke reloads the first page; answers that come back out of order never show a
    // page of an older text.
    void theLiveSearchShowsOnlyTheLatestPage() {
        // Sixty customers are more than one page, so the 20 cards show that only the first page
        // was loaded.
        CrediarioBackendDouble::seed(*_book, 60);
        holdLoads();
        CustomerScreen* screen = openScreen();
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        QTRY_COMPARE(paintedCards(*screen).size(), 20);
        // Forgets the first load, so the recorded requests start with the typed letters.
        backend().clearRequests();
        QLineEdit* search = screen->searchField();
        QVERIFY(!screen->clearAction()->isVisible());
        search->setFocus();
        QTest::keyClicks(search, "ana");
        QVERIFY(screen->clearAction()->isVisible());
        // Three letters give three requests at once, with no pause between typing and asking; all
        // of them are held together.
        QVERIFY(backend().waitForHeld(3));
        const QList<RecordedRequest> asked = backend().heldRequests();
        QCOMPARE(searchOf(asked[0]), QStringLiteral("a"));
        QCOMPARE(searchOf(asked[1]), QStringLiteral("an"));
        QCOMPARE(searchOf(asked[2]), QStringLiteral("ana"));
        // The newest answers first, then the older ones.
        QVERIFY(backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return searchOf(r) == QStringLiteral("ana"); }));
        // Only the answer for "ana" is out at this point, so any card shown must come from it.
        QTRY_VERIFY(!paintedCards(*screen).isEmpty());
        const QStringList latest = titles(*screen);
        for (const QString& title : latest) QVERIFY(title.contains("ana", Qt::CaseInsensitive));
        // Now the pages for "a" and "an" arrive late. Everything is allowed to settle before
        // comparing, since a wrong page would appear only then.
        backend().releaseHeld();
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        QCOMPARE(titles(*screen), latest);

        // Clearing shows the first page of everyone again.
        QTest::mouseClick(search, Qt::LeftButton);
        screen->clearAction()->trigger();
        QVERIFY(!screen->clearAction()->isVisible());
        QVERIFY(backend().waitForHeld(1));
        QCOMPARE(searchOf(backend().heldRequests().first()), QString());
        backend().releaseHeld();
        QTRY_COMPARE(paintedCards(*screen).size(), 20);
    }

    // One deletion in three attempts: declined, refused by the server, and accepted. Only the last
    // may remove the card.
    void deletingAsksFirst() {
        smallBook();
        CustomerScreen* screen = openScreen();
        QTRY_COMPARE(paintedCards(*screen).size(), 3);
        // Remembered now, because after the deletion another customer stands in first place.
        const QString first = paintedCards(*screen)[0].shows().title;
        QVERIFY(paintedCards(*screen)[0].choose("delete"));
        auto* dialog = _hosted->waitForTop<ConfirmationDialogWidget>();
        QVERIFY(dialog);
        QVERIFY(Screenshot::save(_hosted->host(), "customer_delete_question_light"));
        // "No" (the left button) leaves everything as it was.
        dialog->leftButton()->click();
        QTRY_COMPARE(_hosted->top<CustomerScreen>(), screen);
        QCOMPARE(_book->clientes.size(), size_t(3));

        // A refused delete keeps the question open and the card in place.
        backend().respond("POST", clientesPath + "/1/delete",
                          ScriptedResponse::json(500, Json{{"message", "Não foi possível"}}));
        // The question closed with the "No", so it is asked for again and the new dialog fetched.
        QVERIFY(paintedCards(*screen)[0].choose("delete"));
        dialog = _hosted->waitForTop<ConfirmationDialogWidget>();
        QVERIFY(dialog);
        dialog->rightButton()->click();
        QVERIFY(backend().waitForRequestsTo(clientesPath + "/1/delete", 1));
        // The question's own task waits while it is open: the refusal is what is waited for.
        QTRY_VERIFY(!Get::find<CrediarioController>().isSaving());
        EventLoop::runQueued();
        // The same dialog object is still on top, so its button can be pressed a second time
        // below.
        QCOMPARE(_hosted->top<ConfirmationDialogWidget>(), dialog);
        QCOMPARE(paintedCards(*screen).size(), 3);

        // Drops the refusing answer together with all others, then installs a fresh double. The
        // new book is seeded with three customers again, so the delete finds its customer and two
        // remain.
        backend().clearRoutes();
        _book = CrediarioBackendDouble::install(backend());
        CrediarioBackendDouble::seed(*_book, 3);
        dialog->rightButton()->click();
        QTRY_COMPARE(_hosted->top<CustomerScreen>(), screen);
        QTRY_COMPARE(paintedCards(*screen).size(), 2);
        QVERIFY(!paintedCardTitled(*screen, first));
    }

    // The whole road: the list's add button, the form saved, the list showing the new customer.
    void aCustomerAddedFromTheListShowsInIt() {
        smallBook();
        CustomerScreen* screen = openScreen();
        QTRY_COMPARE(paintedCards(*screen).size(), 3);
        screen->addButton()->click();
        auto* form = _hosted->waitForTop<AddCustomerScreen>();
        QVERIFY(form);
        // The name field is a wrapper, and the keys must go to the line edit inside it.
        QLineEdit* name = form->findChild<QWidget*>("customerName")->findChild<QLineEdit*>();
        name->setFocus();
        QTest::keyClicks(name, "Zeca Pagodinho");
        form->findChild<CustomButtonWidget*>("customerSaveButton")->click();
        // The form closes back onto the same list object, which must load the new customer by
        // itself.
        QTRY_COMPARE(_hosted->top<CustomerScreen>(), screen);
        QTRY_VERIFY(paintedCardTitled(*screen, QStringLiteral("Zeca Pagodinho")));
        // Three from the small book and the new one.
        QCOMPARE(paintedCards(*screen).size(), 4);
        QCOMPARE(_wiring->snackbars().custom.last().message, key("customer_added_successfully"));
    }
};

}  // namespace CustomerScreenTest

// Makes the program's main function, which runs each private slot between init and cleanup.
QTEST_MAIN(CustomerScreenTest::TestCustomerScreen)
#include "tst_customer_screen.moc"
