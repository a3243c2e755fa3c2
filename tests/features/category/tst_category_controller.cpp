/*
 * Drives the category controller against a scripted HTTP backend and checks what it holds, sends
 * and shows. Before each test, and each data row, init builds a fresh fixture, signs in and
 * registers the controller; the test then scripts answers, awaits the controller's tasks and
 * compares lists, positions, requests and snackbars. Answers must be scripted before the call that
 * asks for them. Held answers stay pending until the test releases them, which lets it fix the
 * order in which overlapping loads finish. A pair of helpers keeps the fake ids predictable, so an
 * expected list can be worked out from the category asked for.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/answer_bodies.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace CategoryControllerTest {

namespace {

// The paths below are built from this string when the program starts. Globals of one source file
// are initialised in the order they are written, so this one must stay first.
const QString base = QStringLiteral("/api/v1/vendor/category/");
const QString listPath = base + "list";
const QString treePath = base + "tree";
const QString storePath = base + "store";
const QString reorderPath = base + "reorder";
const QString suggestPath = base + "suggest";

// A parent of 0 stands for a top-level category.
Json category(qint64 id, const char* name, qint64 parent = 0) {
    return Json{{"id", id}, {"name", name}, {"parent_id", parent}};
}

// Ids 1, 2 and 3 sit at positions 0, 1 and 2 here, but at 1, 2 and 3 in the controller's id list,
// which starts with an extra 0.
Json topLevel() {
    return Json::array({category(1, "Pizzas"), category(2, "Bebidas"), category(3, "Lanches")});
}

// The child ids are derived from the parent: 2 gives 20 and 21, 1 gives 10 and 11. A list of ids
// therefore tells which category's answer is being shown.
Json childrenOf(qint64 parent) {
    return Json::array(
        {category(parent * 10, "Primeira", parent), category(parent * 10 + 1, "Segunda", parent)});
}

// A list that was never loaded and one that is loaded but empty both come out empty here, so tests
// that care about the difference check the optional itself. A category without a name reads as
// "-".
QStringList namesOf(const std::optional<QList<CategoryModel>>& list) {
    QStringList out;
    if (list)
        for (const CategoryModel& c : *list) out.append(c.name.value_or("-"));
    return out;
}

// Spelling out the element type lets a call mix plain numbers with std::nullopt, as in ids({0, 1,
// std::nullopt, 2}).
QList<std::optional<qint64>> ids(std::initializer_list<std::optional<qint64>> values) {
    return QList<std::optional<qint64>>(values);
}

// The entries are texts, so a test can also pass ids that are no numbers, such as "x". Their order
// matters: the first names the category and the second the sub-category. With no entries the
// product still gets an empty list assigned.
Product productIn(QStringList entries) {
    Product p;
    p.id = 900;
    QList<CategoryIds> list;
    for (const QString& e : entries) list.append(CategoryIds{e});
    p.categoryIds = list;
    return p;
}

// Both overloads turn a command's result into text, so that one table column can hold new ids as
// well as yes or no answers. An optional does not convert to bool implicitly, so the two are not
// mixed up.
QString described(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("none");
}

QString described(bool ok) {
    return ok ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row.
class TestCategoryController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from the fixture, so it is valid only from init to cleanup.
    BackendDouble* _backend = nullptr;

    // Looks the controller up on each call instead of keeping a reference, because init registers
    // it again for every test.
    CategoryController& controller() { return Get::find<CategoryController>(); }

    // Answers the top-level list and the children of whichever category is asked for. A test may
    // script the same path again afterwards, and the later answer is then the one served.
    void serveTree() {
        _backend->respond("GET", listPath, ScriptedResponse::json(200, topLevel()));
        _backend->onPrefix("GET", base + "childes/", [](const RecordedRequest& r) {
            // The last path segment is the category: "childes/2" gives 2, which is answered with
            // 20 and 21.
            const qint64 parent = r.path.section('/', -1).toLongLong();
            return ScriptedResponse::json(200, childrenOf(parent));
        });
    }

    // Turns the command name of a table row into a controller call. The arguments are fixed and
    // have to agree with the paths in the rows: "rename" uses category 3, so its row expects
    // update/3. A name that matches no branch runs the products command, which is how "products"
    // gets there.
    QString runCommand(const QString& which) {
        CategoryController& c = controller();
        if (which == "create")
            return described(awaitTask(c.criarCategoria("Massas", std::nullopt)));
        // The 2 is the parent, which is why this row expects childes/2 to be reloaded and not the
        // top-level list.
        if (which == "create sub") return described(awaitTask(c.criarCategoria("Doces", 2)));
        if (which == "rename")
            return described(awaitTask(c.renomearCategoria(3, "Sanduíches", std::nullopt)));
        // Deletes 21, a child of 2. The parent is passed along because it decides which list is
        // loaded again.
        if (which == "delete") return described(awaitTask(c.excluirCategoria(21, 2)));
        if (which == "show") return described(awaitTask(c.definirVitrine(3, std::nullopt, true)));
        if (which == "reorder")
            return described(awaitTask(c.reordenarCategorias({3, 1, 2}, std::nullopt)));
        // At least one product is needed here, since an empty list sends no request at all.
        return described(awaitTask(c.aplicarProdutos({5}, 3, {})));
    }

private Q_SLOTS:
    // Runs before each test and each data row, so nothing loaded or scripted by one reaches the
    // next.
    void init() {
        // The count is reset through a static call, since it is not part of the fixture that is
        // rebuilt below.
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        // The controller counts as a source in this registry, as the first test checks, so the
        // registry is in place before the category feature is registered.
        Get::putNew<BusySourceRegistry>();
        registerCategory();
    }

    // QVERIFY leaves the function when it fails, so the fixture is dropped only once it has
    // settled. The borrowed pointer is cleared first because it points into the fixture.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _backend = nullptr;
        _wiring.reset();
    }

    // Before any load the lists are unset rather than empty, and the id list lacks even its
    // leading 0. Index 0 therefore means no choice both before and after loading.
    void startsWithNothingLoaded() {
        QVERIFY(!controller().categoryList());
        QVERIFY(controller().categoryIds().isEmpty());
        QVERIFY(!controller().subCategoryList());
        QVERIFY(!controller().flatCategories());
        QVERIFY(!controller().flatParentNames());
        QCOMPARE(controller().categoryIndex(), 0);
        QCOMPARE(Get::find<BusySourceRegistry>().sourceCount(), 1);
    }

    // The id lists carry a leading 0 for "none chosen", so each loaded entry sits one position
    // later than in the list of categories. An entry with a null id keeps its place as an empty
    // value; leaving it out would shift Bebidas from position 3 to 2 and break the match with the
    // names.
    void idListsBeginWithZero() {
        serveTree();
        // Takes the place of the list answer that serveTree scripted; the answers for the children
        // stay in use.
        _backend->respond(
            "GET", listPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 1, \"name\": \"Pizzas\"},"
                                                    " {\"id\": null, \"name\": \"Sem id\"},"
                                                    " {\"id\": 2, \"name\": \"Bebidas\"}]")));
        QSignalSpy changed(&controller(), &Controller::changed);
        QVERIFY(awaitTask(ended(controller().getCategoryList())));
        QCOMPARE(namesOf(controller().categoryList()),
                 QStringList({"Pizzas", "Sem id", "Bebidas"}));
        QCOMPARE(controller().categoryIds(), ids({0, 1, std::nullopt, 2}));
        // Loading the top-level list also resets the sub-category ids to the lone 0, although no
        // children were asked for.
        QCOMPARE(controller().subCategoryIds(), ids({0}));
        // The signal may arrive after the task has ended, so this waits for it. One load is
        // expected to signal once, even though it changes several lists.
        QTRY_COMPARE(changed.size(), 1);

        awaitTask(ended(controller().getSubCategoryList(2)));
        QCOMPARE(namesOf(controller().subCategoryList()), QStringList({"Primeira", "Segunda"}));
        QCOMPARE(controller().subCategoryIds(), ids({0, 20, 21}));
        QCOMPARE(controller().subCategoryIndex(), 0);
    }

    // The indexes are positions in the id lists with their leading 0. For "2" and "21" the
    // category ids are 0, 1, 2, 3 and the children 0, 20, 21, so both indexes are 2. The
    // subRequests column tells whether children were asked for at all.
    void aProductChoosesItsCategoryAndSubCategory_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<int>("subRequests");
        QTest::addColumn<int>("subCategoryIndex");
        QTest::newRow("both found") << QStringList{"2", "21"} << 2 << 1 << 2;
        QTest::newRow("a single entry") << QStringList{"3"} << 3 << 1 << 0;
        // The children of 1 are 10 and 11, so they are requested, but 99 matches neither and the
        // index stays 0.
        QTest::newRow("sub-category not among the children")
            << QStringList{"1", "99"} << 1 << 1 << 0;
        // Without a matching category in the loaded list there is no children request, and the
        // second entry has no effect.
        QTest::newRow("category not loaded") << QStringList{"9", "90"} << 0 << 0 << 0;
        QTest::newRow("unreadable id") << QStringList{"x", "21"} << 0 << 0 << 0;
        QTest::newRow("entry without id") << QStringList{"null"} << 0 << 0 << 0;
        QTest::newRow("no entries") << QStringList{} << 0 << 0 << 0;
    }
    void aProductChoosesItsCategoryAndSubCategory() {
        QFETCH(QStringList, entries);
        QFETCH(int, categoryIndex);
        QFETCH(int, subRequests);
        QFETCH(int, subCategoryIndex);
        serveTree();
        // Awaiting the list load is enough: the children of the product's category are loaded
        // within the same task, so both indexes can be checked straight away.
        awaitTask(ended(controller().getCategoryList(productIn(entries))));
        QCOMPARE(controller().categoryIndex(), categoryIndex);
        QCOMPARE(controller().subCategoryIndex(), subCategoryIndex);
        int asked = 0;
        for (const RecordedRequest& r : _backend->requests())
            if (r.path.startsWith(base + "childes/")) ++asked;
        QCOMPARE(asked, subRequests);
        // The leading 0 plus the two children that the backend gives every category.
        if (subRequests > 0) QCOMPARE(controller().subCategoryIds().size(), 3);
    }

    // Loads everything successfully first, then makes the same three requests fail. The outcomes
    // differ: the top-level list keeps its categories, while the sub-category list and the flat
    // lists become empty but stay set.
    void aFailedLoadKeepsTheListsItHad() {
        serveTree();
        _backend->respond("GET", treePath,
                          ScriptedResponse::json(200, Json::array({category(1, "Pizzas")})));
        awaitTask(ended(controller().getCategoryList(productIn({"2", "21"}))));
        awaitTask(ended(controller().getAllSubCategoriesFlat()));
        // Shows that a choice was in place, so the 0 checked after the failure is a real reset and
        // not the starting value.
        QCOMPARE(controller().categoryIndex(), 2);

        // From here on the list, the tree and the children all answer 500. Each is asked for once
        // below, which gives the three snackbars counted at the end.
        _backend->respond("GET", listPath, ScriptedResponse::json(500, errorBody("Falha")));
        _backend->respond("GET", treePath, ScriptedResponse::json(500, errorBody("Falha")));
        _backend->onPrefix("GET", base + "childes/", [](const RecordedRequest&) {
            return ScriptedResponse::json(500, errorBody("Falha"));
        });
        awaitTask(ended(controller().getCategoryList()));
        // The list stays; its ids hold only the leading 0, so every position reads as none chosen.
        QCOMPARE(namesOf(controller().categoryList()),
                 QStringList({"Pizzas", "Bebidas", "Lanches"}));
        QCOMPARE(controller().categoryIds(), ids({0}));
        QCOMPARE(controller().categoryIndex(), 0);

        awaitTask(ended(controller().getSubCategoryList(2)));
        QVERIFY(controller().subCategoryList());
        QVERIFY(controller().subCategoryList()->isEmpty());
        QCOMPARE(controller().subCategoryIds(), ids({0}));

        awaitTask(ended(controller().getAllSubCategoriesFlat()));
        QCOMPARE(controller().flatCategories()->size(), 0);
        QCOMPARE(controller().flatParentNames()->size(), 0);
        // The client reported each failure.
        QCOMPARE(_wiring->snackbars().custom.size(), 3);
    }

    // Each parent is followed directly by its own children, in the order sent. An empty childes
    // list and a missing one both add nothing, as B and C show.
    void theTreeIsFlattenedParentsFirst() {
        _backend->respond(
            "GET", treePath,
            ScriptedResponse::json(
                200,
                Json::parse(
                    "[{\"id\": 1, \"name\": \"A\", \"childes\": [{\"id\": 11, \"name\": \"A1\"},"
                    " {\"id\": 12, \"name\": \"A2\"}]},"
                    " {\"id\": 2, \"name\": \"B\", \"childes\": []},"
                    " {\"id\": 3, \"name\": \"C\"},"
                    " {\"id\": 4, \"childes\": [{\"id\": 41, \"name\": \"D1\"}]}]")));
        awaitTask(ended(controller().getAllSubCategoriesFlat()));
        QCOMPARE(namesOf(controller().flatCategories()),
                 QStringList({"A", "A1", "A2", "B", "C", "-", "D1"}));
        // This list runs parallel to the flat one: A1 and A2 carry "A", top-level entries carry an
        // empty text. D1 is also empty because its parent has no name, so an empty text alone does
        // not prove that an entry is top-level.
        QCOMPARE(*controller().flatParentNames(), QStringList({"", "A", "A", "", "", "", ""}));
    }

    // Category 0 means none chosen, so its children are known to be empty without asking. Category
    // 2 is loaded first to make the emptying visible, and it accounts for the one request counted.
    void childrenOfNoCategoryAreAskedForNothing() {
        serveTree();
        awaitTask(ended(controller().getSubCategoryList(2)));
        awaitTask(ended(controller().getSubCategoryList(0)));
        QCOMPARE(_backend->requestCount(), 1);
        QVERIFY(controller().subCategoryList()->isEmpty());
        QCOMPARE(controller().subCategoryIds(), ids({0}));
    }

    // Both orders of arrival must end the same way: the category asked for last wins, not the
    // answer that comes last.
    void overlappingSubCategoryLoadsShowTheCategoryAskedLast_data() {
        QTest::addColumn<bool>("olderAnswersLast");
        QTest::newRow("older answer arrives last") << true;
        QTest::newRow("older answer arrives first") << false;
    }
    void overlappingSubCategoryLoadsShowTheCategoryAskedLast() {
        QFETCH(bool, olderAnswersLast);
        _backend->onPrefix("GET", base + "childes/", [](const RecordedRequest& r) {
            const qint64 parent = r.path.section('/', -1).toLongLong();
            // Held answers are kept back until released, so the test decides which load finishes
            // first.
            return ScriptedResponse::json(200, childrenOf(parent)).held();
        });
        auto first = startTask(controller().getSubCategoryList(1));
        auto second = startTask(controller().getSubCategoryList(2));
        // Both requests have to be waiting before either is released; otherwise the loads might
        // not overlap.
        QVERIFY(_backend->waitForHeld(2));
        // Releases by the end of the path, so "/2" picks the answer for childes/2.
        const auto releaseFor = [this](const char* path) {
            return _backend->releaseHeldWhere(
                [path](const RecordedRequest& r) { return r.path.endsWith(path); });
        };
        if (olderAnswersLast) {
            QVERIFY(releaseFor("/2"));
            // Waiting for this task before releasing the other answer is what fixes the order of
            // arrival.
            QVERIFY(second.wait());
            QVERIFY(releaseFor("/1"));
        } else {
            QVERIFY(releaseFor("/1"));
            QVERIFY(first.wait());
            QVERIFY(releaseFor("/2"));
        }
        QVERIFY(first.wait());
        QVERIFY(second.wait());
        // If the older answer were let through when it comes last, this would read 0, 10, 11.
        QCOMPARE(controller().subCategoryIds(), ids({0, 20, 21}));
    }

    // Each row gives a command, the server's answer and three effects: the result as text, the
    // snackbar and the path loaded again. An empty snackbar means none may appear, and isError is
    // then not looked at. An empty reloaded column means that no further request may follow.
    void commandsReportAndReload_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("snackbar");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("reloaded");

        // A refusal that carries a message shows that message in place of the controller's own
        // text.
        const QString refused = "{\"errors\":[{\"code\":\"x\",\"message\":\"Nome repetido\"}]}";
        QTest::newRow("create") << "create" << storePath << 200
                                << "{\"category\":{\"id\":31,\"name\":\"Massas\"}}"
                                << "31"
                                << "Categoria criada." << false << listPath;
        // A 201 counts as success like a 200, and an id sent as text is read as a number.
        QTest::newRow("create answered 201")
            << "create" << storePath << 201 << "{\"category\":{\"id\":\"32\"}}"
            << "32"
            << "Categoria criada." << false << listPath;
        // The creation succeeded even though the answer holds no id, so it is still reported and
        // the list reloaded; only the result is empty.
        QTest::newRow("create without the new category")
            << "create" << storePath << 200 << "{\"message\":\"ok\"}"
            << "none"
            << "Categoria criada." << false << listPath;
        QTest::newRow("create with an unreadable id")
            << "create" << storePath << 200 << "{\"category\":{\"id\":3.5}}"
            << "none"
            << "Categoria criada." << false << listPath;
        QTest::newRow("create a sub-category")
            << "create sub" << storePath << 200 << "{\"category\":{\"id\":22}}"
            << "22"
            << "Subcategoria criada." << false << base + "childes/2";
        QTest::newRow("create refused") << "create" << storePath << 403 << refused << "none"
                                        << "Nome repetido" << true << "";
        // The body is not JSON, so there is no message to take from it and the controller's own
        // text is shown.
        QTest::newRow("create failed without a message")
            << "create" << storePath << 500 << "<html>erro</html>"
            << "none"
            << "Não foi possível criar a categoria." << true << "";
        QTest::newRow("rename") << "rename" << base + "update/3" << 200 << "{}"
                                << "true"
                                << "Categoria renomeada." << false << listPath;
        // A null message counts as no message and leads to the controller's own text.
        QTest::newRow("rename refused with a null message")
            << "rename" << base + "update/3" << 403
            << "{\"errors\":[{\"code\":\"x\",\"message\":null}]}"
            << "false"
            << "Não foi possível renomear a categoria." << true << "";
        QTest::newRow("delete a sub-category")
            << "delete" << base + "delete/21" << 200 << "{}"
            << "true"
            << "Categoria excluída." << false << base + "childes/2";
        QTest::newRow("delete refused")
            << "delete" << base + "delete/21" << 403
            << "{\"errors\":[{\"code\":\"x\",\"message\":\"A categoria possui produtos.\"}]}"
            << "false"
            << "A categoria possui produtos." << true << "";
        // Success shows no snackbar here; only a refusal does.
        QTest::newRow("show to customers") << "show" << base + "update/3" << 200 << "{}"
                                           << "true"
                                           << "" << false << listPath;
        QTest::newRow("show refused") << "show" << base + "update/3" << 500 << "{}"
                                      << "false"
                                      << "Não foi possível alterar a visibilidade." << true << "";
        QTest::newRow("reorder") << "reorder" << reorderPath << 200 << "{}"
                                 << "true"
                                 << "" << false << listPath;
        // The only refused command in the table that loads again. The list then holds the server's
        // order whether or not the new one was saved.
        QTest::newRow("reorder refused still reloads")
            << "reorder" << reorderPath << 422 << "{}"
            << "false"
            << "Não foi possível salvar a ordem." << true << listPath;
        // On success the server's message is preferred to the controller's own text. Filing
        // products reloads no category list.
        QTest::newRow("products with the answer's message")
            << "products" << base + "3/products" << 200 << "{\"message\":\"1 produto movido\"}"
            << "true"
            << "1 produto movido" << false << "";
        QTest::newRow("products without a message")
            << "products" << base + "3/products" << 200 << "{}"
            << "true"
            << "Produtos atualizados." << false << "";
        QTest::newRow("products refused")
            << "products" << base + "3/products" << 403 << "{\"errors\":[]}"
            << "false"
            << "Não foi possível aplicar a categoria aos produtos." << true << "";
    }
    void commandsReportAndReload() {
        QFETCH(QString, command);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, result);
        QFETCH(QString, snackbar);
        QFETCH(bool, isError);
        QFETCH(QString, reloaded);
        // Scripts the answers for the reload that may follow the command; the command's own answer
        // is added next.
        serveTree();
        _backend->respond(
            "POST", path,
            ScriptedResponse::text(status, body.toUtf8(),
                                   body.startsWith('<') ? "text/html" : "application/json"));
        QCOMPARE(runCommand(command), result);

        const QList<RecordedRequest> sent = _backend->requests();
        QCOMPARE(sent.first().path, path);
        QStringList reloads;
        // The first request is the command itself, so everything after it has to be the expected
        // reload. Comparing whole lists also catches a request too many.
        for (const RecordedRequest& r : sent.mid(1)) reloads.append(r.path);
        QCOMPARE(reloads, reloaded.isEmpty() ? QStringList() : QStringList{reloaded});

        const auto& shown = _wiring->snackbars().custom;
        if (snackbar.isEmpty()) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().message, snackbar);
            QCOMPARE(shown.first().isError, isError);
        }
        // Holds for every row, so a refused command must end the busy state just as a successful
        // one does.
        QVERIFY(!controller().isBusy());
    }

    // After a refusal neither the categories nor their ids change, and the one list request
    // counted is the load made at the start.
    void aFailedCommandKeepsTheLists() {
        serveTree();
        awaitTask(ended(controller().getCategoryList()));
        _backend->respond(
            "POST", base + "delete/1",
            ScriptedResponse::json(403, errorBody("A categoria possui subcategorias.")));
        QVERIFY(!awaitTask(controller().excluirCategoria(1, std::nullopt)));
        QCOMPARE(namesOf(controller().categoryList()),
                 QStringList({"Pizzas", "Bebidas", "Lanches"}));
        QCOMPARE(controller().categoryIds(), ids({0, 1, 2, 3}));
        QCOMPARE(_backend->requestCount(listPath), 1);
    }

    // The ids are sent as 21, 20, but the backend goes on answering with 20, 21. The final list
    // follows the answer, which shows that the controller displays what it loaded and not the
    // order it was given.
    void reorderSendsTheIdsInTheirNewOrderThenShowsTheServersOrder() {
        serveTree();
        _backend->respond("POST", reorderPath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(controller().reordenarCategorias({21, 20}, 2)));
        const QList<RecordedRequest> sent = _backend->requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).json(), Json::parse("{\"ids\": [21, 20]}"));
        QCOMPARE(sent.at(1).path, base + "childes/2");
        QCOMPARE(controller().subCategoryIds(), ids({0, 20, 21}));
    }

    // Having no products to file counts as success: the result is true, with neither a request nor
    // a message.
    void filingNothingSendsNothing() {
        QVERIFY(awaitTask(controller().aplicarProdutos({}, 3, {})));
        QCOMPARE(_backend->requestCount(), 0);
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }

    // The creation's answer is held so that the busy state can be seen in the middle of the
    // command, both on the controller and in the shared registry.
    void aRunningCommandKeepsTheSharedDialogsBusy() {
        serveTree();
        _backend->respond("POST", storePath,
                          ScriptedResponse::json(200, {{"category", {{"id", 9}}}}).held());
        BusySourceRegistry& busy = Get::find<BusySourceRegistry>();
        QSignalSpy busyChanged(&busy, &BusySourceRegistry::busyChanged);
        auto create = startTask(controller().criarCategoria("Massas", std::nullopt));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isBusy());
        QVERIFY(busy.isAnyBusy());
        _backend->releaseHeld();
        QVERIFY(create.wait());
        QCOMPARE(create.result(), std::optional<qint64>(9));
        QVERIFY(!busy.isAnyBusy());
        // One change to busy and one back. The reload that follows the creation adds no changes of
        // its own.
        QCOMPARE(busyChanged.size(), 2);
    }

    // Characters are counted after the blanks around them are removed, so "  P  " is one letter.
    // The requests column also serves as the expected number of suggestions, as the scripted
    // answer holds exactly one.
    void suggestionsNeedTwoCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one letter") << "P" << 0;
        QTest::newRow("one letter between blanks") << "  P  " << 0;
        QTest::newRow("two letters") << "Pi" << 1;
        QTest::newRow("two letters between blanks") << " Pi " << 1;
    }
    void suggestionsNeedTwoCharacters() {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        _backend->respond(
            "GET", suggestPath,
            ScriptedResponse::json(200, Json::parse("[{\"nome\": \"Pizzas\", \"usado_por\": 9}]")));
        // Fills the suggestions first, so that a text that is too short is seen to empty them and
        // not merely to leave them empty.
        awaitTask(ended(controller().buscarSugestoes("Pizza", std::nullopt)));
        QCOMPARE(controller().sugestoes().size(), 1);
        // Drops the request of the first search, so that the count below covers only the typed
        // text.
        _backend->clearRequests();

        awaitTask(ended(controller().buscarSugestoes(typed, 4)));
        QCOMPARE(_backend->requestCount(), requests);
        QCOMPARE(controller().sugestoes().size(), requests);
        // The text is sent without its blanks, and the given parent follows as parent_id.
        if (requests > 0) QCOMPARE(_backend->requests().first().query, "q=Pi&parent_id=4");
    }

    // The answer for the newer text is released first and the older one after it, and the older
    // must not replace what is shown.
    void onlyTheLatestTextsSuggestionsAreShown() {
        _backend->on("GET", suggestPath, [](const RecordedRequest& r) {
            // Echoes the searched text as the suggestion's name, so the result shows which request
            // it came from. Everything after the first "=" is taken, which works because these
            // searches pass no parent and the query holds only q.
            const QString q = r.query.section('=', 1);
            return ScriptedResponse::json(
                       200, Json::array({{{"nome", q.toStdString()}, {"usado_por", 1}}}))
                .held();
        });
        auto older = startTask(controller().buscarSugestoes("Pi", std::nullopt));
        auto newer = startTask(controller().buscarSugestoes("Piz", std::nullopt));
        QVERIFY(_backend->waitForHeld(2));
        // Compares the whole query, because "q=Pi" is also the beginning of "q=Piz".
        QVERIFY(_backend->releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query == "q=Piz"; }));
        QVERIFY(newer.wait());
        QVERIFY(
            _backend->releaseHeldWhere([](const RecordedRequest& r) { return r.query == "q=Pi"; }));
        // The older task still runs to its end; only its answer is ignored.
        QVERIFY(older.wait());
        QCOMPARE(controller().sugestoes(), (QList<SugestaoCategoria>{{"Piz", 1}}));

        // Clearing also drops an answer that is still on its way.
        auto late = startTask(controller().buscarSugestoes("Pizza", std::nullopt));
        // The request must have reached the backend before the list is cleared, or there would be
        // no answer on its way to drop.
        QVERIFY(_backend->waitForHeld(1));
        controller().limparSugestoes();
        _backend->releaseHeld();
        QVERIFY(late.wait());
        QVERIFY(controller().sugestoes().isEmpty());
    }

    // Unlike the failed list loads, a failed search shows no snackbar. The first search succeeds
    // so that the emptying can be seen.
    void aFailedSuggestionEmptiesTheChipsSilently() {
        _backend->respond("GET", suggestPath,
                          ScriptedResponse::json(200, Json::parse("[{\"nome\": \"Pizzas\"}]")));
        awaitTask(ended(controller().buscarSugestoes("Pi", std::nullopt)));
        QCOMPARE(controller().sugestoes().size(), 1);
        _backend->respond("GET", suggestPath, ScriptedResponse::json(500, errorBody("Falha")));
        awaitTask(ended(controller().buscarSugestoes("Pic", std::nullopt)));
        QVERIFY(controller().sugestoes().isEmpty());
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }
};

}  // namespace CategoryControllerTest

// Runs the tests with an event loop but without a GUI. The generated file included below is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(CategoryControllerTest::TestCategoryController)
#include "tst_category_controller.moc"
