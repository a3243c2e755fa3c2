/*
 * Runs CategoryService through a real repository and client against a scripted HTTP backend, and
 * checks what goes out and what comes back. A test scripts an answer for one method and path,
 * makes the call, waits for its task, then inspects the returned value, the recorded requests and
 * the snackbars. Many data rows name the service call by a string, which read() or command() turns
 * into the call, so one test body covers several methods. Qt Test runs init() and cleanup() around
 * every data row, so recorded requests and snackbars start from nothing each time.
 */
#include <QtTest>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"

namespace CategoryServiceTest {

namespace {

const QString serviceBase = QStringLiteral("/api/v1/vendor/category/");

// Builds an error answer with a single entry under "errors", so the same helper can serve as both
// the scripted body and the expected one.
Json nameErrorBody(const char* message) {
    return Json{{"errors", Json::array({Json{{"code", "name"}, {"message", message}}})}};
}

// An absent list gives an empty result, so comparing with expected names fails cleanly instead of
// dereferencing nothing. A category without a name becomes "?", which keeps it apart from one
// whose name is an empty text.
QStringList categoryNamesOf(const std::optional<QList<CategoryModel>>& list) {
    QStringList out;
    if (list)
        for (const CategoryModel& c : *list) out.append(c.name.value_or("?"));
    return out;
}

}  // namespace

// The category service over the real repository, client and double: the paths, the bodies in
// their key order, and who reports a failed answer.
class TestCategoryService : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Created last in init(), after the service, and read by the tests that ask who reported a
    // failure.
    std::unique_ptr<RecordingSnackbarSink> _snackbars;
    std::unique_ptr<CategoryRepository> _repository;
    std::unique_ptr<CategoryService> _service;
    // Points into _api and is not owned here. It is valid from init() until cleanup() resets the
    // fixture.
    BackendDouble* _backend = nullptr;

    CategoryService& service() { return *_service; }

    // Maps a row's name to a list call. Any name other than "list" and "tree" falls through to the
    // children of category 7, which is why those rows expect a path ending in "childes/7".
    std::optional<QList<CategoryModel>> read(const QString& which) {
        if (which == "list") return awaitTask(service().getCategoryList());
        if (which == "tree") return awaitTask(service().getArvore());
        return awaitTask(service().getSubCategoryList(7));
    }

