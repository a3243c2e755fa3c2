// The one reader of record lists, on bodies built in place: what reads, what fails as a whole,
// and what a list answer other than 200 gives.

#include <QtTest>

#include "api/record_list.h"
#include "util/json.h"

namespace RecordListTest {

namespace {

struct Item final {
    qint64 id = 0;
    // A record that reads any object, as several do, so that only the list decides.
    static Item fromJson(const Json& json) { return {JsonReader(json).integer("id").value_or(0)}; }
};

QList<qint64> idsOf(const QList<Item>& items) {
    QList<qint64> ids;
    for (const Item& item : items) ids.append(item.id);
    return ids;
}

Response answer(int status, const char* body) {
    Response response;
    response.statusCode = status;
    response.body = *json::parse(body);
    return response;
}

}  // namespace

class TestRecordList final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lists_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("in the order received")
            << R"([{"id": 3}, {"id": 1}, {}])" << true << QList<qint64>{3, 1, 0};
        QTest::newRow("empty") << "[]" << true << QList<qint64>{};
        QTest::newRow("an object, not a list") << R"({"id": 3})" << false << QList<qint64>{};
        QTest::newRow("null") << "null" << false << QList<qint64>{};
        QTest::newRow("a number among the records")
            << R"([{"id": 3}, 4])" << false << QList<qint64>{};
        QTest::newRow("a null among the records")
            << R"([{"id": 3}, null])" << false << QList<qint64>{};
        QTest::newRow("a record that does not read")
            << R"([{"id": 3}, {"id": "x"}])" << false << QList<qint64>{};
    }
    void lists() {
        QFETCH(QString, body);
        QFETCH(bool, reads);
        QFETCH(QList<qint64>, ids);
        const Json list = *json::parse(body.toStdString());
        const std::optional<QList<Item>> lenient = RecordList::ofOrNone<Item>(list);
        QCOMPARE(lenient.has_value(), reads);
        if (reads) {
            QCOMPARE(idsOf(*lenient), ids);
            QCOMPARE(idsOf(RecordList::of<Item>(list, "items")), ids);
        } else {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, RecordList::of<Item>(list, "items"));
        }
        const std::optional<QList<Item>> answered =
            RecordList::read<Item>(answer(200, body.toUtf8().constData()), QStringLiteral("itens"));
        QCOMPARE(answered.has_value(), reads);
    }

    // Only 200 is a list: a 201 with a list body is not one to show.
    void aListAnswerIsA200() {
        QVERIFY(!RecordList::read<Item>(answer(201, R"([{"id": 1}])"), QStringLiteral("itens")));
        QVERIFY(!RecordList::read<Item>(answer(404, "[]"), QStringLiteral("itens")));
    }

    void theErrorNamesTheList() {
        try {
            RecordList::of<Item>(*json::parse("[1]"), "review list");
            QFAIL("a number read as a record");
        } catch (const JsonReadError& e) {
            QCOMPARE(e.key(), std::string("review list"));
        }
    }
};

}  // namespace RecordListTest

QTEST_GUILESS_MAIN(RecordListTest::TestRecordList)
#include "tst_record_list.moc"
