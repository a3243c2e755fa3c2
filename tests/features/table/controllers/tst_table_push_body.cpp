#include <QtTest>

#include "features/table/table_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json_reader.h"

namespace TablePushBodyTest {

using namespace TableTestSupport;

namespace {

// A floor with every kind of table, line and field the document carries: free, occupied,
// awaiting payment, a group's leader and member, a walk-in with a name; lines removed,
// transferred, split in flavours (one without a name), with and without the waiter, with a size
// label; texts with quotes, backslashes, control characters, accents and emoji; prices whose
// shortest form is long, whole, tiny and huge; empty lists; fees of both kinds.
Json everyKindOfFloor() {
    const QString awkward =
        QStringLiteral("\"Zé\" \\ meia\tporção\n") + QChar(0x01) + QStringLiteral(" 🍕 ação");
    QList<RestaurantTableModel> tables;
    tables.append(RestaurantTableModel::freeTable(1));

    RestaurantTableModel occupied = RestaurantTableModel::freeTable(2);
    occupied.status = TableStatus::occupied;
    occupied.orderId = 9001;
    occupied.tableNote = awkward;
    auto full = line(301, 3, 0.1 + 0.2, placedAt(5), awkward);
    full->discountedPrice = 49.9;
    full->totalAddOnPrice = 6.0;
    full->addOnNames = {QStringLiteral("Borda \"recheada\" x1"), QStringLiteral("Açaí")};
    full->variationNames = {QStringLiteral("Tamanho: G")};
    full->flavorSplit = {FlavorSplitEntry{QStringLiteral("Calabresa"), std::nullopt},
                         FlavorSplitEntry{std::nullopt, QStringLiteral("sem cebola\r\n")}};
    full->flavorSizeLabel = QStringLiteral("1/2");
    full->employeeId = 7;
    full->employeeName = QStringLiteral("Ana Souza");
    full->transferredFromTable = 5;
    auto removed = line(302, 1, 1e16, placedAt(6));
    removed->removed = true;
    removed->discountedPrice = 1.5e-7;
    auto plain = line(303, 2, 12.0, placedAt(7));
    plain->addedAt =
        TableMoment{QDateTime(QDate(2026, 3, 17), QTime(23, 0, 1, 250), Qt::UTC), 125, true};
    occupied.currentOrder = order(2, {full, removed, plain}, awkward);
    occupied.currentOrder->createdBy = QStringLiteral("pc-1");
    occupied.currentOrder->troco = 50.0;
    tables.append(occupied);

    RestaurantTableModel waiting = RestaurantTableModel::freeTable(3);
    waiting.status = TableStatus::awaitingPayment;
    waiting.orderId = 9002;
    waiting.currentOrder = order(3, {});
    waiting.currentOrder->headerLabel = QStringLiteral("Conta #12");
    waiting.groupedTableIds = {4, 5};
    tables.append(waiting);

    RestaurantTableModel member = RestaurantTableModel::freeTable(4);
    member.groupedWithTableId = 3;
    member.status = TableStatus::reserved;
    tables.append(member);

    RestaurantTableModel walkIn = RestaurantTableModel::freeTable(5);
    walkIn.isAvulso = true;
    walkIn.clienteAvulso = QStringLiteral("José \"Zé\" da Silva");
    walkIn.status = TableStatus::cancelled;
    tables.append(walkIn);

    Json tablesData = Json::array();
    for (const RestaurantTableModel& table : tables) tablesData.push_back(table.toJson());
    const TableFee couvert{QStringLiteral("f1"),
                           QStringLiteral("Couvert \"artístico\""),
                           TableFeeType::value,
                           5.0,
                           true,
                           false};
    const TableFee service{
        QStringLiteral("f2"), QStringLiteral("Serviço"), TableFeeType::percent, 10.5, false, true};
    return {{"tables_enabled", true},
            {"table_count", 5},
            {"tables_data", tablesData},
            {"table_fees", Json::array({couvert.toJson(), service.toJson()})}};
}

// The document as the records' trees make it, written by the one tree writer.
QByteArray treeText(const TableController& controller) {
    Json tables = Json::array();
    for (const auto& table : controller.tables()) tables.push_back(table->toJson());
    const Json body{{"tables_enabled", controller.tablesEnabled()},
                    {"table_count", controller.tableCount()},
                    {"tables_data", tables},
                    {"table_fees", json::list(controller.tableFees())}};
    return json::toUtf8(body);
}

}  // namespace

// The push body is written straight from the floor's records; it must be the very text the
// records' trees made, byte for byte, since other PCs compare what they read.
class TestTablePushBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePushBodyIsTheTextOfTheFloorsTree_data() {
        QTest::addColumn<Json>("floor");
        QTest::newRow("every kind of table, line and field") << everyKindOfFloor();
        QTest::newRow("no tables, no fees") << Json{{"tables_enabled", false},
                                                    {"table_count", 0},
                                                    {"tables_data", Json::array()},
                                                    {"table_fees", Json::array()}};
    }
    void thePushBodyIsTheTextOfTheFloorsTree() {
        QFETCH(Json, floor);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floor);
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QCOMPARE(pc.controller->tables().size(), floor["tables_data"].size());
        QCOMPARE(pc.controller->settingsBody(), treeText(*pc.controller));

        // What goes out is that text, and the PC keeps its tables in the same form.
        QVERIFY(awaitTask(ended(pc.controller->toggleTablesEnabled(!floor["tables_enabled"]))));
        QVERIFY(pc.settle());
        const QList<RecordedRequest> sent =
            server.backend.requestsTo(AppConstants::tableSettingsUri);
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last().method, QByteArray("POST"));
        QCOMPARE(sent.last().body, treeText(*pc.controller));
        Json tables = Json::array();
        for (const auto& table : pc.controller->tables()) tables.push_back(table->toJson());
        QCOMPARE(pc.store()
                     .getString(pc.controller->restaurantPrefix() + QStringLiteral("tables_data"))
                     .value_or(QString()),
                 json::toText(tables));
    }
};

}  // namespace TablePushBodyTest

QTEST_MAIN(TablePushBodyTest::TestTablePushBody)
#include "tst_table_push_body.moc"