    // Maps a row's name to a command with fixed arguments; the expected paths and bodies in the
    // rows repeat these numbers. An unknown name falls through to aplicarProdutos(), so a mistyped
    // row shows up as a request to "9/products" rather than as an error here.
    Response command(const QString& which) {
        if (which == "create") return awaitTask(service().criar("Pizzas", std::nullopt));
        if (which == "create under 0") return awaitTask(service().criar("Doces", 0));
        if (which == "create under 4") return awaitTask(service().criar("Doces", 4));
        if (which == "rename") return awaitTask(service().renomear(7, "Massas"));
        if (which == "show") return awaitTask(service().definirVitrine(7, true));
        if (which == "hide") return awaitTask(service().definirVitrine(7, false));
        if (which == "delete") return awaitTask(service().excluir(7));
        if (which == "reorder") return awaitTask(service().reordenar({3, 1, 2}));
        return awaitTask(service().aplicarProdutos({5, 6}, 9, {7}));
    }

private Q_SLOTS:
    // The order matters: the dependency registry is emptied before the fixture is built, the token
    // is stored before the client is restarted, and the service is built on a repository that
    // already exists.
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken("token-da-maria");
        _backend = &_api->backend();
        _repository = std::make_unique<CategoryRepository>(_api->restartClient());
        _service = std::make_unique<CategoryService>(*_repository);
        _snackbars = std::make_unique<RecordingSnackbarSink>();
    }

    // Takes objects down before what they were built on: the service holds the repository it was
    // given, and the repository was built on the fixture's client. The registry is emptied last.
    void cleanup() {
        _service.reset();
        _repository.reset();
        _snackbars.reset();
        _api.reset();
        Get::reset();
    }

    void listsAreReadInTheOrderReceived_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("path");
        QTest::newRow("top level") << "list" << serviceBase + "list";
        QTest::newRow("tree") << "tree" << serviceBase + "tree";
        QTest::newRow("children") << "children" << serviceBase + "childes/7";
    }
    void listsAreReadInTheOrderReceived() {
        QFETCH(QString, which);
        QFETCH(QString, path);
        // The ids run 2, 1 on purpose: a sort by id would put "Pizzas" first and fail the
        // comparison of names.
        _backend->respond("GET", path,
                          ScriptedResponse::json(
                              200, Json::parse("[{\"id\": 2, \"name\": \"Bebidas\"},"
                                               " {\"id\": 1, \"name\": \"Pizzas\", \"childes\":"
                                               " [{\"id\": 10, \"name\": \"Doces\"}]}]")));
        const auto list = read(which);
        QCOMPARE(categoryNamesOf(list), QStringList({"Bebidas", "Pizzas"}));
        // Index 1 is "Pizzas", the only entry with children, so this also shows that nested
        // categories are read.
        QCOMPARE(list->at(1).childes->at(0).name, std::optional<QString>("Doces"));
        QCOMPARE(_backend->requestCount(path), 1);
        QCOMPARE(_backend->requestsTo(path).first().method, QByteArray("GET"));
    }

    void aFailedListReadIsNoneAndReportedByTheClient_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reported");
        QTest::newRow("refused")
            << "list" << serviceBase + "list" << 403
            << QByteArray("{\"errors\":[{\"code\":\"x\",\"message\":\"Sem acesso\"}]}") << true;
        // An empty list would be a valid body, so it is the status 201 alone that makes this read
        // fail.
        QTest::newRow("created is not a read")
            << "tree" << serviceBase + "tree" << 201 << QByteArray("[]") << false;
        QTest::newRow("not a list")
            << "children" << serviceBase + "childes/7" << 200 << QByteArray("{\"id\": 1}") << false;
        // The first element is well formed and the second has its id as text. One bad element
        // makes the whole read come back as none, not as a shorter list.
        QTest::newRow("an element of another type")
            << "list" << serviceBase + "list" << 200 << QByteArray("[{\"id\": 1}, {\"id\": \"2\"}]")
            << false;
        QTest::newRow("a name that is not text")
            << "tree" << serviceBase + "tree" << 200 << QByteArray("[{\"id\": 1, \"name\": 5}]")
            << false;
    }
    void aFailedListReadIsNoneAndReportedByTheClient() {
        QFETCH(QString, which);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reported);
        // The body goes out as given bytes with a JSON content type, so each row controls the
        // exact text that has to be judged.
        _backend->respond("GET", path, ScriptedResponse::text(status, body, "application/json"));
        QVERIFY(!read(which));
        // Of these rows just the 403 produces a snackbar, with the server's own message. The
        // answers that fail on their shape or on status 201 show nothing.
        QCOMPARE(_snackbars->custom.size(), reported ? 1 : 0);
        if (reported) QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Sem acesso"));
    }

    void commandsSendTheirBodiesInKeyOrder_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("create at the top")
            << "create" << serviceBase + "store"
            << "{\"name\":\"Pizzas\",\"visivel_no_app_cliente\":false}";
        // A parent of 0 means the same as no parent: the body has no "parent_id", just as when
        // std::nullopt is passed.
        QTest::newRow("create under 0 is at the top")
            << "create under 0" << serviceBase + "store"
            << "{\"name\":\"Doces\",\"visivel_no_app_cliente\":false}";
        QTest::newRow("create under a parent")
            << "create under 4" << serviceBase + "store"
            << "{\"name\":\"Doces\",\"parent_id\":4,\"visivel_no_app_cliente\":false}";
        QTest::newRow("rename sends the name alone") << "rename" << serviceBase + "update/7"
                                                     << "{\"name\":\"Massas\"}";
        QTest::newRow("show to customers") << "show" << serviceBase + "update/7"
                                           << "{\"visivel_no_app_cliente\":true}";
        QTest::newRow("hide from customers") << "hide" << serviceBase + "update/7"
                                             << "{\"visivel_no_app_cliente\":false}";
        QTest::newRow("delete with an empty object") << "delete" << serviceBase + "delete/7"
                                                     << "{}";
        QTest::newRow("reorder") << "reorder" << serviceBase + "reorder"
                                 << "{\"ids\":[3,1,2]}";
        QTest::newRow("file products") << "products" << serviceBase + "9/products"
                                       << "{\"adicionar\":[5,6],\"remover\":[7]}";
    }
    void commandsSendTheirBodiesInKeyOrder() {
        QFETCH(QString, which);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // The answer is the same for all commands; what differs between rows is the request.
        _backend->respond("POST", path, ScriptedResponse::json(200, {{"message", "ok"}}));
        const Response answer = command(which);
        QCOMPARE(answer.statusCode, std::optional<int>(200));
        // Counted over all paths, so a second request to some other address would fail the test
        // too.
        QCOMPARE(_backend->requestCount(), 1);
        const RecordedRequest sent = _backend->requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, path);
        // Compares the raw text, not parsed JSON, so a change in key order or spacing fails even
        // when the content is equal.
        QCOMPARE(QString::fromUtf8(sent.body), body);
    }

    // The controller judges and reports a command's answer: the client shows nothing of its own
    // and hands over the status and the error body.
    void aRefusedCommandComesBackWhole() {
        _backend->respond(
            "POST", serviceBase + "delete/7",
            ScriptedResponse::json(403, nameErrorBody("A categoria possui produtos.")));
        const Response answer = command("delete");
        QCOMPARE(answer.statusCode, std::optional<int>(403));
        QCOMPARE(answer.body, nameErrorBody("A categoria possui produtos."));
        QVERIFY(_snackbars->custom.isEmpty());
    }

    // Calls the repository directly, because the service's own update calls take an id as an
    // argument. Without one there is no address of the "update/7" kind to post to, and the answer
    // must read as a failure.
    void anUpdateWithoutAnIdSendsNothing() {
        Json body = Json::object();
        body["name"] = "Massas";
        const Response answer = awaitTask(_repository->updateCategory(body));
        QVERIFY(!answer.isOkOrCreated());
        QCOMPARE(_backend->requestCount(), 0);
    }

    void suggestionsAskWithAnEncodedQuery_data() {
        QTest::addColumn<QString>("q");
        QTest::addColumn<std::optional<qint64>>("parent");
        QTest::addColumn<QString>("query");
        QTest::newRow("top level") << "Pizzas" << std::optional<qint64>() << "q=Pizzas";
        QTest::newRow("parent 0 is the top level") << "Pi" << std::optional<qint64>(0) << "q=Pi";
        QTest::newRow("inside a parent")
            << "Tra" << std::optional<qint64>(4) << "q=Tra&parent_id=4";
        // The query is compared in its encoded form: a space becomes %20, "&" becomes %26, "="
        // becomes %3D and "+" becomes %2B. Left bare, "&" would cut the value short and "+" could
        // be read as a space.
        QTest::newRow("blanks, accents and separators stay in the value")
            << "Pão & Açaí=1+2" << std::optional<qint64>(12)
            << "q=P%C3%A3o%20%26%20A%C3%A7a%C3%AD%3D1%2B2&parent_id=12";
    }
    void suggestionsAskWithAnEncodedQuery() {
        QFETCH(QString, q);
        QFETCH(std::optional<qint64>, parent);
        QFETCH(QString, query);
        // The second entry is loose on purpose: a null name has to become an empty text and the
        // count "3", sent as text, the number 3.
        _backend->respond(
            "GET", serviceBase + "suggest",
            ScriptedResponse::json(200, Json::parse("[{\"nome\": \"Pizzas\", \"usado_por\": 40},"
                                                    " {\"nome\": null, \"usado_por\": \"3\"}]")));
        const QList<SugestaoCategoria> got = awaitTask(service().getSugestoes(q, parent));
        // The parentheses around the expected list keep the preprocessor from splitting it at its
        // commas into extra macro arguments.
        QCOMPARE(got, (QList<SugestaoCategoria>{{"Pizzas", 40}, {"", 3}}));
        QCOMPARE(_backend->requestsTo(serviceBase + "suggest").first().query, query);
    }

    void aFailedSuggestionReadIsEmptyAndSilent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Carries a message that could be shown, which makes the silence checked below meaningful:
        // a refused category list does show its message.
        QTest::newRow("server error")
            << 500 << QByteArray("{\"errors\":[{\"code\":\"x\",\"message\":\"Falhou\"}]}");
        QTest::newRow("not a list") << 200 << QByteArray("{\"nome\": \"Pizzas\"}");
        // The body is a valid list, so the status 201 alone has to empty the result.
        QTest::newRow("created") << 201 << QByteArray("[{\"nome\": \"Pizzas\"}]");
    }
    void aFailedSuggestionReadIsEmptyAndSilent() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _backend->respond("GET", serviceBase + "suggest",
                          ScriptedResponse::text(status, body, "application/json"));
        QVERIFY(awaitTask(service().getSugestoes("Pi", std::nullopt)).isEmpty());
        QVERIFY(_snackbars->custom.isEmpty());
    }
};

}  // namespace CategoryServiceTest

// Runs on a QCoreApplication without a GUI, which is enough because no widget is created here. The
// moc include after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CategoryServiceTest::TestCategoryService)
#include "tst_category_service.moc"
