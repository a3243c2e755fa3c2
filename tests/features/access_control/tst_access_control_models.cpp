/*
 * Checks how JSON from the access control API becomes settings, account options, verified accounts
 * and authorization log entries, and how settings are written back. Each slot ending in _data
 * fills a table of inputs and expected values, and Qt Test runs the slot of the same name once per
 * row. The cases centre on lenient reading: a value of the wrong type yields a default or no value
 * instead of a failure. Settings are compared as a string of seven digits, one per flag, so a
 * single wrong flag shows by its position. No state is shared between the tests.
 */
#include <QtTest>

#include "features/access_control/access_control_test_helpers.h"
#include "features/access_control/domain/models/access_authorization_model.h"
#include "features/access_control/domain/models/access_control_settings_model.h"
#include "features/access_control/domain/models/verified_account.h"
#include "features/auth/domain/models/authorized_account_option.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace AccessControlModelsTest {

namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

}  // namespace

class TestAccessControlModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The digits in the flags column stand, from left to right, for cancel_items,
    // cancel_items_unconfirmed, reopen_table, reprint_conferencia, reprint_comanda, transfer_order
    // and group_tables. A new flag or a changed order in flagsOf means rewriting each expected
    // string in this file.
    void settingsRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("flags");
        QTest::newRow("empty object") << "{}"
                                      << "0000000";
        // A list in place of the object reads like an empty object, with each flag off, and raises
        // no error.
        QTest::newRow("not an object") << "[true]"
                                       << "0000000";
        QTest::newRow("every key true")
            << R"({"cancel_items":true,"cancel_items_unconfirmed":true,"reopen_table":true,)"
               R"("reprint_conferencia":true,"reprint_comanda":true,"transfer_order":true,)"
               R"("group_tables":true})"
            << "1111111";
        // The number 1, the texts "1" and "true" and null are all read as off. Only transfer_order
        // holds a real JSON true, so the sixth digit alone is 1.
        QTest::newRow("only JSON true counts")
            << R"({"cancel_items":1,"cancel_items_unconfirmed":"1","reopen_table":"true",)"
               R"("reprint_conferencia":null,"transfer_order":true,"group_tables":false})"
            << "0000010";
        // Reading does not tie the two cancel flags together: the second digit may be 1 while the
        // first is 0. Code that acts on the refinement therefore can't assume that cancel_items is
        // on.
        QTest::newRow("refinement kept without its flag")
            << R"({"cancel_items":false,"cancel_items_unconfirmed":true})"
            << "0100000";
        // The single key reprint_tickets turns on digits four and five, reprint_conferencia and
        // reprint_comanda.
        QTest::newRow("older key alone sets both reprints") << R"({"reprint_tickets":true})"
                                                            << "0001100";
        // A true older key wins even when both newer keys are present and false, so the two
        // sources are combined with OR and neither replaces the other.
        QTest::newRow("older key over explicit false")
            << R"({"reprint_tickets":true,"reprint_conferencia":false,"reprint_comanda":false})"
            << "0001100";
        // The other side of the same OR: a false older key can't clear reprint_comanda, which
        // keeps the fifth digit at 1.
        QTest::newRow("older key false changes nothing")
            << R"({"reprint_tickets":false,"reprint_comanda":true})"
            << "0000100";
        // The strict test for JSON true applies to the older key as well.
        QTest::newRow("older key as 1 is not true") << R"({"reprint_tickets":1})"
                                                    << "0000000";
    }
    void settingsRead() {
        QFETCH(QString, json);
        QFETCH(QString, flags);
        QCOMPARE(flagsOf(AccessControlSettingsModel::fromJson(Json::parse(json.toStdString()))),
                 flags);
    }

    // Compares the dumped text, so the order of the keys matters as much as their values. The
    // repository test expects the same layout in the request body.
    void settingsAreWrittenWithExactlyTheirSevenKeys() {
        // The input mixes an older key, an unknown key and a current one. On writing,
        // reprint_tickets comes out as its two newer keys, extra is dropped and group_tables
        // survives.
        const auto read = AccessControlSettingsModel::fromJson(
            parsed(R"({"reprint_tickets":true,"extra":true,"group_tables":true})"));
        QCOMPARE(QString::fromStdString(read.toJson().dump()),
                 QStringLiteral(R"({"cancel_items":false,"cancel_items_unconfirmed":false,)"
                                R"("reopen_table":false,"reprint_conferencia":true,)"
                                R"("reprint_comanda":true,"transfer_order":false,)"
                                R"("group_tables":true})"));
        // A default-constructed value still writes all seven keys as false, so a flag that is off
        // is sent explicitly and not left out.
        QCOMPARE(QString::fromStdString(AccessControlSettingsModel().toJson().dump()),
                 QStringLiteral(R"({"cancel_items":false,"cancel_items_unconfirmed":false,)"
                                R"("reopen_table":false,"reprint_conferencia":false,)"
                                R"("reprint_comanda":false,"transfer_order":false,)"
                                R"("group_tables":false})"));
        // What is written reads back the same.
        QCOMPARE(AccessControlSettingsModel::fromJson(read.toJson()), read);
    }

    // with() returns a changed copy and leaves its source alone, which is why calls can be chained
    // on a const value.
    void anEditBuildsANewValue() {
        const AccessControlSettingsModel original;
        const AccessControlSettingsModel edited =
            original.with(AccessControlFlag::cancelItems, true)
                .with(AccessControlFlag::cancelItemsUnconfirmed, true);
        QCOMPARE(flagsOf(original), QStringLiteral("0000000"));
        QCOMPARE(flagsOf(edited), QStringLiteral("1100000"));
        // Switching the authority off keeps its refinement.
        QCOMPARE(flagsOf(edited.with(AccessControlFlag::cancelItems, false)),
                 QStringLiteral("0100000"));
        // Covers the inequality operator too, since the flag strings above would not notice if it
        // ignored a field.
        QVERIFY(edited != original);
    }

    // An action key without a label of its own is returned as it came, so a row that expects its
    // own key back marks an unknown action.
    void labels_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("cancel") << "cancel_items"
                                << "Cancelamento de itens, vendas e pagamentos";
        QTest::newRow("reopen") << "reopen_table"
                                << "Reabrir mesa";
        QTest::newRow("conferência") << "reprint_conferencia"
                                     << "Reimpressão de conferência";
        QTest::newRow("comanda") << "reprint_comanda"
                                 << "Reimpressão de comanda";
        // The older key still needs a label although settings are no longer written with it,
        // because log entries can carry it as their action_key.
        QTest::newRow("older reprint") << "reprint_tickets"
                                       << "Reimpressão de tickets";
        QTest::newRow("transfer") << "transfer_order"
                                  << "Transferência de produtos entre mesas";
        QTest::newRow("group") << "group_tables"
                               << "Agrupar/Desagrupar mesas";
        // This key is a settings flag but not an action that gets authorized, so it falls through
        // to the unchanged key.
        QTest::newRow("a settings flag is no action") << "cancel_items_unconfirmed"
                                                      << "cancel_items_unconfirmed";
        // Lookup is exact: other capitals make the key unknown.
        QTest::newRow("case matters") << "Cancel_Items"
                                      << "Cancel_Items";
        QTest::newRow("empty") << ""
                               << "";
    }
    void labels() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(AccessAuthorizationModel::labelFor(key), label);
    }

    // Covers the defaults of an account option: a missing or null type becomes "employee", an
    // unusable id becomes 0 and a missing or null name becomes an empty string.
    void accountOptions_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("owner") << R"({"type":"vendor","id":1,"name":"Maria"})"
                               << "vendor" << qint64(1) << "Maria";
        // An id sent as text is accepted when it spells a number, so "12" is read as 12.
        QTest::newRow("no type, id as text") << R"({"id":"12","name":"João"})"
                                             << "employee" << qint64(12) << "João";
        QTest::newRow("id no number, no name") << R"({"type":null,"id":"doze"})"
                                               << "employee" << qint64(0) << "";
        // 12.0 is whole in value but written as a fractional number, and the reader gives 0 for it
        // instead of rounding or truncating.
        QTest::newRow("fractional id") << R"({"id":12.0,"name":null})"
                                       << "employee" << qint64(0) << "";
    }
    void accountOptions() {
        QFETCH(QString, json);
        QFETCH(QString, type);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        const auto option = AuthorizedAccountOption::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(option.type, type);
        QCOMPARE(option.id, id);
        QCOMPARE(option.name, name);
    }

    // Reads a complete answer first and then one with hardly a usable field. The nested settings
    // follow the rules of settingsRead, so cancel_items plus the older reprint key gives 1001100.
    void verifiedAccount() {
        const auto full = VerifiedAccount::fromJson(
            parsed(R"({"type":"vendor","id":1,"name":"Maria","restaurant_id":"10",)"
                   R"("settings":{"cancel_items":true,"reprint_tickets":true}})"));
        QCOMPARE(full.type, QStringLiteral("vendor"));
        QCOMPARE(full.id, qint64(1));
        QCOMPARE(full.name, QStringLiteral("Maria"));
        QCOMPARE(full.restaurantId, std::optional<qint64>(10));
        QCOMPARE(flagsOf(full.settings), QStringLiteral("1001100"));

        // A restaurant_id that is no number becomes no value, not 0, while settings given as text
        // become the default settings with each flag off.
        const auto bare = VerifiedAccount::fromJson(
            parsed(R"({"id":"7","restaurant_id":"dez","settings":"tudo"})"));
        QCOMPARE(bare.type, QStringLiteral("employee"));
        QCOMPARE(bare.id, qint64(7));
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.restaurantId, std::optional<qint64>());
        QCOMPARE(bare.settings, AccessControlSettingsModel());
    }

    // Log entries have two kinds of fallback. Plain fields drop to 0 or an empty string, while
    // requester, context and time are optional and become absent.
    void logEntries() {
        const auto entry = AccessAuthorizationModel::fromJson(
            parsed(R"({"id":5,"action_key":"reprint_comanda","authorizer_type":"vendor",)"
                   R"("authorizer_id":"1","authorizer_name":"Maria","requester_employee_id":"3",)"
                   R"("requester_name":"Carlos","context":{"table":"Mesa 4"},)"
                   R"("created_at":"2024-05-10T19:42:00.000000Z"})"));
        QCOMPARE(entry.id, qint64(5));
        QCOMPARE(entry.actionKey, QStringLiteral("reprint_comanda"));
        QCOMPARE(entry.authorizerType, QStringLiteral("vendor"));
        QCOMPARE(entry.authorizerId, qint64(1));
        QCOMPARE(entry.authorizerName, QStringLiteral("Maria"));
        QCOMPARE(entry.requesterEmployeeId, std::optional<qint64>(3));
        QCOMPARE(entry.requesterName, std::optional<QString>("Carlos"));
        QCOMPARE(entry.context, std::optional<Json>(parsed(R"({"table":"Mesa 4"})")));
        // QVERIFY leaves the function when it fails, so the dereference on the next statement is
        // never reached without a value.
        QVERIFY(entry.createdAt);
        QCOMPARE(entry.createdAt->toUTC(),
                 QDateTime(QDate(2024, 5, 10), QTime(19, 42), QTimeZone::utc()));

        // Each field given here is unusable in its own way: ids that are words, a context that is
        // a list instead of an object and a time that is no date.
        const auto empty = AccessAuthorizationModel::fromJson(
            parsed(R"({"id":"x","requester_employee_id":"três","context":[1],)"
                   R"("created_at":"ontem"})"));
        QCOMPARE(empty.id, qint64(0));
        QCOMPARE(empty.actionKey, QString());
        QCOMPARE(empty.authorizerType, QString());
        QCOMPARE(empty.authorizerId, qint64(0));
        QCOMPARE(empty.authorizerName, QString());
        QCOMPARE(empty.requesterEmployeeId, std::optional<qint64>());
        QCOMPARE(empty.requesterName, std::optional<QString>());
        QVERIFY(!empty.context);
        QVERIFY(!empty.createdAt);
    }

    // Four spellings of a time are accepted, and the table compares them in UTC so that their
    // different offsets don't matter.
    void logTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("utc");  // invalid: none
        const QDateTime moment(QDate(2024, 5, 10), QTime(19, 42, 5), QTimeZone::utc());
        QTest::newRow("zulu with fraction") << "2024-05-10T19:42:05.000000Z" << moment;
        // 16:42:05 at three hours behind UTC is 19:42:05 UTC, the same moment as in the row above.
        QTest::newRow("offset") << "2024-05-10T16:42:05-03:00" << moment;
        QTest::newRow("blank for T") << "2024-05-10 19:42:05Z" << moment;
        // A bare date means midnight in local time. The expected value is built from local
        // midnight and then converted, so the row holds in whatever time zone the test runs.
        QTest::newRow("date only")
            << "2024-05-10" << QDateTime(QDate(2024, 5, 10), QTime(0, 0)).toUTC();
        QTest::newRow("not a date") << "10/05/2024 19:42" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void logTimes() {
        QFETCH(QString, text);
        QFETCH(QDateTime, utc);
        Json entry = Json::object();
        entry["created_at"] = text.toStdString();
        const auto read = AccessAuthorizationModel::fromJson(entry);
        // An invalid QDateTime in the table stands for "no time expected". The early return is
        // needed because there is then no value to dereference below.
        if (!utc.isValid()) {
            QVERIFY(!read.createdAt);
            return;
        }
        QVERIFY(read.createdAt);
        QCOMPARE(read.createdAt->toUTC(), utc);
    }
};

}  // namespace AccessControlModelsTest

// Guiless gives the test a QCoreApplication, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AccessControlModelsTest::TestAccessControlModels)
#include "tst_access_control_models.moc"
