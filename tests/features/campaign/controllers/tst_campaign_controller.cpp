/*
 * Drives the campaign controller through its real service, repository and API client, with the
 * back end, the navigator and the snackbars replaced by recording doubles. The tests call the
 * controller, wait for the task, then read both what it now holds and what was sent, shown or
 * closed. The last test needs none of this: it passes single records to the functions that choose
 * the chip's label, action and question.
 */
#include <QtTest>

#include "features/campaign/campaign_backend_double.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/domain/repositories/campaign_repository.h"
#include "features/campaign/domain/services/campaign_service.h"
#include "features/campaign/helpers/campaign_standing.h"
#include "support/api_fixture.h"
#include "support/fake_navigator.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/messages.h"

namespace CampaignControllerTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/get-basic-campaigns");
const QString joinPath = QStringLiteral("/api/v1/vendor/campaign-join");
const QString leavePath = QStringLiteral("/api/v1/vendor/campaign-leave");

// The declaration order matters: the repository takes the client, the service the repository and
// the controller the service, so each is built after what it uses and destroyed before it. The
// constructor fills the campaigns but loads nothing, so a test's list count starts at 0.
struct Fixture {
    ApiFixture api;
    FakeNavigator nav{QStringLiteral("/campaign")};
    RecordingSnackbarSink snackbars;
    std::shared_ptr<CampaignBackendDouble::State> state =
        CampaignBackendDouble::install(api.backend());
    CampaignRepository repository{api.client()};
    CampaignService service{repository};
    CampaignController controller{service};
    Fixture() {
        // Campaigns 1 and 4 are joined, 2 never applied and 3 was rejected, so the joined filter
        // must give 1 and 4.
        state->campaigns = Json::array(
            {CampaignBackendDouble::campaign(1, QStringLiteral("Pizza"), "confirmed", true),
             CampaignBackendDouble::campaign(2, QStringLiteral("Burger"), std::nullopt, false),
             CampaignBackendDouble::campaign(3, QStringLiteral("Natal"), "rejected", false),
             CampaignBackendDouble::campaign(4, QStringLiteral("Combo"), "confirmed", true)});
    }
    // Runs before any member is destroyed, so work still under way can end while the controller
    // and client exist.
    ~Fixture() { api.settle(); }
    // Gives the ids in the order shown. A list not loaded yet reads as empty, and a campaign
    // without an id as 0.
    QList<qint64> shownIds() const {
        QList<qint64> ids;
        for (const CampaignModel& c : controller.campaignList().value_or(QList<CampaignModel>()))
            ids.append(c.id.value_or(0));
        return ids;
    }
};

// Builds a record with just the two fields that the chip and the details question are tested on.
CampaignModel standing(std::optional<QString> status, bool joined) {
    CampaignModel c;
    c.vendorStatus = std::move(status);
    c.isJoined = joined;
    return c;
}

}  // namespace

