/*
 * Runs CategoryNameDialogModel against a scripted backend, from typing through to the suggestions
 * held by CategoryController. Each case gets a new WiringFixture in init(). open() then builds a
 * model around a hand-driven timer, and pause() fires that timer and checks how many suggestion
 * requests have gone out. The controller holds the suggestions, not the model, so the cases read
 * them from there after the pause. The closing cases use other timers: one that only notes its
 * cancelling, and the real QtDebounceTimer.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_name_dialog_model.h"
#include "helper/get_di.h"
#include "support/manual_debounce_timer.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "support/wiring_fixture.h"
#include "util/debounce_timer.h"
#include "util/json.h"

namespace CategoryNameDialogModelTest {

namespace {

const QString nameSuggestPath = QStringLiteral("/api/v1/vendor/category/suggest");

// The ids equal the places in the list, so with the main category as option 0, option 3 is id 3.
// The second entry has no name on purpose: it must still take up an option, with an empty label,
// or the options after it would shift.
QList<CategoryModel> parents() {
    CategoryModel pizzas;
    pizzas.id = 1;
    pizzas.name = "Pizzas";
    CategoryModel nameless;
    nameless.id = 2;
    CategoryModel bebidas;
    bebidas.id = 3;
    bebidas.name = "Bebidas";
    return {pizzas, nameless, bebidas};
}

}  // namespace

class TestCategoryNameDialogModel : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    BackendDouble* _backend = nullptr;
    // Points into the model made by the latest open(), which owns the timer. A second open() moves
    // the pointer to the new model's timer, and it must not be used once that model is destroyed.
    ManualDebounceTimer* _timer = nullptr;

    CategoryController& controller() { return Get::find<CategoryController>(); }

    // Leaving out offered gives a dialog without a parent choice, while an empty list still shows
    // one with just the main category.
    std::unique_ptr<CategoryNameDialogModel> open(
        std::optional<qint64> parentId = std::nullopt, std::optional<QString> name = std::nullopt,
        std::optional<QList<CategoryModel>> offered = std::nullopt) {
        auto timer = std::make_unique<ManualDebounceTimer>();
        // The pointer has to be taken before the move below, which leaves timer null.
        _timer = timer.get();
        return std::make_unique<CategoryNameDialogModel>(controller(), "Nova categoria", parentId,
                                                         name, offered, std::move(timer));
    }

    // Ends the pause and waits for the request it starts, if any.
    void pause(int requestsExpected) {
        // requestsExpected is the running total for the case, not the number this pause adds:
        // typingAsksOnceTypingPauses() passes 0, 1 and then 2. fire() must find a wait to end, so
        // a pause without typing before it fails here.
        QVERIFY(_timer->fire());
        if (requestsExpected > 0)
            QVERIFY(_backend->waitForRequestsTo(nameSuggestPath, requestsExpected));
        // Settling before the exact count gives a surplus request time to arrive, so that it fails
        // the comparison instead of slipping past it.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(nameSuggestPath), requestsExpected);
    }

    // Holds the raw query strings since init(), in the order asked, so a later check repeats the
    // earlier ones too.
    QStringList queries() const {
        QStringList out;
        for (const RecordedRequest& r : _backend->requestsTo(nameSuggestPath)) out.append(r.query);
        return out;
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        // Answers with the query plus "s" and a fixed count of 7, so an expected suggestion
        // follows from the typed text: "Pi" brings {"Pis", 7}.
        _backend->on("GET", nameSuggestPath, [](const RecordedRequest& r) {
            const QString q = QUrlQuery(r.query).queryItemValue("q", QUrl::FullyDecoded);
            return ScriptedResponse::json(
                200, Json::array({{{"nome", (q + "s").toStdString()}, {"usado_por", 7}}}));
        });
        registerCategory();
    }

    // Both raw pointers are cleared before the fixture that owns the backend goes, so none is left
    // dangling between cases.
    void cleanup() {
        _timer = nullptr;
        _backend = nullptr;
        _wiring.reset();
    }

    // Suggestions outlive a dialog because they sit in the shared controller. One search fills
    // them without any dialog, and building a model must then empty them.
    void openingClearsWhatAnEarlierDialogLeft() {
        awaitTask(ended(controller().buscarSugestoes("Pizza", std::nullopt)));
        QCOMPARE(controller().sugestoes().size(), 1);
        auto dialog = open(std::nullopt, QString("Pizzas"));
        QVERIFY(controller().sugestoes().isEmpty());
        QCOMPARE(dialog->initialText(), QStringLiteral("Pizzas"));
        QCOMPARE(open()->initialText(), QString());
    }

    void typingAsksOnceTypingPauses() {
        auto dialog = open();
        // One letter starts a wait like any other text, but when it ends nothing is asked; two
        // letters are enough.
        dialog->aoDigitar("P");
        pause(0);
        QVERIFY(controller().sugestoes().isEmpty());

        dialog->aoDigitar("Pi");
        QVERIFY(dialog->isWaitingToSuggest());
        pause(1);
        QCOMPARE(queries(), QStringList({"q=Pi"}));
        QTRY_COMPARE(controller().sugestoes(), (QList<SugestaoCategoria>{{"Pis", 7}}));

        // Typing on before the pause is over restarts the wait: one request, for the latest text.
        dialog->aoDigitar("Piz");
        dialog->aoDigitar("Pizz");
        dialog->aoDigitar("Pizza");
        pause(2);
        QCOMPARE(queries(), QStringList({"q=Pi", "q=Pizza"}));
        // Five calls to aoDigitar() leave five entries, the single "P" included: the wait is
        // restarted on each key, and the length of the text is only weighed when it ends.
        QCOMPARE(_timer->intervals, QList<int>({350, 350, 350, 350, 350}));
    }

    // "Tra" is typed while no parent is chosen, yet the request carries parent_id=1, because the
    // parent is read when the wait ends and not when the key is pressed.
    void theWaitEndsWithTheParentChosenAtThatMoment() {
        auto dialog = open(std::nullopt, std::nullopt, parents());
        QCOMPARE(dialog->hint(), QStringLiteral("Ex.: Pizzas, Bebidas, Porções"));
        dialog->aoDigitar("Tra");
        dialog->chooseParentOption(1);
        QCOMPARE(dialog->chosenParentId(), std::optional<qint64>(1));
        QCOMPARE(dialog->hint(), QStringLiteral("Ex.: Tradicionais, Especiais"));
        pause(1);
        QCOMPARE(queries(), QStringList({"q=Tra&parent_id=1"}));

        // Choosing a parent clears the chips and starts no wait of its own.
        QTRY_VERIFY(!controller().sugestoes().isEmpty());
        dialog->chooseParentOption(3);
        QVERIFY(controller().sugestoes().isEmpty());
        QVERIFY(!dialog->isWaitingToSuggest());
    }

    void theParentChoiceOffersTheMainCategoryFirst() {
        auto dialog = open(3, std::nullopt, parents());
        QVERIFY(dialog->showsParentChoice());
        QCOMPARE(dialog->parentOptionLabels(),
                 QStringList({"Categoria principal", "Pizzas", "", "Bebidas"}));
        // Id 3 is the third parent offered, and the main category ahead of it makes that option 3.
        // Going back to option 0 clears the parent id altogether.
        QCOMPARE(dialog->chosenParentOption(), std::optional<int>(3));
        dialog->chooseParentOption(0);
        QCOMPARE(dialog->chosenParentId(), std::nullopt);
        QCOMPARE(dialog->chosenParentOption(), std::optional<int>(0));

        QVERIFY(!open()->showsParentChoice());
        auto onlyMain = open(std::nullopt, std::nullopt, QList<CategoryModel>());
        QVERIFY(onlyMain->showsParentChoice());
        QCOMPARE(onlyMain->parentOptionLabels(), QStringList({"Categoria principal"}));
    }

    void aChipFillsTheFieldAndTheChipsStayAwayUntilTyping() {
        auto dialog = open();
        dialog->aoDigitar("Beb");
        pause(1);
        QTRY_COMPARE(controller().sugestoes().size(), 1);
        const SugestaoCategoria chip = controller().sugestoes().first();
        // "Beb" comes back as "Bebs" with 7, the two values that the chip's text and tooltip are
        // built from.
        QCOMPARE(CategoryNameDialogModel::chipText(chip), QStringLiteral("Bebs  ·  7"));
        QCOMPARE(CategoryNameDialogModel::chipTooltip(chip), QStringLiteral("Usada em 7 loja(s)"));

        // A wait that was still running when the chip was tapped brings nothing back.
        dialog->aoDigitar("Bebi");
        QCOMPARE(dialog->escolherSugestao(chip), QStringLiteral("Bebs"));
        QVERIFY(controller().sugestoes().isEmpty());
        // fire() returns false because choosing the chip cancelled the wait that "Bebi" had
        // started, so the count stays at the one request for "Beb".
        QVERIFY(!_timer->fire());
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(nameSuggestPath), 1);
    }

    // Blank text gives no result at all, so nullopt means there is nothing to save. The last check
    // has no list of parents on offer, and the parent id 7 given at opening still reaches the
    // result.
    void confirmReturnsTheTrimmedNameAndTheParent() {
        auto dialog = open(std::nullopt, std::nullopt, parents());
        QCOMPARE(dialog->confirmar("   "), std::nullopt);
        QCOMPARE(dialog->confirmar(""), std::nullopt);
        QCOMPARE(dialog->confirmar("  Pizzas  "),
                 std::optional(ResultadoNomeCategoria{"Pizzas", std::nullopt}));
        dialog->chooseParentOption(3);
        QCOMPARE(dialog->confirmar("Sucos"), std::optional(ResultadoNomeCategoria{"Sucos", 3}));
        QCOMPARE(open(7)->confirmar("Doces"), std::optional(ResultadoNomeCategoria{"Doces", 7}));
    }

    void closingDropsTheWait() {
        auto dialog = open();
        dialog->aoDigitar("Pizzas");
        QVERIFY(_timer->isRunning());
        // The model owns the timer; a closing dialog cancels it before it goes.
        bool cancelled = false;
        // A ManualDebounceTimer dies with its model and could not be asked afterwards. This one
        // writes to a flag in the case itself, which is still there to read after the model has
        // gone.
        struct Watch final : DebounceTimer {
            bool* flag;
            explicit Watch(bool* f) : flag(f) {}
            void restart(int, std::function<void()>) override {}
            void cancel() override { *flag = true; }
            bool isRunning() const override { return false; }
        };
        {
            CategoryNameDialogModel other(controller(), "Renomear", std::nullopt, QString("X"),
                                          std::nullopt, std::make_unique<Watch>(&cancelled));
        }
        QVERIFY(cancelled);
        // This destroys the timer too, so from here on _timer must not be touched; the backend's
        // count shows that the pending "Pizzas" was never asked.
        dialog.reset();
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(nameSuggestPath), 0);
    }

    void theProgramsTimerAsksOnceAfterTypingStops() {
        CategoryNameDialogOptions options;
        options.suggestionDelayMs = 60;
        CategoryNameDialogModel dialog(controller(), "Nova categoria", std::nullopt, std::nullopt,
                                       std::nullopt, std::make_unique<QtDebounceTimer>(), options);
        // Keys 10 ms apart, well inside the pause, typed from timers of the case's own: each
        // falls due before the pause the key before it started again ends, however late a busy
        // machine runs them. The schedule itself is under test.
        dialog.aoDigitar("P");
        // Declared after dialog and so destroyed before it, which keeps a key still pending from
        // calling into a dead model when a check ends the case early.
        std::vector<std::unique_ptr<WhenDue>> keys;
        int at = 0;
        for (const char* text : {"Pi", "Piz", "Pizz"})
            keys.push_back(std::make_unique<WhenDue>(at += 10, [&dialog, text] {
                dialog.aoDigitar(text);
                return true;
            }));
        QVERIFY(keys.back()->wait());
        QVERIFY(_backend->waitForRequestsTo(nameSuggestPath, 1));
        // Twice the pause: no second question may follow the first.
        QTest::qWait(120);
        QCOMPARE(queries(), QStringList({"q=Pizz"}));
        QTRY_COMPARE(controller().sugestoes(), (QList<SugestaoCategoria>{{"Pizzs", 7}}));
    }
};

}  // namespace CategoryNameDialogModelTest

QTEST_GUILESS_MAIN(CategoryNameDialogModelTest::TestCategoryNameDialogModel)
#include "tst_category_name_dialog_model.moc"
