/*
 * Checks the texts that describe a choice of categories and the two functions that open the
 * category screen to make one. The labels are built from the controller's tree, which loadTree()
 * fills. The opening functions ask the registered CategoryScreenFactory for a screen, push it
 * through the navigator and turn the value it closes with into an answer. The cases script that
 * value in nextResult beforehand, while RecordingCategoryScreens keeps the arguments each screen
 * was asked for.
 */
#include <QtTest>

#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_screen_factory.h"
#include "features/category/helpers/category_selector.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace CategorySelectorTest {

namespace {

const QString selectorTreePath = QStringLiteral("/api/v1/vendor/category/tree");

// Records what each push asked the category screen to be.
class RecordingCategoryScreens final : public CategoryScreenFactory {
public:
    ViewFactory categoryScreen(CategoryScreenArgs args) override {
        asked.append(args);
        // The view it hands back builds no widget. The cases look only at the arguments and at the
        // navigator's record of the push.
        return [] { return static_cast<QWidget*>(nullptr); };
    }
    QList<CategoryScreenArgs> asked;
};

}  // namespace

class TestCategorySelector : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::shared_ptr<RecordingCategoryScreens> _screens;

    CategoryController& controller() { return Get::find<CategoryController>(); }

    // Besides two ordinary categories the tree has a nameless sub-category (11), an entry with a
    // null id and a nameless category (3) with a named child. The null id comes before category 3,
    // so finding "Sucos" also shows that such an entry does not end the reading.
    void loadTree() {
        _wiring->backend().respond(
            "GET", selectorTreePath,
            ScriptedResponse::json(
                200, Json::parse("[{\"id\": 1, \"name\": \"Pizzas\", \"childes\": ["
                                 "{\"id\": 10, \"name\": \"Especiais\"}, {\"id\": 11}]},"
                                 " {\"id\": 2, \"name\": \"Bebidas\"},"
                                 " {\"id\": null, \"name\": \"Sem id\"},"
                                 " {\"id\": 3, \"childes\": ["
                                 "{\"id\": 30, \"name\": \"Sucos\"}]}]")));
        awaitTask(ended(controller().getAllSubCategoriesFlat()));
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerCategory();
        _screens = std::make_shared<RecordingCategoryScreens>();
        // Registered under the interface, which is how the selector looks it up; _screens keeps a
        // share so that the cases can read what was recorded.
        Get::put<CategoryScreenFactory>(_screens);
    }

    void cleanup() {
        _wiring.reset();
        _screens.reset();
    }

    void labelsNameEveryId_data() {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("label");
        QTest::newRow("a category and its sub-category")
            << QList<qint64>{1, 10} << "Pizzas • Pizzas > Especiais";
        QTest::newRow("in the order chosen")
            << QList<qint64>{10, 2, 1} << "Pizzas > Especiais • Bebidas • Pizzas";
        // An id that the tree lacks keeps its place and shows as its number, so no part of the
        // choice drops out of the label.
        QTest::newRow("an id the tree lacks") << QList<qint64>{2, 77} << "Bebidas • #77";
        // A missing name is treated differently on each side. The nameless sub-category keeps its
        // parent and the separator, trailing space included, while the child of a nameless
        // category shows its own name without a separator.
        QTest::newRow("a nameless sub-category") << QList<qint64>{11} << "Pizzas > ";
        QTest::newRow("the child of a nameless category") << QList<qint64>{30} << "Sucos";
        QTest::newRow("one id") << QList<qint64>{2} << "Bebidas";
    }
    void labelsNameEveryId() {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, label);
        loadTree();
        QCOMPARE(rotuloDeCategorias(controller(), ids), std::optional<QString>(label));
    }

    // No ids gives nullopt and not an empty text, so a caller can tell that there is nothing to
    // describe.
    void anEmptyChoiceHasNoLabel() {
        loadTree();
        QCOMPARE(rotuloDeCategorias(controller(), {}), std::nullopt);
        QCOMPARE(escolherCategoriasPlaceholder, QStringLiteral("Escolher categorias..."));
    }

    // loadTree() is left out on purpose: with no tree to look in, both ids fall back to their
    // numbers.
    void withoutTheTreeEveryIdShowsItsNumber() {
        QCOMPARE(rotuloDeCategorias(controller(), {1, 10}), std::optional<QString>("#1 • #10"));
    }

    // An empty list and no list mean different things. Finishing with nothing ticked answers with
    // an empty choice, while going back answers nullopt, so the caller can keep what it had. A
    // value of another type, here the number 7, counts as going back.
    void theSelectorOpensTheChecklistWithTheChoiceTicked_data() {
        QTest::addColumn<QVariant>("closedWith");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("finished with ids")
            << QVariant::fromValue(QList<qint64>{10, 2, 1}) << true << QList<qint64>{10, 2, 1};
        QTest::newRow("finished with nothing ticked")
            << QVariant::fromValue(QList<qint64>{}) << true << QList<qint64>{};
        QTest::newRow("went back") << QVariant() << false << QList<qint64>{};
        QTest::newRow("closed with something else") << QVariant(7) << false << QList<qint64>{};
    }
    void theSelectorOpensTheChecklistWithTheChoiceTicked() {
        QFETCH(QVariant, closedWith);
        QFETCH(bool, answered);
        QFETCH(QList<qint64>, ids);
        _wiring->navigator().stack = {"/flavor-groups"};
        // Has to be set before the call, as this is the value the pushed page closes with.
        _wiring->navigator().nextResult = closedWith;
        const std::optional<QList<qint64>> got = awaitTask(abrirSeletorDeCategorias({2, 10}));
        QCOMPARE(got.has_value(), answered);
        if (answered) QCOMPARE(*got, ids);

        QCOMPARE(_screens->asked.size(), 1);
        const CategoryScreenArgs& args = _screens->asked.first();
        QVERIFY(args.multiSelect);
        QVERIFY(!args.pickerMode);
        QVERIFY(!args.parentCategory);
        // The ids go to the screen in the order given, and they differ from those in the first
        // row's answer, so the result cannot simply be the input handed back.
        QCOMPARE(args.preSelectedIds, (QList<qint64>{2, 10}));
        // Pushed as a page of its own, also when a category screen is open below.
        const auto& calls = _wiring->navigator().calls;
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().method, QStringLiteral("showView"));
        QCOMPARE(calls.first().argument.toInt(), int(ViewKind::page));
    }

    // The picker shares the screen with the checklist but asks for pickerMode instead of
    // multiSelect, and it answers with one category and its sub-category rather than ids. Closing
    // without a value gives nullopt.
    void thePickerAnswersTheCategoryWithItsSubCategory() {
        SelecaoCategoria chosen;
        chosen.categoria.id = 1;
        chosen.categoria.name = "Pizzas";
        chosen.subcategoria.id = 10;
        chosen.subcategoria.name = "Especiais";
        _wiring->navigator().nextResult = QVariant::fromValue(chosen);
        QCOMPARE(awaitTask(escolherCategoria()), std::optional<SelecaoCategoria>(chosen));
        QCOMPARE(_screens->asked.size(), 1);
        QVERIFY(_screens->asked.first().pickerMode);
        QVERIFY(!_screens->asked.first().multiSelect);
        QVERIFY(!_screens->asked.first().parentCategory);

        _wiring->navigator().nextResult = QVariant();
        QCOMPARE(awaitTask(escolherCategoria()), std::nullopt);
    }

    void withoutACategoryScreenNothingIsChosen() {
        // The old fixture is dropped first because the assignment alone would build the new one
        // while the old one still stood. Nothing is registered after this, so there is no screen
        // factory to find.
        _wiring.reset();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // An answer is waiting in case a page is pushed after all, so the nullopt below comes from
        // the missing factory and not from an empty result.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{1});
        QCOMPARE(awaitTask(abrirSeletorDeCategorias({1})), std::nullopt);
        QCOMPARE(awaitTask(escolherCategoria()), std::nullopt);
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }
};

}  // namespace CategorySelectorTest

QTEST_GUILESS_MAIN(CategorySelectorTest::TestCategorySelector)
#include "tst_category_selector.moc"
