/*
 * Drives the stock count creation screen through simulated keys and clicks, then checks the
 * screen, the draft held by the balances controller and the requests recorded by the back-end
 * double. A test usually calls open to reach the screen with its catalogue loaded, then count to
 * search, pick, type and add a product, and compares the resulting rows as plain strings. The
 * fixture held in _s is shared by the helpers and the test body, and is built anew before a test
 * and dropped after it. The draft lives in the controller rather than in the screen, so it can be
 * compared after the screen has closed.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/screens/stock_balance_create_screen.h"
#include "features/stock/screens/stock_balance_group_picker_screen.h"
#include "features/stock/screens/stock_balance_summary_screen.h"
#include "features/stock/screens/stock_balance_uncounted_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/stock_balance_screen_support.h"
#include "features/stock/widgets/stock_balance_product_form.h"
#include "features/stock/widgets/stock_group_row.h"
#include "features/stock/widgets/stock_search_field.h"
#include "support/program_assets.h"
#include "support/test_metatypes.h"

namespace StockBalanceCreateScreenTest {

using namespace StockBalanceTestSupport;

namespace {

const QString balancesPath = StockBalanceBackendDouble::base;
const QString previewPath = StockBalanceBackendDouble::base + QStringLiteral("/preview");

// Reads the row model instead of the painted list, in row order, so one comparison covers order,
// duplicates and quantity text together. A row titled "Pizza Calabresa" with the value "11 UN"
// gives "Pizza Calabresa: 11 UN".
QStringList countedTexts(const StockBalanceCreateScreen* screen) {
    QStringList out;
    for (const StockLine& line : screen->countedRows().rows())
        out.append(line.title + QStringLiteral(": ") + line.value);
    return out;
}

QStringList suggestionTexts(const StockBalanceProductForm* form) {
    QStringList out;
    // The cast is unchecked: it relies on the suggestions view holding a StockLineRows model, and
    // giving the form another model type would make this undefined behaviour.
    const auto& rows = static_cast<const StockLineRows*>(form->suggestions()->model())->rows();
    for (const StockLine& line : rows)
        out.append(line.title + QStringLiteral(" | ") + line.subtitle);
    return out;
}

}  // namespace

// The count being typed on a real navigator against the double: the form beside the list from
// 760 wide, the quantity with its minus and plus, the product search, the groups, leaving with
// the save-or-discard question, and the way to the summary past the uncounted products.
class TestStockBalanceCreateScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceScreens> _s;

    // Gives null when the route does not yield this screen, when the group names do not arrive
    // within the limit, or when the fixture does not report quiet. Callers therefore verify the
    // pointer before using it.
    StockBalanceCreateScreen* open(QSize size,
                                   const QString& route = RouteHelper::stockBalanceCreate) {
        // Sized before the route opens, so the screen is laid out for the requested width from the
        // start; the side-by-side test depends on that width.
        _s->hosted->host().resize(size);
        auto* screen = _s->openRoute<StockBalanceCreateScreen>(route);
        if (!screen) return nullptr;
        // The search is the catalogue's once the names and products have come.
        if (!QTest::qWaitFor([screen] { return !screen->names().groupNames.empty(); },
                             TestWaits::limitMs) ||
            !_s->quiet())
            return nullptr;
        return screen;
    }
    // Finds `text`, picks the suggestion named `name`, types the quantity and adds it.
    bool count(StockBalanceCreateScreen* screen, const QString& text, const QString& name,
               const QString& quantity) {
        // A false result covers three failures: no suggestion in time, no product chosen, or a
        // product still chosen after the add button was clicked.
        StockBalanceProductForm* form = screen->form();
        form->searchField()->lineEdit()->clear();
        QTest::keyClicks(form->searchField()->lineEdit(), text);
        if (!QTest::qWaitFor([form] { return !form->suggested().isEmpty(); }, TestWaits::limitMs))
            return false;
        // Picks by name because one search can return several products: "pizza" finds three. The
        // size is read again on each pass, so a pick that shortens the list ends the loop instead
        // of indexing past its end.
        for (int i = 0; i < form->suggested().size(); ++i)
            if (form->suggested().at(i).name == name) form->pick(i);
        if (!form->chosen()) return false;
        // The field already holds "0"; selecting it makes the typed quantity replace that text
        // rather than join it.
        form->quantityInput()->selectAll();
        QTest::keyClicks(form->quantityInput(), quantity);
        BalanceScreens::click(form->addButton());
        // An accepted product is recognised by the form letting go of its choice. The counted list
        // is not looked at here, so callers compare countedTexts themselves.
        return !form->chosen();
    }
    // Waits rather than checking once, since a screen may still be on its way out when the click
    // or key returns.
    bool closed() {
        return QTest::qWaitFor([this] { return !_s->top<StockBalanceCreateScreen>(); },
                               TestWaits::limitMs);
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application object, which outlives the fixtures, so it is
    // emptied once after the last test.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // rows do not share a fixture. When a check in here fails, the test function is not run for
    // that row.
    void init() {
        BalanceScreens::applyTheme(false);
        _s = std::make_unique<BalanceScreens>(QSize(1000, 760));
        QVERIFY(_s->ready());
    }
    void cleanup() {
        // Checked while the fixture still exists, so that a test which leaves work running behind
        // it fails itself instead of disturbing the next one.
        QVERIFY(_s->quiet());
        _s.reset();
    }

    // The rows sit on both sides of the limit and on it. Changing the screen's comparison from "at
    // least 760" to "more than 760" would pass 759 and 761 but fail the 760 row.
    void theFormStandsBesideTheListFrom760_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("759: stacked") << 759 << false;
        QTest::newRow("760: side by side") << 760 << true;
        QTest::newRow("761: side by side") << 761 << true;
    }
    void theFormStandsBesideTheListFrom760() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        // Both themes run inside one data row, so they share a fixture, and the end of the loop
        // has to restore the starting state itself.
        for (bool dark : {false, true}) {
            BalanceScreens::applyTheme(dark);
            auto* screen = open(QSize(width, 760));
            QVERIFY(screen);
            QCOMPARE(screen->isSideBySide(), sideBySide);
            QCOMPARE(screen->appBar()->title(), QStringLiteral("Balanço de estoque"));
            QCOMPARE(screen->countedBody()->shown(), StockListBody::Shown::empty);
            QVERIFY(count(screen, QStringLiteral("pizza"), QStringLiteral("Pizza Calabresa"),
                          QStringLiteral("11")));
            QVERIFY(count(screen, QStringLiteral("coca"), QStringLiteral("Coca-Cola 2L"),
                          QStringLiteral("2,5")));
            // The "2,5" typed above comes back as "2.5": the comma is accepted on input, but the
            // row is written with a point.
            QTRY_COMPARE(countedTexts(screen),
                         (QStringList{"Pizza Calabresa: 11 UN", "Coca-Cola 2L: 2.5 UN"}));
            // Compares two booleans, so it checks both directions: beside the list the form is at
            // most formWidth wide, and stacked it has to be wider than that.
            QCOMPARE(screen->form()->width() <= StockBalanceCreateScreen::formWidth, sideBySide);
            // Fills the search again so that shoot runs with three suggestions present as well as
            // the two counted rows.
            QTest::keyClicks(screen->form()->searchField()->lineEdit(), QStringLiteral("pizza"));
            QTRY_COMPARE(screen->form()->suggested().size(), 3);
            QVERIFY(_s->shoot(QStringLiteral("stock_balance_create_%1").arg(width), dark));
            // The dark pass begins by expecting an empty list, and a draft with products would
            // bring up the leaving question, so the draft goes before the screen is closed.
            _s->balances().clearDraft();
            Navigation::closeView(screen);
            QVERIFY(closed());
        }
    }

    // The quantity typed with "," read as a point, moved by plus and minus (never below 0) and
    // shown in its short form; what is not a number counts as 0.
    void theQuantityFollowsItsButtons_data() {
        // "typed" goes into the quantity field, each character of "presses" is one button click,
        // "shown" is the field's text before adding, and "added" is the quantity in the counted
        // row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("added");
        QTest::newRow("2,5 and plus") << "2,5"
                                      << "+"
                                      << "3.5"
                                      << "3.5 UN";
        // 0.4 minus 1 would be -0.6, so the result is held at 0.
        QTest::newRow("0,4 and minus stops at 0") << "0,4"
                                                  << "-"
                                                  << "0"
                                                  << "0 UN";
        // Without a button press the field keeps the text as typed, so "abc" stays visible while
        // the product is added with 0.
        QTest::newRow("not a number") << "abc"
                                      << ""
                                      << "abc"
                                      << "0 UN";
        QTest::newRow("not a number and plus") << "abc"
                                               << "+"
                                               << "1"
                                               << "1 UN";
        QTest::newRow("whole, as typed") << "7"
                                         << ""
                                         << "7"
                                         << "7 UN";
        // An empty "typed" means the field is emptied first; the blank is read as 0, and two
        // pluses make 2.
        QTest::newRow("two pluses from 0") << ""
                                           << "++"
                                           << "2"
                                           << "2 UN";
        // Goes 1.5, 2.5, 1.5, 0.5, showing that the steps are whole units and keep the fraction.
        QTest::newRow("1.5 plus, minus, minus") << "1.5"
                                                << "+--"
                                                << "0.5"
                                                << "0.5 UN";
    }
    void theQuantityFollowsItsButtons() {
        QFETCH(QString, typed);
        QFETCH(QString, presses);
        QFETCH(QString, shown);
        QFETCH(QString, added);
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        StockBalanceProductForm* form = screen->form();
        QCOMPARE(form->quantityInput()->text(), QStringLiteral("0"));
        // A quantity alone is not enough to add: the button stays disabled until a product is
        // picked.
        QVERIFY(!form->addButton()->isEnabled());
        QTest::keyClicks(form->searchField()->lineEdit(), QStringLiteral("suco"));
        QTRY_COMPARE(form->suggested().size(), 1);
        form->pick(0);
        QCOMPARE(form->searchField()->text(), QStringLiteral("Suco de Laranja"));
        QVERIFY(form->addButton()->isEnabled());
        form->quantityInput()->selectAll();
        // keyClicks with an empty string sends no key and would leave the selected "0" in place,
        // so Backspace is what really empties the field.
        if (typed.isEmpty())
            QTest::keyClick(form->quantityInput(), Qt::Key_Backspace);
        else
            QTest::keyClicks(form->quantityInput(), typed);
        // Any character other than '+' presses minus, so the data rows should hold just '+' and
        // '-'.
        for (const QChar press : presses)
            BalanceScreens::click(press == u'+' ? form->plusButton() : form->minusButton());
        QCOMPARE(form->quantityInput()->text(), shown);
        // With no presses the cursor stays behind the typed text. A press rewrites the field and
        // must leave the cursor at the new end: "abc" and one plus gives "1" with the cursor at 1,
        // not 3.
        QCOMPARE(form->quantityInput()->cursorPosition(),
                 presses.isEmpty() ? int(typed.size()) : int(shown.size()));
        BalanceScreens::click(form->addButton());
        QTRY_COMPARE(countedTexts(screen),
                     QStringList{QStringLiteral("Suco de Laranja: ") + added});
        // The counted row shows only a name and quantity; the draft item must also carry the type,
        // id and unit of the product.
        const StockBalanceDraftItem item = _s->balances().draftItems().first();
        QCOMPARE(item.itemType, QStringLiteral("food"));
        QCOMPARE(item.itemId, 4);
        QCOMPARE(item.unit, QStringLiteral("UN"));
        // The form starts again: no product, an empty search, 0.
        QVERIFY(!form->chosen());
        QCOMPARE(form->searchField()->text(), QString());
        QCOMPARE(form->quantityInput()->text(), QStringLiteral("0"));
        QVERIFY(!form->addButton()->isEnabled());
        _s->balances().clearDraft();
    }

    // The suggestions name each product's group and stock; none found says so; a product once
    // picked stays chosen while the search is typed in again.
    void theSearchSuggestsTheCataloguesProducts() {
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        StockBalanceProductForm* form = screen->form();
        // Typed in capitals to show that the search ignores case; "agua" finding "Água sem gás"
        // further down shows the same for accents.
        QTest::keyClicks(form->searchField()->lineEdit(), QStringLiteral("PIZZA"));
        QTRY_COMPARE(suggestionTexts(form),
                     (QStringList{"Pizza Calabresa | Pizzas  •  Estoque atual: 12",
                                  "Pizza Marguerita | Pizzas  •  Estoque atual: 7",
                                  "Pizza Portuguesa | Pizzas  •  Estoque atual: 3"}));
        QVERIFY(form->suggestions()->isVisible());
        // Rows count from 0, so this is Pizza Marguerita, whose id is 2. It goes through the
        // list's own trigger, unlike the other tests, which call pick on the form.
        QVERIFY(form->suggestions()->trigger(1, QString()));
        QCOMPARE(form->chosen()->id, std::optional<qint64>(2));
        QVERIFY(!form->suggestions()->isVisible());
        QTest::keyClicks(form->searchField()->lineEdit(), QStringLiteral("xyz"));
        QTRY_VERIFY(form->noMatch()->isVisible());
        QCOMPARE(form->noMatch()->text(), QStringLiteral("Nenhum produto encontrado."));
        // A search without results does not undo the earlier pick, so the product can still be
        // added while the message is showing.
        QCOMPARE(form->chosen()->id, std::optional<qint64>(2));
        QVERIFY(form->addButton()->isEnabled());
        form->searchField()->lineEdit()->clear();
        QTest::keyClicks(form->searchField()->lineEdit(), QStringLiteral("agua"));
        QTRY_COMPARE(suggestionTexts(form),
                     QStringList{"Água sem gás | Bebidas  •  Estoque: ilimitado"});
        // An empty search is a state of its own: neither suggestions nor the "nothing found"
        // message may remain.
        form->searchField()->lineEdit()->selectAll();
        QTest::keyClick(form->searchField()->lineEdit(), Qt::Key_Backspace);
        QVERIFY(!form->suggestions()->isVisible());
        QVERIFY(!form->noMatch()->isVisible());
    }

    // A product counted again keeps one row, at the bottom, with its new quantity; the row's
    // button takes it out at once.
    void aProductCountedAgainMovesToTheBottom() {
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        QVERIFY(count(screen, QStringLiteral("calabresa"), QStringLiteral("Pizza Calabresa"), "2"));
        QVERIFY(count(screen, QStringLiteral("coca"), QStringLiteral("Coca-Cola 2L"), "1"));
        // The second count replaces the first, so the row must read 5 and not 2 + 5 = 7.
        QVERIFY(count(screen, QStringLiteral("calabresa"), QStringLiteral("Pizza Calabresa"), "5"));
        QTRY_COMPARE(countedTexts(screen),
                     (QStringList{"Coca-Cola 2L: 1 UN", "Pizza Calabresa: 5 UN"}));
        EntityGridView* list = screen->countedList();
        // Asks for the tooltip at the centre of the "remove" area of the first card, which ties
        // that area's position to its action.
        QCOMPARE(list->delegate().toolTip(list->cardRect(0), list->model()->index(0, 0), false,
                                          list->actionRect(0, QStringLiteral("remove")).center()),
                 QStringLiteral("Remover"));
        // Row 0 is Coca-Cola by now, because counting the pizza again moved it below.
        QVERIFY(screen->countedList()->trigger(0, QStringLiteral("remove")));
        QTRY_COMPARE(countedTexts(screen), QStringList{"Pizza Calabresa: 5 UN"});
        _s->balances().clearDraft();
    }

    // Leaving a count with products asks first: "Descartar" drops the draft, "Salvar" keeps it at
    // the back end as pending, a dismissed question stays; an empty draft leaves at once.
    void leavingAsksWhatToDoWithTheCount_data() {
        // "answer" is the dialog choice, with empty meaning closed unanswered; "sent" is the one
        // expected request method other than GET, with empty meaning none; "left" tells whether
        // the screen is gone afterwards.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveRefused");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("left");
        const QString saved =
            QStringLiteral("ok: Balanço salvo. Você pode retomá-lo depois, pela lista.");
        QTest::newRow("new, discarded") << false << "discard" << false << ""
                                        << "" << true;
        QTest::newRow("new, saved") << false << "save" << false << "POST" << saved << true;
        QTest::newRow("new, the save refused") << false << "save" << true << "POST"
                                               << "error: Contagem inválida." << false;
        QTest::newRow("new, the question dismissed") << false << "" << false << ""
                                                     << "" << false;
        QTest::newRow("edited, saved")
            << true << "save" << false << "PUT"
            << "ok: Alterações gravadas. O balanço segue pendente." << true;
        QTest::newRow("edited, discarded") << true << "discard" << false << ""
                                           << "" << true;
    }
    void leavingAsksWhatToDoWithTheCount() {
        QFETCH(bool, editing);
        QFETCH(QString, answer);
        QFETCH(bool, saveRefused);
        QFETCH(QString, sent);
        QFETCH(QString, snack);
        QFETCH(bool, left);
        // The stored count is seeded for the new-count rows too, though just the editing rows open
        // it by its id.
        StockBalanceBackendDouble::seed(_s->counts(), 1, _s->now);
        const qint64 id = _s->counts().balances[0]["id"].get<qint64>();
        // Scripts a 422 for the POST; its message is the text the refused row expects in the
        // snack, after "error: ".
        if (saveRefused)
            _s->backend().respond(
                "POST", balancesPath,
                ScriptedResponse::json(
                    422, Json{{"errors", Json::array({Json{{"code", "items"},
                                                           {"message", "Contagem inválida."}}})}}));
        const QString route =
            editing ? RouteHelper::getStockBalanceCreateRoute(id) : RouteHelper::stockBalanceCreate;
        auto* screen = open(QSize(1000, 760), route);
        QVERIFY(screen);
        // Editing fills the draft from the stored count, so the title and draft are read after
        // loading ends.
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->appBar()->title(),
                 editing ? QStringLiteral("Editar balanço") : QStringLiteral("Balanço de estoque"));
        // Three products are counted to match the three that the seeded count brings, so the size
        // checks below hold for both routes.
        if (!editing) {
            QVERIFY(
                count(screen, QStringLiteral("calabresa"), QStringLiteral("Pizza Calabresa"), "2"));
            QVERIFY(count(screen, QStringLiteral("coca"), QStringLiteral("Coca-Cola 2L"), "1"));
            QVERIFY(count(screen, QStringLiteral("suco"), QStringLiteral("Suco de Laranja"), "4"));
        }
        // A copy taken before leaving, to prove later that a refused save or a dismissed question
        // changes nothing in the draft.
        const QList<StockBalanceDraftItem> draft = _s->balances().draftItems();
        QCOMPARE(draft.size(), 3);
        QVERIFY(_s->quiet());
        // Marks where the requests caused by leaving begin. The quiet check comes first so that
        // earlier search or loading requests are not counted among them.
        const int asked = _s->backend().requestCount();
        BalanceScreens::click(screen->appBar()->backButton());
        QTRY_VERIFY(_s->dialog());
        ConfirmationDialogWidget* dialog = _s->dialog();
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("Sair sem salvar?")));
        QVERIFY(texts.contains(
            editing ? QStringLiteral("As alterações nesta contagem ainda não foram gravadas. "
                                     "Descartar mantém o balanço pendente exatamente como ele "
                                     "estava antes.")
                    : QStringLiteral("Esta contagem tem 3 produto(s) e ainda não foi salva. Você "
                                     "pode guardá-la como pendente e retomá-la depois.")));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Salvar"));
        QCOMPARE(dialog->rightButton()->label(), QStringLiteral("Descartar"));
        if (answer == QLatin1String("save"))
            BalanceScreens::click(dialog->leftButton());
        else if (answer == QLatin1String("discard"))
            BalanceScreens::click(dialog->rightButton());
        else
            QVERIFY(Navigation::closeView(dialog));
        // The checks that follow read their values once, without retrying, so the answer's effects
        // must have settled here.
        QVERIFY(_s->quiet());
        QCOMPARE(_s->top<StockBalanceCreateScreen>() == nullptr, left);
        QCOMPARE(_s->snackTexts(), snack.isEmpty() ? QStringList() : QStringList{snack});
        QStringList commands;
        Json body;
        // GET requests are skipped because reloading data is not what is tested; what remains must
        // be exactly the expected command, and body keeps its content.
        for (const RecordedRequest& r : _s->backend().requests().mid(asked))
            if (r.method != "GET") {
                commands.append(QString::fromLatin1(r.method));
                body = r.json();
            }
        QCOMPARE(commands, sent.isEmpty() ? QStringList() : QStringList{sent});
        if (!sent.isEmpty()) {
            // A new count and an edited one are both sent as pending with all three items, whether
            // by POST or by PUT.
            QCOMPARE(body["status"], Json("pending"));
            QCOMPARE(body["items"].size(), std::size_t(3));
        }
        // Only a save that went through, or a discard, ends the draft.
        const bool ended = answer == QLatin1String("discard") || (!sent.isEmpty() && left);
        // With the refused save, "sent" is POST but "left" is false, so the whole draft is still
        // expected.
        QCOMPARE(_s->balances().draftItems(), ended ? QList<StockBalanceDraftItem>() : draft);
        // The screen is still open in these rows. Emptying the draft first lets the back button
        // leave without asking again.
        if (!left) {
            _s->balances().clearDraft();
            BalanceScreens::click(screen->appBar()->backButton());
            QVERIFY(closed());
        }
    }

    // An empty count leaves at once and keeps what little it holds: its groups.
    void anEmptyCountLeavesWithoutAsking() {
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        // Chosen groups without any product do not make the count worth asking about.
        _s->balances().setSelectedCategories({2}, StockBalanceController::groupsLabel(1));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(closed());
        QVERIFY(!_s->dialog());
        // Read after the screen has closed, which shows that the choice of groups is held by the
        // controller.
        QCOMPARE(_s->balances().selectedCategoryIds(), QList<qint64>{2});
    }

    // A finalized count opened for editing says why it cannot be and goes back.
    void aFinalizedCountIsNotEdited() {
        StockBalanceBackendDouble::seed(_s->counts(), 1, _s->now);
        _s->counts().balances[0]["status"] = "finalized";
        const qint64 id = _s->counts().balances[0]["id"].get<qint64>();
        // Does not use open, which keeps reading the screen's names while it waits; this screen
        // closes by itself, so the pointer may not last that long.
        _s->hosted->host().resize(1000, 760);
        QVERIFY(
            _s->openRoute<StockBalanceCreateScreen>(RouteHelper::getStockBalanceCreateRoute(id)));
        QVERIFY(closed());
        QCOMPARE(
            _s->snackTexts(),
            QStringList{"error: Este balanço já foi finalizado e não pode mais ser alterado."});
        // The refused screen must not stay in the navigation stack: the initial route is all that
        // remains.
        QCOMPARE(_s->routes(), QStringList{RouteHelper::initial});
    }

    // "Continuar" with every product of the chosen groups counted asks for one preview and opens
    // the summary; with some left, it shows them first.
    void continuingGoesPastTheUncountedProducts_data() {
        // An empty list of groups means every group, and "uncounted" is how many products the
        // intermediate screen should list.
        QTest::addColumn<QList<qint64>>("groups");
        QTest::addColumn<int>("uncounted");
        // Bebidas also holds "Água sem gás", which has unlimited stock and is not counted here,
        // yet no product is expected to be left over.
        QTest::newRow("every product of Bebidas counted") << QList<qint64>{2} << 0;
        QTest::newRow("every group: the pizzas are left") << QList<qint64>{} << 3;
    }
    void continuingGoesPastTheUncountedProducts() {
        QFETCH(QList<qint64>, groups);
        QFETCH(int, uncounted);
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        _s->balances().setSelectedCategories(groups,
                                             StockBalanceController::groupsLabel(groups.size()));
        // Choosing groups does not enable the button; a counted product is needed.
        QVERIFY(!screen->form()->continueButton()->isEnabled());
        QVERIFY(count(screen, QStringLiteral("coca"), QStringLiteral("Coca-Cola 2L"), "20"));
        QVERIFY(count(screen, QStringLiteral("suco"), QStringLiteral("Suco de Laranja"), "5"));
        QTRY_VERIFY(screen->form()->continueButton()->isEnabled());
        BalanceScreens::click(screen->form()->continueButton());
        if (uncounted > 0) {
            auto* list = _s->waitTop<StockBalanceUncountedScreen>();
            QVERIFY(list);
            QCOMPARE(list->lines().size(), uncounted);
            // One preview has been asked for by the time the uncounted products appear, and
            // skipping them asks for a second. That is why the total below is 2 on this path and 1
            // on the direct one.
            QCOMPARE(int(_s->requestsTo("POST", previewPath).size()), 1);
            BalanceScreens::click(list->skipButton());
        }
        auto* summary = _s->waitTop<StockBalanceSummaryScreen>();
        QVERIFY(summary);
        QVERIFY(summary->isDraftMode());
        QCOMPARE(_s->hosted->navigator().currentRoute(), QStringLiteral("/stock-balance-summary"));
        QCOMPARE(int(_s->requestsTo("POST", previewPath).size()), uncounted > 0 ? 2 : 1);
        // Reaching the summary does not use up the draft: both counted products are still in it.
        QCOMPARE(_s->balances().draftItems().size(), 2);
        QVERIFY(_s->quiet());
        _s->balances().clearDraft();
    }

    // "Alterar" opens the picker with the groups chosen; its answer sets the groups and the label.
    void theGroupsComeFromThePicker() {
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        QCOMPARE(screen->groupsLabel()->text(), QStringLiteral("Todos os grupos selecionados"));
        BalanceScreens::click(screen->changeGroupsButton());
        auto* picker = _s->waitTop<StockBalanceGroupPickerScreen>();
        QVERIFY(picker);
        // The rows are used next, so the groups must have been loaded first.
        QTRY_VERIFY(!picker->isLoading());
        // All groups are chosen when the picker opens. This click and the one on the first row
        // must together leave one group, the one with id 2.
        BalanceScreens::click(picker->allRow());
        BalanceScreens::click(picker->rows().first());
        picker->confirm();
        QTRY_COMPARE(screen->groupsLabel()->text(), QStringLiteral("1 grupo(s) selecionado(s)"));
        QCOMPARE(_s->balances().selectedCategoryIds(), QList<qint64>{2});
    }
};

}  // namespace StockBalanceCreateScreenTest

// Supplies main with the application object and runs the class's slots. The moc file has to be
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(StockBalanceCreateScreenTest::TestStockBalanceCreateScreen)
#include "tst_stock_balance_create_screen.moc"
