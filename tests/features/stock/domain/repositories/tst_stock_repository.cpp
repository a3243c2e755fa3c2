/*
 * Runs the stock repository's reads and writes against a test back end and checks both sides of
 * each exchange: the path, query or body that was sent, and the value or error text that came
 * back. A fresh harness, holding the back end, its state and the repository, is built before each
 * test row and torn down after it, so seeded items, scripted answers and recorded requests do not
 * pass from one row to the next. A test first seeds the state or scripts an answer, then awaits
 * the repository's task, and only then looks at the last request and the result. The first-error
 * rule is also tested directly, on parsed JSON.
 */
#include <QtTest>

#include "api/first_error_message.h"
#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockRepositoryTest {

using namespace StockTestSupport;

namespace {

const QString suppliersPath = QStringLiteral("/api/v1/vendor/stock/suppliers/");
const QString storePath = QStringLiteral("/api/v1/vendor/stock/suppliers/store");

// Holds just the three texts that the creation tests start from. A test that needs phone, address
// or bairro sets them on its own copy, and clearing one of these three turns the supplier into one
// the double can refuse.
NewSupplier required() {
    NewSupplier s;
    s.name = QStringLiteral("Central");
    s.corporateName = QStringLiteral("Central Ltda");
    s.document = QStringLiteral("12345678000190");
    return s;
}

}  // namespace

// The stock's requests against the double: the queries of the levels and the history, the
// supplier list and creation with every answer they can get, and the one rule for the message of
// a failed command.
class TestStockRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;

    // Gives an empty record when nothing was sent, because last() on an empty list is not allowed.
    // A test whose request never left then fails on its path or query comparison instead of
    // crashing.
    RecordedRequest last() const {
        const QList<RecordedRequest> all = _h->backend().requests();
        return all.isEmpty() ? RecordedRequest() : all.last();
    }

