/*
 * Drives the stock count summary screen through a real navigator, with a back-end double that
 * records requests and holds the counts and product stocks. Each test gets a fresh harness in
 * `_s`: it opens a route, waits for the work to settle, clicks real buttons, then compares the
 * screen's rows, the dialog and snack texts, the recorded requests and the double's data. The
 * screen has two sources: a draft held in the shared balances controller, and a saved count named
 * by the route's id. Waiting must come before counting requests, since screens load asynchronously
 * and an early count would miss or misplace a request.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/screens/stock_balance_create_screen.h"
#include "features/stock/screens/stock_balance_list_screen.h"
#include "features/stock/screens/stock_balance_summary_screen.h"
#include "features/stock/screens/stock_balance_uncounted_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/stock_balance_screen_support.h"
#include "features/stock/widgets/stock_balance_product_form.h"
#include "features/stock/widgets/stock_search_field.h"
#include "features/stock/widgets/stock_tint_band.h"
#include "support/program_assets.h"
#include "support/test_metatypes.h"

namespace StockBalanceSummaryScreenTest {

using namespace StockBalanceTestSupport;

namespace {

// Loading the list is a GET on this path and saving a count is a POST on it. A single count lives
// under it, with its id appended.
const QString balancesPath = StockBalanceBackendDouble::base;

// Flattens each row into "title | subtitle | value (role) | note", so one comparison covers the
// wording, the order of the rows and the colour role. It reads the row model, not what is painted.
QStringList tileTexts(const StockBalanceSummaryScreen* screen) {
    QStringList out;
    for (const StockLine& line : screen->rows().rows())
        out.append(line.title + QStringLiteral(" | ") + line.subtitle + QStringLiteral(" | ") +
                   line.value + QStringLiteral(" (") + line.valueRole + QStringLiteral(") | ") +
                   line.note);
    return out;
}

// Collects the labels at any depth in the dialog and skips empty ones. Callers look for a text
// with contains(), so the order of the labels doesn't matter.
QStringList dialogTexts(const ConfirmationDialogWidget* dialog) {
    QStringList out;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) out.append(label->text());
    return out;
}

// A saved count's lines as the back end keeps them: three products of the catalogue.
Json savedLines() {
    // The three amounts are taken as Json so that whole and fractional numbers keep their own
    // type: 12 stays an integer and 9.5 a double.
    const auto line = [](qint64 id, const char* name, const char* group, const Json& before,
                         const Json& counted, const Json& difference) {
        return Json{{"item_type", "food"},
                    {"item_id", id},
                    {"name", name},
                    {"category_name", group},
                    {"unit", "UN"},
                    {"stock_before", before},
                    {"stock_counted", counted},
                    {"difference", difference}};
    };
    // Each difference is written out as counted minus before: 10 - 12 = -2, 9.5 - 7 = 2.5, 24 - 24
    // = 0. A lower, a higher and an equal count give the three colour roles the tests expect.
    return Json::array({line(1, "Pizza Calabresa", "Pizzas", 12, 10, -2),
                        line(2, "Pizza Marguerita", "Pizzas", 7, 9.5, 2.5),
                        line(3, "Coca-Cola 2L", "Bebidas", 24, 24, 0)});
}

// Sets just the id, name and counted quantity. The group, unit and system stock that the preview's
// rows show are not given here, so they have to come from loading the preview.
StockBalanceDraftItem counted(qint64 id, const QString& name, double quantity) {
    StockBalanceDraftItem item;
    item.itemId = id;
    item.name = name;
    item.countedQuantity = quantity;
    return item;
}

}  // namespace

// A count's summary on a real navigator against the double: the preview of the count typed with
// its save and finalize, a saved count with its state, finalize, discard and edit, the questions
// before each, and the way back to the counts list.
class TestStockBalanceSummaryScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceScreens> _s;

    // The counts list, then the summary of `route` over it.
    StockBalanceSummaryScreen* open(QSize size, const QString& route) {
        // Resizes first, so the screen is laid out at the wanted size from the start. On any
        // failure the method returns null, and callers must check that with QVERIFY before using
        // the screen.
        _s->hosted->host().resize(size);
        if (!_s->openRoute<StockBalanceListScreen>(RouteHelper::stockBalance) || !_s->quiet())
            return nullptr;
        const QVariant none;
        // Keeps the running navigation in `answer`, so a test can later wait for the screen to
        // close and read what it handed back. A further call to open() replaces the earlier one.
        _s->answer.emplace(startTask(Navigation::toNamedForResult(route, none)));
        auto* screen = _s->waitTop<StockBalanceSummaryScreen>();
        // Loading also ends when the count can't be loaded, so a screen showing an error message
        // is returned like any other.
        if (!screen ||
            !QTest::qWaitFor([screen] { return !screen->isLoading(); }, TestWaits::limitMs))
            return nullptr;
        return _s->quiet() ? screen : nullptr;
    }
    // A draft of three products with its preview, as the entry screen leaves it.
    bool preview() {
        // Fills the controller directly instead of going through the entry screen. Tests call this
        // with the summary already open, so the screen has to follow the controller's changes by
        // itself.
        StockBalanceController& balances = _s->balances();
        balances.addDraftItem(counted(1, QStringLiteral("Pizza Calabresa"), 14));
        balances.addDraftItem(counted(2, QStringLiteral("Pizza Marguerita"), 9.5));
        balances.addDraftItem(counted(3, QStringLiteral("Coca-Cola 2L"), 24));
        // The awaited result is negated: a false or empty result means the preview loaded, and
        // preview() then returns true.
        return !awaitTask(balances.loadPreview());
    }
    // Waits for the question, presses the right button for yes or the left one for no, and lets
    // the resulting work settle. It returns a bool because QVERIFY inside a helper would leave
    // only the helper, not the calling test.
    bool answerDialog(bool yes) {
        if (!QTest::qWaitFor([this] { return _s->dialog() != nullptr; }, TestWaits::limitMs))
            return false;
        ConfirmationDialogWidget* dialog = _s->dialog();
        // The casts give both branches of the conditional one common type, whatever classes the
        // two buttons have.
        BalanceScreens::click(yes ? static_cast<QWidget*>(dialog->rightButton())
                                  : static_cast<QWidget*>(dialog->leftButton()));
        return _s->quiet();
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the whole application, so it is cleared once the last test has
    // run.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Qt Test runs this before every test function and again for every data row, so requests,
    // snacks, counts and the draft don't carry over from one row to the next.
    void init() {
        // Goes back to the light theme, because aSavedCountShowsItsState ends with the dark one
        // applied.
        BalanceScreens::applyTheme(false);
        _s = std::make_unique<BalanceScreens>(QSize(1000, 760));
        QVERIFY(_s->ready());
    }
    void cleanup() {
        // Pending work must have settled before the harness that it uses is destroyed.
        QVERIFY(_s->quiet());
        _s.reset();
    }

    // The preview's lines: the difference with its sign, colour and unit over the system's stock
    // and the count; "Salvar" and "Finalizar" under them. Without a preview there is nothing.
    void theDraftShowsItsPreview() {
        // Opened before any draft exists, so the same screen is seen first with its empty message
        // and then filled once the preview arrives.
        auto* screen = open(QSize(1000, 760), RouteHelper::stockBalanceSummary);
        QVERIFY(screen);
        QVERIFY(screen->isDraftMode());
        QCOMPARE(screen->messageTitle(), QStringLiteral("Nada para mostrar ainda"));
        QVERIFY(!screen->buttonRow()->isVisible());
        QVERIFY(preview());
        // The sign comes from counted minus system stock: 14 - 12 gives +2, 9.5 - 7 gives +2.5,
        // and 24 - 24 gives a plain 0 in the hint colour. The comparison is retried because the
        // rows follow the controller's preview.
        QTRY_COMPARE(
            tileTexts(screen),
            (QStringList{"Pizza Calabresa | Pizzas | +2 UN (stockBlueText) | Sistema 12 → "
                         "contado 14",
                         "Pizza Marguerita | Pizzas | +2.5 UN (stockBlueText) | Sistema 7 "
                         "→ contado 9.5",
                         "Coca-Cola 2L | Bebidas | 0 UN (hint) | Sistema 24 → contado 24"}));
        QCOMPARE(screen->messageTitle(), QString());
        // A draft offers save and finalize. Discard, edit and the status band belong to a saved
        // count and stay hidden here.
        QVERIFY(screen->saveButton()->isVisible());
        QVERIFY(screen->finalizeButton()->isVisible());
        QVERIFY(!screen->discardButton()->isVisible());
        QVERIFY(!screen->editButton()->isVisible());
        QVERIFY(!screen->statusBand()->isVisible());
        _s->balances().clearDraft();
    }

    // "Salvar" sends at once; "Finalizar" asks first and sends nothing on "no". Either save ends
    // on the counts list, reloaded, with its message.
    void theDraftIsSavedOrFinalized_data() {
        QTest::addColumn<QString>("status");
        // Set only for finalizing, since a plain save asks no question that could be refused.
        QTest::addColumn<bool>("refuseFirst");
        QTest::addColumn<QString>("snack");
        QTest::newRow("saved") << "pending" << false
                               << "ok: Balanço salvo. Você pode retomá-lo depois, pela lista.";
        QTest::newRow("finalized after a no")
            << "finalized" << true << "ok: Balanço finalizado e estoque ajustado.";
    }
    void theDraftIsSavedOrFinalized() {
        QFETCH(QString, status);
        QFETCH(bool, refuseFirst);
        QFETCH(QString, snack);
        auto* screen = open(QSize(1000, 760), RouteHelper::stockBalanceSummary);
        QVERIFY(screen);
        QVERIFY(preview());
        // A click on a disabled button does nothing, so the test waits until the preview has made
        // the buttons usable.
        QTRY_VERIFY(screen->finalizeButton()->isEnabled());
        const bool finalizing = status == StockBalanceStatus::finalized;
        CustomButtonWidget* button = finalizing ? screen->finalizeButton() : screen->saveButton();
        if (refuseFirst) {
            BalanceScreens::click(button);
            QTRY_VERIFY(_s->dialog());
            QVERIFY(dialogTexts(_s->dialog()).contains(QStringLiteral("Finalizar balanço?")));
            QVERIFY(dialogTexts(_s->dialog())
                        .contains(QStringLiteral("O estoque de cada produto será ajustado para a "
                                                 "quantidade contada. Essa ação não pode ser "
                                                 "desfeita.")));
            // After a "no" there must be no POST at all, and the same screen object must still be
            // on top, so the second click below starts from an unchanged state.
            QVERIFY(answerDialog(false));
            QVERIFY(_s->requestsTo("POST", balancesPath).isEmpty());
            QCOMPARE(_s->top<StockBalanceSummaryScreen>(), screen);
        }
        // Taken after the list's first load, so the later check for `lists + 1` proves exactly one
        // reload after the save.
        const int lists = int(_s->requestsTo("GET", balancesPath).size());
        BalanceScreens::click(button);
        if (finalizing) QVERIFY(answerDialog(true));
        QTRY_VERIFY(_s->top<StockBalanceListScreen>());
        QVERIFY(_s->quiet());
        // The exact route stack shows that the summary was removed and that the list underneath
        // was reused, not pushed a second time.
        QCOMPARE(_s->routes(), (QStringList{RouteHelper::initial, RouteHelper::stockBalance}));
        QCOMPARE(_s->snackTexts(), QStringList{snack});
        const QList<RecordedRequest> saves = _s->requestsTo("POST", balancesPath);
        // Exactly one POST in total, which also covers the finalize row, where the button was
        // clicked twice but confirmed once.
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().json()["status"], Json(status.toStdString()));
        QCOMPARE(int(_s->requestsTo("GET", balancesPath).size()), lists + 1);
        // A successful save must empty the draft, or the next count would start with these three
        // products.
        QVERIFY(_s->balances().draftItems().isEmpty());
        QCOMPARE(_s->counts().balances[0]["status"], Json(status.toStdString()));
        // A finalized count has set the stock to what was counted.
        QCOMPARE(_s->counts().products["2"]["stock"], finalizing ? Json(9.5) : Json(7));
    }

    // A save the back end refuses keeps the screen, the draft and the preview.
    void aRefusedSaveKeepsEverything() {
        auto* screen = open(QSize(1000, 760), RouteHelper::stockBalanceSummary);
        QVERIFY(screen);
        QVERIFY(preview());
        // The scripted answer is tied to the method and the path, so the POST fails while a GET on
        // the same path is not affected.
        _s->backend().respond("POST", balancesPath, ScriptedResponse::json(500, Json::object()));
        QTRY_VERIFY(screen->saveButton()->isEnabled());
        BalanceScreens::click(screen->saveButton());
        QVERIFY(_s->quiet());
        QCOMPARE(_s->snackTexts(),
                 QStringList{"error: Não foi possível salvar o balanço (HTTP 500)."});
        QCOMPARE(_s->top<StockBalanceSummaryScreen>(), screen);
        // The draft, its preview and the three rows must all survive, so the user can try again
        // without counting anew.
        QCOMPARE(_s->balances().draftItems().size(), 3);
        QVERIFY(_s->balances().preview());
        QCOMPARE(screen->rows().rowCount(), 3);
        _s->balances().clearDraft();
    }

    // A saved count shows its state in a band; only a pending one has buttons and the edit.
    void aSavedCountShowsItsState_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("actions");
        QTest::newRow("pending") << "pending"
                                 << "Pendente desde 31/05/2026 14:37 — o estoque ainda não foi "
                                    "ajustado."
                                 << "stockOrangeText" << true;
        QTest::newRow("finalized") << "finalized"
                                   << "Finalizado em 31/05/2026 14:37 — o estoque já foi ajustado."
                                   << "stockGreenText" << false;
        // Any state other than pending or finalized: the band reads as pending, but no buttons are
        // offered, so the text and the actions are decided separately.
        QTest::newRow("another state") << "draft"
                                       << "Pendente desde 31/05/2026 14:37 — o estoque ainda não "
                                          "foi ajustado."
                                       << "stockOrangeText" << false;
    }
    void aSavedCountShowsItsState() {
        QFETCH(QString, status);
        QFETCH(QString, band);
        QFETCH(QString, role);
        QFETCH(bool, actions);
        StockBalanceBackendDouble::seed(_s->counts(), 1, _s->now);
        // The seeded count is overwritten before the screen opens, because the screen takes the
        // state and the lines from what the double returns at loading.
        _s->counts().balances[0]["status"] = status.toStdString();
        _s->counts().balances[0]["items"] = savedLines();
        const qint64 id = _s->counts().balances[0]["id"].get<qint64>();
        // Two themes and two widths make four openings for each row. The widths differ by a single
        // pixel, and the body column must stay within its maximum at both.
        for (bool dark : {false, true}) {
            BalanceScreens::applyTheme(dark);
            for (int width : {760, 761}) {
                auto* screen =
                    open(QSize(width, 760), RouteHelper::getStockBalanceSummaryRoute(id));
                QVERIFY(screen);
                QVERIFY(!screen->isDraftMode());
                QCOMPARE(screen->statusText()->text(), band);
                QCOMPARE(screen->statusBand()->role(), role);
                QCOMPARE(tileTexts(screen),
                         (QStringList{"Pizza Calabresa | Pizzas | -2 UN (error) | Sistema 12 → "
                                      "contado 10",
                                      "Pizza Marguerita | Pizzas | +2.5 UN (stockBlueText) | "
                                      "Sistema 7 → contado 9.5",
                                      "Coca-Cola 2L | Bebidas | 0 UN (hint) | Sistema 24 → "
                                      "contado 24"}));
                QCOMPARE(screen->buttonRow()->isVisible(), actions);
                QCOMPARE(screen->editButton()->isVisible(), actions);
                // A pending count can be discarded instead of saved, because it already exists on
                // the back end.
                if (actions) {
                    QVERIFY(screen->discardButton()->isVisible());
                    QVERIFY(!screen->saveButton()->isVisible());
                    QCOMPARE(screen->editButton()->toolTip(), QStringLiteral("Editar contagem"));
                }
                QCOMPARE(screen->bodyColumn()->width() <= StockBalanceSummaryScreen::bodyMaxWidth,
                         true);
                // Pictures are taken for the pending and finalized rows only. The state and width
                // go into the name so that the shots don't overwrite each other.
                if (status != QLatin1String("draft"))
                    QVERIFY(_s->shoot(
                        QStringLiteral("stock_balance_summary_%1_%2").arg(status).arg(width),
                        dark));
                // Leaving without a change hands back false: the list does not load again.
                const int lists = int(_s->requestsTo("GET", balancesPath).size());
                QTest::keyClick(screen, Qt::Key_Escape);
                QVERIFY(_s->answer->wait());
                QCOMPARE(_s->answer->result(), QVariant(false));
                QVERIFY(_s->quiet());
                QCOMPARE(int(_s->requestsTo("GET", balancesPath).size()), lists);
                // open() pushes the counts list each time, so the stack is taken back to the
                // initial route before the next round.
                Navigation::backUntil(RouteHelper::initial);
                QVERIFY(_s->quiet());
            }
        }
    }

    // A pending count finalized or discarded after its question: "no" sends nothing; "yes" sends
    // the command, says so and hands back true, so that the list loads again. A refusal stays, and
    // a command whose connection was lost once sent is not sent again.
    void aPendingCountIsFinalizedOrDiscarded_data() {
        QTest::addColumn<bool>("finalize");
        // Chooses the button: finalize when true, discard when false. `answer` then says how the
        // back end behaves: "done", "refused" or "lost".
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("snack");
        const QString finalizeTitle = QStringLiteral("Finalizar balanço?");
        const QString finalizeText = QStringLiteral(
            "O estoque de cada produto será ajustado para a quantidade contada. Essa ação não pode "
            "ser desfeita.");
        const QString discardTitle = QStringLiteral("Descartar balanço?");
        const QString discardText = QStringLiteral(
            "Este balanço pendente será excluído e a contagem será perdida. O estoque não será "
            "alterado. Essa ação não pode ser desfeita.");
        QTest::newRow("finalized") << true << "done"
                                   << "PATCH" << finalizeTitle << finalizeText
                                   << "ok: Balanço finalizado e estoque ajustado.";
        QTest::newRow("discarded")
            << false << "done"
            << "DELETE" << discardTitle << discardText << "ok: Balanço descartado.";
        QTest::newRow("finalized elsewhere meanwhile")
            << true << "refused"
            << "PATCH" << finalizeTitle << finalizeText << "error: Este balanço já foi finalizado.";
        QTest::newRow("discard refused")
            << false << "refused"
            << "DELETE" << discardTitle << discardText << "error: Este balanço já foi finalizado.";
        QTest::newRow("the finalize's connection lost")
            << true << "lost"
            << "PATCH" << finalizeTitle << finalizeText
            << "error: Não foi possível finalizar o balanço (HTTP 1).";
        QTest::newRow("the discard's connection lost")
            << false << "lost"
            << "DELETE" << discardTitle << discardText
            << "error: Não foi possível descartar o balanço (HTTP 1).";
    }
    void aPendingCountIsFinalizedOrDiscarded() {
        QFETCH(bool, finalize);
        QFETCH(QString, answer);
        QFETCH(QString, method);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, snack);
        // Two counts are seeded so that the final check can tell a count that changed state from
        // one that was removed.
        StockBalanceBackendDouble::seed(_s->counts(), 2, _s->now);
        const qint64 id = _s->counts().balances[0]["id"].get<qint64>();
        // Opened from the list's card, which loads again when the summary answers true.
        _s->hosted->host().resize(1000, 760);
        // The list is opened directly instead of through open(), because here the list itself must
        // receive the summary's answer and act on it.
        auto* list = _s->openRoute<StockBalanceListScreen>(RouteHelper::stockBalance);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().rowCount(), 2);
        QVERIFY(_s->quiet());
        // Opens the first card, which is the count whose id was read above. The request path
        // checked below depends on that match.
        QVERIFY(list->body()->view()->trigger(0, QString()));
        auto* screen = _s->waitTop<StockBalanceSummaryScreen>();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->isLoading());
        CustomButtonWidget* button = finalize ? screen->finalizeButton() : screen->discardButton();
        QTRY_VERIFY(button->isEnabled());
        // Discarding is a DELETE on the count's own path. Finalizing is a PATCH with a suffix, so
        // id 7 would give the base path followed by "/7/finalize".
        QString path = balancesPath + u'/' + QString::number(id);
        if (method == QLatin1String("PATCH")) path += QStringLiteral("/finalize");
        // Counts the requests with this exact method and path, so loads of the list or of the
        // count are left out.
        const auto commands = [this, path, method] {
            return int(_s->requestsTo(method.toLatin1(), path).size());
        };
        BalanceScreens::click(button);
        QTRY_VERIFY(_s->dialog());
        QVERIFY(dialogTexts(_s->dialog()).contains(title));
        QVERIFY(dialogTexts(_s->dialog()).contains(text));
        QVERIFY(answerDialog(false));
        QCOMPARE(commands(), 0);
        // Another PC finalizes the count meanwhile, or the answer never comes back.
        if (answer == QLatin1String("refused")) _s->counts().balances[0]["status"] = "finalized";
        // Scripted after the "no" and before the "yes", so the dropped connection meets the
        // confirmed command.
        if (answer == QLatin1String("lost"))
            _s->backend().respond(method.toLatin1(), path, ScriptedResponse::dropped());
        BalanceScreens::click(button);
        QVERIFY(answerDialog(true));
        QVERIFY(_s->quiet());
        // One request even when the connection drops: the command may already have taken effect,
        // so an automatic second try would risk applying it twice.
        QCOMPARE(commands(), 1);
        QCOMPARE(_s->snackTexts(), QStringList{snack});
        // After a refusal or a lost answer the summary stays on top, and the checks of the list
        // below don't apply.
        if (answer != QLatin1String("done")) {
            QCOMPARE(_s->top<StockBalanceSummaryScreen>(), screen);
            return;
        }
        QTRY_COMPARE(_s->top<StockBalanceListScreen>(), list);
        QVERIFY(_s->quiet());
        // A finalized count stays in the list, which keeps 2 rows. A discarded one is gone, so 1
        // row is left and the other, still pending, count moves up to row 0.
        QCOMPARE(list->rows().rowCount(), finalize ? 2 : 1);
        QCOMPARE(list->rows().row(0).status,
                 finalize ? StockBalanceStatus::finalized : StockBalanceStatus::pending);
    }

    // The edit opens the count in the entry screen; coming back loads it again and the screen
    // hands back true.
    void anEditLoadsTheCountAgain() {
        StockBalanceBackendDouble::seed(_s->counts(), 1, _s->now);
        const qint64 id = _s->counts().balances[0]["id"].get<qint64>();
        auto* screen = open(QSize(1000, 760), RouteHelper::getStockBalanceSummaryRoute(id));
        QVERIFY(screen);
        const QString detail = balancesPath + u'/' + QString::number(id);
        // The baseline: opening the summary loads the count exactly once.
        QCOMPARE(int(_s->requestsTo("GET", detail).size()), 1);
        BalanceScreens::click(screen->editButton());
        auto* entry = _s->waitTop<StockBalanceCreateScreen>();
        QVERIFY(entry);
        QTRY_VERIFY(!entry->isLoading());
        QCOMPARE(_s->hosted->navigator().currentRoute(),
                 QStringLiteral("/stock-balance-create?id=") + QString::number(id));
        _s->balances().removeDraftItem(0);
        _s->balances().clearDraft();
        BalanceScreens::click(entry->appBar()->backButton());
        QTRY_COMPARE(_s->top<StockBalanceSummaryScreen>(), screen);
        QVERIFY(_s->quiet());
        // Three loads in all: the first opening, the entry screen's own load and the reload on
        // coming back.
        QCOMPARE(int(_s->requestsTo("GET", detail).size()), 3);
        // True although nothing was saved in the entry screen: coming back from the edit is enough
        // to count as a change, and leave() then hands back true.
        QVERIFY(screen->changed());
        screen->leave();
        QVERIFY(_s->answer->wait());
        QCOMPARE(_s->answer->result(), QVariant(true));
    }

    // A count that cannot be loaded says so; an id that is not a number opens the draft.
    void whatTheRouteOpens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QString>("message");
        // No count is seeded for this test, so id 77 finds nothing. The route still names a saved
        // count, so the screen stays out of draft mode and shows the loading error.
        QTest::newRow("no such count")
            << "/stock-balance-summary?id=77" << false << "Não foi possível carregar este balanço";
        // "7a" must not be read as 7. The whole text has to be a number, otherwise the screen
        // falls back to the draft, as it does for an empty id.
        QTest::newRow("an id that is not a number")
            << "/stock-balance-summary?id=7a" << true << "Nada para mostrar ainda";
        QTest::newRow("an empty id")
            << "/stock-balance-summary?id=" << true << "Nada para mostrar ainda";
    }
    void whatTheRouteOpens() {
        QFETCH(QString, route);
        QFETCH(bool, draft);
        QFETCH(QString, message);
        auto* screen = open(QSize(1000, 760), route);
        QVERIFY(screen);
        QCOMPARE(screen->isDraftMode(), draft);
        QCOMPARE(screen->messageTitle(), message);
        // Neither a failed load nor an empty draft leaves anything to act on, so the buttons and
        // the edit are hidden in all three rows.
        QVERIFY(!screen->buttonRow()->isVisible());
        QVERIFY(!screen->editButton()->isVisible());
    }

    // The whole road: the list's "+", products counted and the rest zeroed, the summary's
    // "Finalizar", and back on the list with the count at its top and the stock set.
    void aCountFromTheListToItsFinalization() {
        // The two earlier counts are dated one day back, so the count made here is the newest and
        // is expected in row 0.
        StockBalanceBackendDouble::seed(_s->counts(), 2, _s->now.addDays(-1));
        _s->hosted->host().resize(1000, 760);
        auto* list = _s->openRoute<StockBalanceListScreen>(RouteHelper::stockBalance);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().rowCount(), 2);
        BalanceScreens::click(list->addButton());
        auto* entry = _s->waitTop<StockBalanceCreateScreen>();
        QVERIFY(entry);
        // The group names must have arrived before a group is chosen below.
        QTRY_VERIFY(!entry->names().groupNames.empty());
        QVERIFY(_s->quiet());
        // The group is chosen through the controller instead of by clicks. The label passed here
        // is the one the list's card shows at the end.
        _s->balances().setSelectedCategories({1}, StockBalanceController::groupsLabel(1));
        StockBalanceProductForm* form = entry->form();
        QTest::keyClicks(form->searchField()->lineEdit(), QStringLiteral("calabresa"));
        // Suggestions arrive after the typing, hence the retry. Exactly one match is required,
        // because pick(0) takes the first without looking at its name.
        QTRY_COMPARE(form->suggested().size(), 1);
        form->pick(0);
        // Selects what the field already holds, so the typed "10" replaces it instead of being
        // added to it.
        form->quantityInput()->selectAll();
        QTest::keyClicks(form->quantityInput(), QStringLiteral("10"));
        BalanceScreens::click(form->addButton());
        QTRY_VERIFY(form->continueButton()->isEnabled());
        BalanceScreens::click(form->continueButton());
        auto* uncounted = _s->waitTop<StockBalanceUncountedScreen>();
        QVERIFY(uncounted);
        // One product of the group is counted and two are left. Once those are zeroed, the summary
        // has 1 + 2 = 3 rows.
        QCOMPARE(uncounted->lines().size(), 2);
        BalanceScreens::click(uncounted->zeroAllButton());
        // Zeroing asks for confirmation as well. Its button is found by object name in the top
        // view and must exist before it is clicked.
        QTRY_VERIFY(
            _s->hosted->topView()->findChild<QPushButton*>(QStringLiteral("zeroAllConfirm")));
        BalanceScreens::click(
            _s->hosted->topView()->findChild<QPushButton*>(QStringLiteral("zeroAllConfirm")));
        // The way on opens once the remaining products have been given their zero.
        QTRY_VERIFY(uncounted->continueButton()->isEnabled());
        BalanceScreens::click(uncounted->continueButton());
        auto* summary = _s->waitTop<StockBalanceSummaryScreen>();
        QVERIFY(summary);
        QTRY_COMPARE(summary->rows().rowCount(), 3);
        QVERIFY(_s->quiet());
        for (bool dark : {false, true}) {
            BalanceScreens::applyTheme(dark);
            QVERIFY(_s->shoot(QStringLiteral("stock_balance_summary_draft"), dark));
        }
        BalanceScreens::applyTheme(false);
        BalanceScreens::click(summary->finalizeButton());
        QVERIFY(answerDialog(true));
        QTRY_COMPARE(_s->top<StockBalanceListScreen>(), list);
        QVERIFY(_s->quiet());
        QCOMPARE(_s->routes(), (QStringList{RouteHelper::initial, RouteHelper::stockBalance}));
        // The two seeded counts plus the new one. The list object is the one opened at the start,
        // so it has reloaded itself.
        QTRY_COMPARE(list->rows().rowCount(), 3);
        QCOMPARE(list->rows().row(0).status, StockBalanceStatus::finalized);
        QCOMPARE(list->rows().row(0).categoriesLabel, QStringLiteral("1 grupo(s) selecionado(s)"));
        // Product 1 takes the typed 10 and product 2 the zero given to the uncounted. Product 3
        // keeps its 24: it is a drink, outside the chosen group, so the count must not touch it.
        QCOMPARE(_s->counts().products["1"]["stock"], Json(10));
        QCOMPARE(_s->counts().products["2"]["stock"], Json(0));
        QCOMPARE(_s->counts().products["3"]["stock"], Json(24));
        QCOMPARE(_s->snackTexts(), QStringList{"ok: Balanço finalizado e estoque ajustado."});
    }
};

}  // namespace StockBalanceSummaryScreenTest

QTEST_MAIN(StockBalanceSummaryScreenTest::TestStockBalanceSummaryScreen)
#include "tst_stock_balance_summary_screen.moc"