// The campaigns' records and controller against the back end: the record's keys, the filter made
// in memory, and the join and leave with the pages they close.
class TestCampaignController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRecordWritesEveryKeyInOrder() {
        // Id 4 makes the double leave the description null, and no status is given, so two nulls
        // pass through the record.
        const Json sent =
            CampaignBackendDouble::campaign(4, QStringLiteral("Combo"), std::nullopt, false);
        const CampaignModel campaign = CampaignModel::fromJson(sent);
        QVERIFY(!campaign.description);
        QVERIFY(!campaign.vendorStatus);
        // Comparing the texts means that null fields must be written back as null, not left out.
        QCOMPARE(json::toText(campaign.toJson()), json::toText(sent));
        // The flag may also arrive as the number 1 instead of a boolean.
        QVERIFY(CampaignModel::fromJson(Json{{"is_joined", 1}}).joined());
    }

    void theFilterSendsNothing() {
        Fixture f;
        awaitTask(f.controller.getCampaignList());
        QCOMPARE(f.shownIds(), (QList<qint64>{1, 2, 3, 4}));
        f.controller.filterCampaign(QStringLiteral("joined"));
        QCOMPARE(f.shownIds(), (QList<qint64>{1, 4}));
        f.controller.filterCampaign(QStringLiteral("all"));
        QCOMPARE(f.shownIds(), (QList<qint64>{1, 2, 3, 4}));
        // Still the request of the first load: two changes of filter have added none.
        QCOMPARE(f.api.backend().requestCount(listPath), 1);
        // A reload shows every campaign again, whatever was chosen.
        f.controller.filterCampaign(QStringLiteral("joined"));
        // The joined filter had cut the list to two, so four campaigns here show that the reload
        // dropped it.
        awaitTask(f.controller.getCampaignList());
        QCOMPARE(f.shownIds().size(), 4);
        // A failed load keeps both lists.
        f.controller.filterCampaign(QStringLiteral("joined"));
        // From here on the list request fails, while the joined filter is still in force.
        f.api.backend().respond("GET", listPath,
                                ScriptedResponse::json(500, Json{{"message", "Erro"}}));
        awaitTask(f.controller.getCampaignList());
        // The shown list stays filtered at 1 and 4, and the full list behind it still has all
        // four.
        QCOMPARE(f.shownIds(), (QList<qint64>{1, 4}));
        QCOMPARE(f.controller.allCampaignList().size(), 4);
    }

    void joiningAndLeaving_data() {
        QTest::addColumn<bool>("join");
        QTest::addColumn<bool>("fromDetails");
        QTest::addColumn<bool>("refused");
        // The number of pages closed: one for the question, and one more for the details when the
        // action started there and succeeded.
        QTest::addColumn<int>("backs");
        QTest::newRow("join from the list") << true << false << false << 1;
        QTest::newRow("join from the details") << true << true << false << 2;
        QTest::newRow("leave from the details") << false << true << false << 2;
        QTest::newRow("a refused join closes the question only") << true << true << true << 1;
    }
    void joiningAndLeaving() {
        QFETCH(bool, join);
        QFETCH(bool, fromDetails);
        QFETCH(bool, refused);
        QFETCH(int, backs);
        Fixture f;
        // Set before the call, because the double looks at it when the request arrives.
        if (refused) f.state->refuseChange = 403;
        // Has to exist before the call to catch both changes: loading turns on, then off, which
        // makes the two signals counted below.
        QSignalSpy busy(&f.controller, &CampaignController::isLoadingChanged);
        // Campaign 2 is free to join and campaign 1 is already joined, so each action starts from
        // a fitting state.
        if (join)
            awaitTask(f.controller.joinCampaign(2, fromDetails));
        else
            awaitTask(f.controller.leaveCampaign(1, fromDetails));
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(join ? joinPath : leavePath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("PUT"));
        // Compared as text, so the id must go out as a number and with no other key beside it.
        QCOMPARE(json::toText(sent.first().json()),
                 QStringLiteral(R"({"campaign_id":%1})").arg(join ? 2 : 1));
        QCOMPARE(f.nav.routesOf(QStringLiteral("back")).size(), backs);
        QCOMPARE(busy.size(), 2);
        QVERIFY(!f.controller.isLoading());
        // The reload after a change may still be running when the task ends, so the list requests
        // are counted after settling.
        QVERIFY(f.api.settle());
        if (refused) {
            // Holds for however many messages were shown, including none; those that were must be
            // errors.
            for (const RecordingSnackbarSink::Custom& shown : f.snackbars.custom)
                QVERIFY(shown.isError);
            QCOMPARE(f.api.backend().requestCount(listPath), 0);
        } else {
            QCOMPARE(f.snackbars.custom.size(), 1);
            QVERIFY(!f.snackbars.custom.first().isError);
            QCOMPARE(f.snackbars.custom.first().message,
                     Messages::text(join ? QStringLiteral("successfully_joined")
                                         : QStringLiteral("successfully_leave")));
            // The fixture never loads the list itself, so this one request is the reload that
            // follows a successful change.
            QCOMPARE(f.api.backend().requestCount(listPath), 1);
        }
    }

    void theChipAsksAboutWhatItDoes_data() {
        QTest::addColumn<CampaignModel>("campaign");
        QTest::addColumn<QString>("label");
        // The action travels as an int, so the table needs no meta type for the enum, and the same
        // cast is made on the result below.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("detailsQuestion");
        using A = CampaignStanding::Action;
        // Without a status the chip offers to join, whatever the joined flag says; the third row
        // below differs from this one in that flag alone, and in the details question.
        QTest::newRow("never applied")
            << standing(std::nullopt, false) << "join_now" << int(A::join) << "are_you_sure_to_join"
            << "are_you_sure_to_join";
        QTest::newRow("confirmed") << standing(QStringLiteral("confirmed"), true) << "leave_now"
                                   << int(A::leave) << "are_you_sure_to_leave"
                                   << "are_you_sure_to_leave";
        // The back end's flags disagree: the card's question follows what its chip does.
        QTest::newRow("never applied, yet joined")
            << standing(std::nullopt, true) << "join_now" << int(A::join) << "are_you_sure_to_join"
            << "are_you_sure_to_leave";
        // A status other than confirmed becomes the chip's label as it stands, with no action and
        // an empty question. The details still ask about joining, since their question follows the
        // joined flag.
        QTest::newRow("rejected") << standing(QStringLiteral("rejected"), false) << "rejected"
                                  << int(A::none) << ""
                                  << "are_you_sure_to_join";
        QTest::newRow("another status")
            << standing(QStringLiteral("pending"), false) << "pending" << int(A::none) << ""
            << "are_you_sure_to_join";
    }
    void theChipAsksAboutWhatItDoes() {
        QFETCH(CampaignModel, campaign);
        const CampaignStanding s = campaignStanding(campaign);
        QTEST(s.labelKey, "label");
        QTEST(int(s.action), "action");
        QTEST(s.questionKey, "question");
        QTEST(campaignDetailsQuestionKey(campaign), "detailsQuestion");
    }
};

}  // namespace CampaignControllerTest

// The screens are not built here, so no GUI application is needed.
QTEST_GUILESS_MAIN(CampaignControllerTest::TestCampaignController)
#include "tst_campaign_controller.moc"