private Q_SLOTS:
    // Qt Test calls this before each row of a data-driven test, not just once per function, so the
    // rows can run in any order or alone.
    void init() {
        _h = std::make_unique<StockHarness>();
        // Stops the row here when the harness did not come up, since the tests use its repository
        // without checking again.
        QVERIFY(_h->api.ready());
    }
    void cleanup() {
        // The harness has to settle while it still exists, so this comes before the reset that
        // destroys it.
        QVERIFY(_h->settle());
        _h.reset();
    }

    // The tab and the search go only when there is one; the search travels as one value.
    void levelQueriesCarryTheirFilters_data() {
        // Qt Test pairs this slot with the one of the same name without "_data" and runs that one
        // once per row. The column names and types must match its QFETCH lines exactly, or the
        // fetch fails at run time.
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<int>("page");
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("query");
        using T = std::optional<QString>;
        // T() is no value at all, while T(QString()) in the next row is a value that holds an
        // empty text. Both must leave the parameter out of the query, so testing has_value() alone
        // would not be enough.
        QTest::newRow("every type") << T() << 1 << T() << "limit=25&offset=1";
        QTest::newRow("empty texts") << T(QString()) << 2 << T(QString()) << "limit=25&offset=2";
        // The offset is the page number itself and not a count of rows to skip: page 3 is sent as
        // offset=3, not 50.
        QTest::newRow("type") << T("addon") << 3 << T() << "limit=25&offset=3&item_type=addon";
        // The search is percent-encoded as UTF-8, so ç becomes %C3%A7 and í becomes %C3%AD. The
        // item type comes before the search, and the comparison is on the whole text, so the order
        // counts.
        QTest::newRow("both") << T("food") << 1 << T("açaí")
                              << "limit=25&offset=1&item_type=food&search=a%C3%A7a%C3%AD";
        // Unencoded, the & would start a new parameter, the # would end the query and the + could
        // be read as a blank. The blank itself goes as %20.
        QTest::newRow("marks stay in the value")
            << T() << 1 << T("a&b=c#d+e%f g")
            << "limit=25&offset=1&search=a%26b%3Dc%23d%2Be%25f%20g";
    }
    void levelQueriesCarryTheirFilters() {
        QFETCH(std::optional<QString>, type);
        QFETCH(int, page);
        QFETCH(std::optional<QString>, search);
        QFETCH(QString, query);
        // Waits until the task has finished, so the request is recorded before last() is read. The
        // answer only has to be there; its contents are checked in the next test.
        QVERIFY(awaitTask(_h->repository->getStockList(type, page, search)));
        QCOMPARE(last().path, QStringLiteral("/api/v1/vendor/stock/list"));
        QCOMPARE(last().query, query);
    }

    void theDoubleServesLevelsByTypeAndSearch() {
        // Of the 90 seeded items 30 are addons. With 25 to a page, page 2 of the addons holds the
        // remaining 5, while the total still counts all 30 of them.
        StockBackendDouble::seedItems(*_h->state, 90);
        const std::optional<StockListModel> addons =
            awaitTask(_h->repository->getStockList(QStringLiteral("addon"), 2, std::nullopt));
        QVERIFY(addons);
        QCOMPARE(addons->totalSize, qint64(30));
        QCOMPARE(addons->stockItems.size(), 5);
        for (const StockItem& item : addons->stockItems)
            QCOMPARE(item.itemType, QStringLiteral("addon"));
        // Typed without accents, the search must still find names that begin with "Açaí". The
        // check that the list is not empty matters, because the loop below would pass on an empty
        // one.
        const std::optional<StockListModel> found =
            awaitTask(_h->repository->getStockList(std::nullopt, 1, QStringLiteral("acai")));
        QVERIFY(found && !found->stockItems.isEmpty());
        for (const StockItem& item : found->stockItems)
            QVERIFY(item.name.startsWith(QStringLiteral("Açaí")));
        const std::optional<StockListModel> first =
            awaitTask(_h->repository->getStockList(std::nullopt, 1, std::nullopt));
        QVERIFY(first);
        // A set drops repeats and order, so this asks that the first page shows each of the four
        // statuses at least once and no other. Changing how the items are seeded can break it.
        QSet<QString> statuses;
        for (const StockItem& item : first->stockItems) statuses.insert(item.stockStatus);
        QCOMPARE(statuses, QSet<QString>({"unlimited", "out_of_stock", "low_stock", "in_stock"}));
    }

    void historyPagesAskOnlyTheirNumber() {
        // 60 movements fill two pages of 25 and leave 10 for the third.
        StockBackendDouble::seedMovements(*_h->state, 60);
        const std::optional<StockHistoryModel> third =
            awaitTask(_h->repository->getStockHistory(3));
        QCOMPARE(last().query, QStringLiteral("limit=25&offset=3"));
        QVERIFY(third);
        QCOMPARE(third->totalSize, qint64(60));
        QCOMPARE(third->historyItems.size(), 10);
    }

    // A failed read or one that does not read as its page gives none.
    void readsGiveNoneForAFailureOrAnUnreadablePage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("500") << 500 << R"({"errors":[{"message":"x"}]})";
        // Reads accept 200 only: a 201 gives none even though its body holds a list.
        QTest::newRow("201") << 201 << R"({"stock_items":[]})";
        // The body carries both lists, so it can serve the two reads alike; what is wrong with it
        // is an offset given as text instead of a number.
        QTest::newRow("paging text") << 200 << R"({"offset":"1","stock_items":[],"movements":[]})";
        QTest::newRow("not an object") << 200 << R"([1,2])";
    }
    void readsGiveNoneForAFailureOrAnUnreadablePage() {
        QFETCH(int, status);
        QFETCH(QString, body);
        const ScriptedResponse answer =
            ScriptedResponse::text(status, body.toUtf8(), "application/json");
        // Both paths get the same answer before either read starts, so each row checks the stock
        // list and the history together.
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/list"), answer);
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/history"), answer);
        QVERIFY(!awaitTask(_h->repository->getStockList(std::nullopt, 1, std::nullopt)));
        QVERIFY(!awaitTask(_h->repository->getStockHistory(1)));
    }

    void firstErrorMessageReadsOnlyTheFirstEntry_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<std::optional<QString>>("message");
        using M = std::optional<QString>;
        QTest::newRow("code and message")
            << R"({"errors":[{"code":"name","message":"Nome obrigatório"}]})"
            << M("Nome obrigatório");
        // A message that is a number is turned into its text, so 42 reads as "42".
        QTest::newRow("number message") << R"({"errors":[{"message":42}]})" << M("42");
        // Errors keyed by field name are not a list and so have no first entry. A message at the
        // top level, as in the next row, is not looked at either.
        QTest::newRow("errors object") << R"({"errors":{"name":["Nome obrigatório"]}})" << M();
        QTest::newRow("top message") << R"({"message":"Falhou"})" << M();
        // The search does not move on: when the first entry has no usable message the result is
        // none, even though the second one has "b".
        QTest::newRow("first null") << R"({"errors":[{"message":null},{"message":"b"}]})" << M();
        QTest::newRow("first not object") << R"({"errors":["a",{"message":"b"}]})" << M();
        QTest::newRow("empty list") << R"({"errors":[]})" << M();
        // The quotes belong to the body, which makes it a valid JSON document that is a bare
        // string and not an object.
        QTest::newRow("not an object") << R"("erro")" << M();
    }
    void firstErrorMessageReadsOnlyTheFirstEntry() {
        QFETCH(QString, body);
        QFETCH(std::optional<QString>, message);
        // The parse result is dereferenced unchecked, so each body in the table has to be valid
        // JSON, whatever its shape.
        QCOMPARE(firstErrorMessage(*json::parse(body.toStdString())), message);
    }

    // An empty search asks for the plain first 100; a search goes as one value.
    void supplierListsAskTheFirstHundred_data() {
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("query");
        using T = std::optional<QString>;
        // Unlike the stock list, this request has no offset: it asks for one batch of 100.
        QTest::newRow("none") << T() << "limit=100";
        QTest::newRow("empty") << T(QString()) << "limit=100";
        QTest::newRow("ampersand and blank")
            << T("Bebidas & Cia") << "limit=100&search=Bebidas%20%26%20Cia";
    }
    void supplierListsAskTheFirstHundred() {
        QFETCH(std::optional<QString>, search);
        QFETCH(QString, query);
        // One of the eight seeded suppliers is "Bebidas & Cia", which the last row searches for.
        // If the & had cut the value short, the query comparison below would show it.
        StockBackendDouble::seedSuppliers(*_h->state, 8);
        const StockResult<QList<SupplierModel>> answer =
            awaitTask(_h->repository->getSuppliers(search));
        QCOMPARE(last().path, suppliersPath);
        QCOMPARE(last().query, query);
        QVERIFY(!answer.error);
        QVERIFY(answer.value && !answer.value->isEmpty());
        // Only a real search narrows the list to one. For no search or an empty one it is enough
        // that some suppliers come back.
        if (search && !search->isEmpty()) {
            QCOMPARE(answer.value->size(), 1);
            QCOMPARE(answer.value->first().name, QStringLiteral("Bebidas & Cia"));
        }
    }

    void supplierListFailuresSayWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        // The back end's first message is shown as it is, with no status added. Without such a
        // message the text is a general one that ends in the status, as in the next row, where the
        // message stands outside the errors list.
        QTest::newRow("message") << 403 << R"({"errors":[{"code":"x","message":"Sem acesso"}]})"
                                 << "Sem acesso";
        QTest::newRow("no message") << 500 << R"({"message":"boom"})"
                                    << "Não foi possível carregar os fornecedores (HTTP 500).";
        // A 200 is still a failure when the list is not under "suppliers". It is reported with its
        // status, whereas a list that is there but cannot be read is reported as an invalid
        // answer.
        QTest::newRow("200 without list")
            << 200 << R"({"data":[]})"
            << "Não foi possível carregar os fornecedores (HTTP 200).";
        // One bad element spoils the whole answer: the supplier with id 1 is not returned on its
        // own, so nobody sees a list that is silently short.
        QTest::newRow("id text")
            << 200 << R"({"suppliers":[{"id":1},{"id":"2"}]})"
            << "Não foi possível carregar os fornecedores (resposta inválida).";
        QTest::newRow("element not object")
            << 200 << R"({"suppliers":[{"id":1},3]})"
            << "Não foi possível carregar os fornecedores (resposta inválida).";
    }
    void supplierListFailuresSayWhy() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, error);
        _h->backend().respond("GET", suppliersPath,
                              ScriptedResponse::text(status, body.toUtf8(), "application/json"));
        const StockResult<QList<SupplierModel>> answer =
            awaitTask(_h->repository->getSuppliers(std::nullopt));
        QCOMPARE(answer.error, std::optional<QString>(error));
        // An answer holds an error or a value, not both, so a caller may test either one.
        QVERIFY(!answer.value);
    }

    void anUnreachableServerIsStatusOne() {
        // A connection dropped without an answer has no HTTP status, so the repository reports it
        // as 1. That number reaches the user through the same general texts as a real status.
        _h->backend().respond("GET", suppliersPath, ScriptedResponse::dropped());
        _h->backend().respond("POST", storePath, ScriptedResponse::dropped());
        QCOMPARE(awaitTask(_h->repository->getSuppliers(std::nullopt)).error,
                 std::optional<QString>("Não foi possível carregar os fornecedores (HTTP 1)."));
        QCOMPARE(awaitTask(_h->repository->createSupplier(required())).error,
                 std::optional<QString>("Não foi possível cadastrar o fornecedor (HTTP 1)."));
    }

    // Against the double: a creation answered 201 (or 200) is made, one refused with 422 says
    // the back end's first message.
    void theDoubleCreatesAndRefusesSuppliers_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("201") << 201;
        QTest::newRow("200") << 200;
    }
    void theDoubleCreatesAndRefusesSuppliers() {
        QFETCH(int, status);
        // Sets the status the double answers a successful creation with, so both rows go through
        // the same code and must end alike.
        _h->state->createdStatus = status;
        NewSupplier s = required();
        s.phone = QStringLiteral("11988887777");
        s.address = QStringLiteral("Rua A, 10");
        s.bairro = QStringLiteral("Centro");
        const StockResult<SupplierModel> made = awaitTask(_h->repository->createSupplier(s));
        QVERIFY(!made.error);
        QVERIFY(made.value);
        QCOMPARE(made.value->name, QStringLiteral("Central"));
        QCOMPARE(made.value->bairro, std::optional<QString>(QStringLiteral("Centro")));
        QCOMPARE(last().path, storePath);
        // The body is compared as text, so the keys, their order and their names on the wire are
        // all fixed here: corporateName travels as corporate_name.
        QCOMPARE(json::toText(last().json()),
                 QStringLiteral(R"({"name":"Central","corporate_name":"Central Ltda",)"
                                R"("document":"12345678000190","phone":"11988887777",)"
                                R"("address":"Rua A, 10","bairro":"Centro"})"));
        // The count is what shows that the double stored the supplier and did not merely answer.
        // It must still be 1 after the refusal below.
        QCOMPARE(_h->state->suppliers.size(), std::size_t(1));

        // The same supplier is sent again with one required text emptied. The repository does not
        // stop it beforehand; the refusal and its message come from the double.
        s.corporateName.clear();
        const StockResult<SupplierModel> refused = awaitTask(_h->repository->createSupplier(s));
        QVERIFY(!refused.value);
        QCOMPARE(refused.error,
                 std::optional<QString>(QStringLiteral("O campo corporate_name é obrigatório.")));
        QCOMPARE(_h->state->suppliers.size(), std::size_t(1));
    }

    void creationAnswersFindTheirSupplier_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<std::optional<QString>>("error");
        using E = std::optional<QString>;
        QTest::newRow("data of 201") << 201 << R"({"data":{"id":9,"name":"X"}})" << E();
        // A "supplier" that is null counts as absent, and the one under "data" is taken instead.
        QTest::newRow("supplier null, data")
            << 200 << R"({"supplier":null,"data":{"id":9}})" << E();
        QTest::newRow("only a message") << 200 << R"({"message":"ok"})"
                                        << E("Não foi possível cadastrar o fornecedor (HTTP 200).");
        // The status says the supplier was made, but its id is a text and cannot be read. The
        // error has its own wording, so that the user is told the supplier exists and does not
        // simply create it again.
        QTest::newRow("malformed supplier")
            << 201 << R"({"supplier":{"id":"9"}})"
            << E("Fornecedor criado, mas a resposta do servidor veio num formato inesperado.");
        QTest::newRow("422 message")
            << 422 << R"({"errors":[{"code":"document","message":"CNPJ já cadastrado"}]})"
            << E("CNPJ já cadastrado");
        // Field-keyed errors have no first entry, so the text "inválido" is not shown and the
        // general message with the status is used.
        QTest::newRow("422 errors object")
            << 422 << R"({"errors":{"document":["inválido"]}})"
            << E("Não foi possível cadastrar o fornecedor (HTTP 422).");
    }
    void creationAnswersFindTheirSupplier() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(std::optional<QString>, error);
        _h->backend().respond("POST", storePath,
                              ScriptedResponse::text(status, body.toUtf8(), "application/json"));
        const StockResult<SupplierModel> made =
            awaitTask(_h->repository->createSupplier(required()));
        QCOMPARE(made.error, error);
        QCOMPARE(made.value.has_value(), !error.has_value());
        // Each row without an error uses id 9, so this one check covers them, wherever in the body
        // the supplier was found.
        if (made.value) QCOMPARE(made.value->id, qint64(9));
    }
};

}  // namespace StockRepositoryTest

// Starts the tests with a core application and no window system. The moc include after it is
// needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(StockRepositoryTest::TestStockRepository)
#include "tst_stock_repository.moc"
