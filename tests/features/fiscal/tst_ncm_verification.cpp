/*
 * Tests the screen logic that lists products lacking fiscal codes and fills those codes in,
 * against a scripted backend. Update bodies, status codes and lenient reading are checked at the
 * service; selection and the writing back of applied codes are checked at the controller, which
 * keeps the loaded list and the set of selected ids. The controller tests load the list first,
 * because selection and updates refer to the ids in it. An applied update touches both pieces of
 * state: the codes go into the list, and a product that is now complete leaves the selection.
 */
#include <QtTest>

#include "features/fiscal/controllers/ncm_verification_controller.h"
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace NcmVerificationTest {

namespace {

const QString listPath = AppConstants::fiscalNcmInvalidProductsUri;
const QString updatePath = AppConstants::fiscalNcmBulkUpdateUri;

// api comes first since the repository takes its client, and each later layer takes the one before
// it. Construction follows this declaration order, not the order of the initialiser list.
struct Fixture {
    Fixture() : repository(api.client()), service(repository), controller(service) {}

    void answerList(const Json& data) {
        api.backend().respond("GET", listPath,
                              ScriptedResponse::json(200, {{"status", true}, {"data", data}}));
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    NcmVerificationRepository repository;
    NcmVerificationService service;
    NcmVerificationController controller;
};

// Three products: one lacking everything, one lacking only the CSOSN, one complete.
Json threeProducts() {
    // A lacking code appears in three forms: null, an empty string and an absent key. Category ids
    // come both as numbers and as text. The tests rely on the ids 1 to 3 and on their positions.
    return Json::parse(R"([
        {"id": 1, "name": "Pastel", "category_id": 12, "sub_category_id": "30",
         "ncm": null, "cfop": "", "csosn_cst": null},
        {"id": 2, "name": "Caldo de cana", "category_id": "12", "ncm": "22029900",
         "cfop": "5102"},
        {"id": 3, "name": "Coxinha", "ncm": "19022000", "cfop": "5102", "csosn_cst": "102"}
    ])");
}

}  // namespace

class TestNcmVerification : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theUpdateSendsOnlyTheGivenCodes_data() {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<std::optional<QString>>("ncm");
        QTest::addColumn<std::optional<QString>>("cfop");
        QTest::addColumn<std::optional<QString>>("csosn");
        QTest::addColumn<QByteArray>("body");
        // A streamed value must have exactly its column's type, so a bare std::nullopt would not
        // fit; this typed empty optional does.
        const std::optional<QString> none;
        QTest::newRow("only the CSOSN")
            << QList<qint64>{7} << none << none << std::optional<QString>("102")
            << QByteArray(R"({"product_ids":[7],"csosn":"102"})");
        // The dots are stripped, so 0101.21.00 goes out as 01012100 with its leading zero kept,
        // which a number would lose.
        QTest::newRow("a masked NCM goes as digits, in key order")
            << QList<qint64>{7, 9} << std::optional<QString>("0101.21.00")
            << std::optional<QString>("5102") << std::optional<QString>("500")
            << QByteArray(R"({"product_ids":[7,9],"ncm":"01012100","cfop":"5102","csosn":"500"})");
        QTest::newRow("empty codes stay out")
            << QList<qint64>{7} << std::optional<QString>("") << std::optional<QString>("")
            << std::optional<QString>("900") << QByteArray(R"({"product_ids":[7],"csosn":"900"})");
        // Four digits are neither padded to eight nor refused.
        QTest::newRow("a short NCM as typed")
            << QList<qint64>{7} << std::optional<QString>("1234") << none << none
            << QByteArray(R"({"product_ids":[7],"ncm":"1234"})");
    }
    void theUpdateSendsOnlyTheGivenCodes() {
        QFETCH(QList<qint64>, ids);
        QFETCH(std::optional<QString>, ncm);
        QFETCH(std::optional<QString>, cfop);
        QFETCH(std::optional<QString>, csosn);
        QFETCH(QByteArray, body);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", updatePath, ScriptedResponse::json(200, {{"ok", true}}));
        QVERIFY(awaitTask(f.service.bulkUpdateCodes(ids, ncm, cfop, csosn)));
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(updatePath);
        QCOMPARE(sent.size(), 1);
        // Comparing the dumped text checks key order as well as content, and shows that an omitted
        // code has no key at all instead of a null.
        QCOMPARE(QByteArray::fromStdString(sent.first().json().dump()), body);
    }

    void theUpdateSucceedsOnlyOnTwoHundredOrCreated_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << 200 << true;
        // 201 has a row of its own because a test for exactly 200 would report a created update as
        // failed.
        QTest::newRow("201 counts as success") << 201 << true;
        QTest::newRow("422") << 422 << false;
        QTest::newRow("500") << 500 << false;
    }
    void theUpdateSucceedsOnlyOnTwoHundredOrCreated() {
        QFETCH(int, status);
        QFETCH(bool, ok);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("POST", updatePath,
                                ScriptedResponse::json(status, {{"message", "x"}}));
        QCOMPARE(awaitTask(f.service.bulkUpdateCodes(QList<qint64>{1}, QStringLiteral("1234"),
                                                     std::nullopt, std::nullopt)),
                 ok);
    }

    void theListIsReadLeniently() {
        Fixture f;
        QVERIFY(f.api.ready());
        Json data = threeProducts();
        // Elements the list cannot use are left out; the others still show.
        data.push_back("not an object");
        // An id sent as text drops the whole element, although a category id sent as text is
        // accepted. Five elements go in and three come out.
        data.push_back(Json{{"id", "5"}, {"name", "id as text"}});
        f.answerList(data);
        const std::optional<QList<NcmInvalidProductModel>> list =
            awaitTask(f.service.getInvalidProducts());
        QVERIFY(list);
        QCOMPARE(list->size(), 3);
        QCOMPARE(list->at(0).categoryId, std::optional<qint64>(12));
        QCOMPARE(list->at(0).subCategoryId, std::optional<qint64>(30));
        QCOMPARE(list->at(1).categoryId, std::optional<qint64>(12));
        // Null and empty both count as lacking, and the names come in the fixed order NCM, CFOP,
        // CSOSN. The next line covers the absent key.
        QCOMPARE(list->at(0).camposFaltando(), (QStringList{"NCM", "CFOP", "CSOSN"}));
        QCOMPARE(list->at(1).camposFaltando(), QStringList{"CSOSN"});
        QVERIFY(!list->at(2).isPending());
    }

    void aListThatIsNotThereGivesNone_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A status of 200 is not enough: data must be a list, and the body must be an object that
        // holds it. Each row here ends in the same result as the server error.
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"data":{"id":1}})");
        QTest::newRow("body a list") << 200 << QByteArray(R"([{"id":1}])");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"x"})");
    }
    void aListThatIsNotThereGivesNone() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::text(status, body, "application/json"));
        awaitTask(f.controller.getInvalidProducts());
        // No products means an unset optional, which differs from a loaded list with nothing in
        // it. The loading flag must drop on failure too.
        QVERIFY(!f.controller.products());
        QVERIFY(!f.controller.isLoading());
    }

    void selectingAllTogglesExactlyTheGivenIds() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answerList(threeProducts());
        awaitTask(f.controller.getInvalidProducts());
        f.controller.toggleSelect(2);
        // With only 2 selected, the given ids are not all in, so the call adds the missing 1
        // instead of flipping each id, which would have left just 1.
        f.controller.toggleSelectAll({1, 2});
        QCOMPARE(f.controller.selected(), (QSet<qint64>{1, 2}));
        // Every given id selected: they all leave, and an id outside them stays.
        f.controller.toggleSelect(3);
        f.controller.toggleSelectAll({1, 2});
        QCOMPARE(f.controller.selected(), QSet<qint64>{3});
        // With no ids given there is nothing to add or remove, so 3 stays selected.
        f.controller.toggleSelectAll({});
        QCOMPARE(f.controller.selected(), QSet<qint64>{3});
        // A new load starts with nothing selected.
        awaitTask(f.controller.getInvalidProducts());
        QVERIFY(f.controller.selected().isEmpty());
    }

    void anAppliedUpdateIsWrittenIntoTheList() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.answerList(threeProducts());
        awaitTask(f.controller.getInvalidProducts());
        f.controller.toggleSelectAll({1, 2});
        // The replies are used in order: the first update gets the 500 and its repeat the 200, so
        // the same call is seen both refused and applied.
        f.api.backend().respondSequence("POST", updatePath,
                                        {ScriptedResponse::json(500, {{"message", "falhou"}}),
                                         ScriptedResponse::json(200, {{"ok", true}})});
        // A refused update changes nothing.
        QVERIFY(!awaitTask(f.controller.applyCodesToOne(2, {}, {}, QStringLiteral("102"))));
        QVERIFY(f.controller.products()->at(1).isPending());
        QVERIFY(f.controller.isSelected(2));
        QVERIFY(awaitTask(f.controller.applyCodesToOne(2, {}, {}, QStringLiteral("102"))));
        // The scripted list still lacks this CSOSN, so the value can only come from the controller
        // writing it into its own copy, not from a new load.
        QCOMPARE(f.controller.products()->at(1).csosnCst, std::optional<QString>("102"));
        QVERIFY(!f.controller.products()->at(1).isPending());
        // Product 2 lacked just the CSOSN; now complete, it leaves the selection, while 1 is
        // untouched.
        QCOMPARE(f.controller.selected(), QSet<qint64>{1});
        // Still lacking codes after the update: the product stays selected.
        QVERIFY(awaitTask(f.controller.applyCodesToOne(1, QStringLiteral("1234"), {}, {})));
        QCOMPARE(f.controller.products()->at(0).camposFaltando(), (QStringList{"CFOP", "CSOSN"}));
        QVERIFY(f.controller.isSelected(1));
    }
};

}  // namespace NcmVerificationTest

// The test class sits in a named namespace, so main() needs its qualified name. The .moc include
// below supplies the meta-object code through which Qt Test finds the slots.
QTEST_MAIN(NcmVerificationTest::TestNcmVerification)
#include "tst_ncm_verification.moc"
