/*
 * Opens the campaign screens through their real routes in a hosted navigator and works them with
 * mouse clicks, while the double answers the requests. Each test calls wire() first, which signs
 * in, fills the double, registers the feature and waits for the list. The tests then read the view
 * on top, the cards' texts and the request counts. Waiting checks are used wherever a view opens
 * or closes, because that may take several turns of the event loop.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "features/campaign/campaign_backend_double.h"
#include "features/campaign/campaign_registration.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/screens/campaign_details_screen.h"
#include "features/campaign/screens/campaign_routes.h"
#include "features/campaign/screens/campaign_screen.h"
#include "features/campaign/widgets/campaign_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace CampaignScreenTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/get-basic-campaigns");
const QString joinPath = QStringLiteral("/api/v1/vendor/campaign-join");

}  // namespace

// The campaign list and details on their routes over the wiring against the double: the filter
// made without a request, the chip's question, and a join from the details closing the question
// and the details.
class TestCampaignScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Holds the views, which use objects from the wiring, so cleanup releases it first.
    std::unique_ptr<HostedNavigator> _hosted;
    std::shared_ptr<CampaignBackendDouble::State> _campaigns;

    // The order matters: the double is filled before the screen asks for the list, and the texts,
    // the feature and its routes are in place before the navigation.
    void wire() {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-campaigns"), QStringLiteral("vendor"));
        _campaigns = CampaignBackendDouble::install(_wiring->backend());
        _campaigns->campaigns =
            Json::array({CampaignBackendDouble::campaign(1, QStringLiteral("Festival de Pizza"),
                                                         "confirmed", true),
                         CampaignBackendDouble::campaign(2, QStringLiteral("Semana do Hambúrguer"),
                                                         std::nullopt, false),
                         CampaignBackendDouble::campaign(3, QStringLiteral("Frete de Natal"),
                                                         "rejected", false),
                         // Flags that disagree: never applied, yet marked as taking part.
                         CampaignBackendDouble::campaign(4, QStringLiteral("Combo Família"),
                                                         std::nullopt, true)});
        ProgramAssets::installTexts();
        registerCampaign();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(560, 900));
        QVERIFY(_hosted->exposed());
        registerCampaignRoutes();
        Navigation::toNamed(RouteHelper::campaign);
        QTRY_VERIFY(_hosted->top<CampaignScreen>());
        // Waits for the list request that opening the screen sends, then lets the queued events
        // build the cards.
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
    }
    // Null while another view is on top, so the tests also use it to see that a question or the
    // details have closed.
    CampaignScreen* list() const { return _hosted->top<CampaignScreen>(); }
    // Titles in the order of the cards, with an empty string for a campaign without one.
    QStringList titles() const {
        QStringList out;
        for (CampaignWidget* card : list()->cards())
            out.append(card->campaign().title.value_or(QString()));
        return out;
    }
    // Clicks the middle of the button, then runs the events this queued, so the caller sees the
    // result of the click.
    void click(QAbstractButton* button) {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    // Recognises the open question by its text: it looks through the top view's labels and returns
    // the key whose message matches. The result is empty when no question is shown, so callers can
    // poll it.
    QString question() const {
        QWidget* top = _hosted->topView();
        for (QLabel* label : top ? top->findChildren<QLabel*>() : QList<QLabel*>())
            for (const char* key : {"are_you_sure_to_join", "are_you_sure_to_leave"})
                if (label->text() == Messages::text(QString::fromLatin1(key)))
                    return QString::fromLatin1(key);
        return QString();
    }

private Q_SLOTS:
    // Done once for all the tests: the assets and theme must be there before any text is compared
    // or screen drawn.
    void initTestCase() {
        ProgramAssets::load();
        TestTheme::apply(false);
    }
    void cleanup() {
        // The wiring is null if a test never reached wire(), hence the check. Pending answers are
        // settled while the views still exist.
        if (_wiring) _wiring->settle();
        _hosted.reset();
        _wiring.reset();
    }

    void theFilterIsMadeWithoutARequest() {
        wire();
        QTRY_COMPARE(list()->cards().size(), 4);
        // Index 2 is campaign 3, the rejected one; its chip shows the status itself.
        QCOMPARE(list()->cards().at(2)->chip()->text(), Messages::text(QStringLiteral("rejected")));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("campaign_list")));
        click(list()->filterButton());
        QMenu* menu = nullptr;
        // The menu is looked up again until it exists, since it may open after the click has
        // returned.
        QTRY_VERIFY((menu = list()->findChild<QMenu*>(QStringLiteral("campaignFilterMenu"))));
        menu->findChild<QAction*>(QStringLiteral("campaignFilterJoined"))->trigger();
        // Triggering the action from code does not close the popup as a user's click would, so it
        // is closed by hand.
        menu->close();
        // Campaign 4 passes the filter although it has no status: the filter goes by the joined
        // flag.
        QTRY_COMPARE(titles(), (QStringList{"Festival de Pizza", "Combo Família"}));
        list()->filter(QStringLiteral("all"));
        QTRY_COMPARE(list()->cards().size(), 4);
        // The request from opening the screen is still the only one.
        QCOMPARE(_wiring->backend().requestCount(listPath), 1);
    }

    void theChipAsksAboutWhatItDoes() {
        wire();
        QTRY_COMPARE(list()->cards().size(), 4);
        // Marked as taking part but never applied: the chip joins, and asks about joining.
        click(list()->cards().at(3)->chip());
        // The list's chip follows the missing status, not the joined flag, so it asks about
        // joining.
        QTRY_COMPARE(question(), QStringLiteral("are_you_sure_to_join"));
        // Closes the question without answering; the next click has to wait until the list is on
        // top again.
        Navigation::back();
        QTRY_VERIFY(list());
        click(list()->cards().at(0)->chip());
        QTRY_COMPARE(question(), QStringLiteral("are_you_sure_to_leave"));
        Navigation::back();
        QTRY_VERIFY(list());
        // A rejected campaign's chip does nothing.
        click(list()->cards().at(2)->chip());
        EventLoop::runQueued();
        // Had a question opened, it would now be on top and this would be null.
        QVERIFY(list());
    }

    void aJoinFromTheDetailsClosesThem() {
        wire();
        QTRY_COMPARE(list()->cards().size(), 4);
        // The click lands on the card itself, away from a chip lookup, and opens the details.
        QTest::mouseClick(list()->cards().at(1), Qt::LeftButton, {},
                          list()->cards().at(1)->rect().center());
        CampaignDetailsScreen* details = nullptr;
        QTRY_VERIFY((details = _hosted->top<CampaignDetailsScreen>()));
        QCOMPARE(details->campaign().id, 2);
        QCOMPARE(details->actionButton()->text(), Messages::text(QStringLiteral("join_now")));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("campaign_details")));
        click(details->actionButton());
        QTRY_COMPARE(question(), QStringLiteral("are_you_sure_to_join"));
        // The question's confirming button is found by its object name, anywhere under the host.
        QAbstractButton* yes =
            _hosted->host().findChild<QAbstractButton*>(QStringLiteral("dialogRightButton"));
        click(yes);
        // The join must be answered before both the question and the details close and uncover the
        // list.
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(list());
        QCOMPARE(_wiring->backend().requestCount(joinPath), 1);
        QTRY_COMPARE(_wiring->snackbars().custom.last().message,
                     Messages::text(QStringLiteral("successfully_joined")));
        // The first request came from opening the screen, the second from the reload after the
        // join.
        QTRY_COMPARE(_wiring->backend().requestCount(listPath), 2);
        // The double marked campaign 2 as confirmed, so once reloaded its chip offers to leave.
        QTRY_COMPARE(list()->cards().at(1)->chip()->text(),
                     Messages::text(QStringLiteral("leave_now")));
    }
};

}  // namespace CampaignScreenTest

// These tests create widgets, so they need the full application object.
QTEST_MAIN(CampaignScreenTest::TestCampaignScreen)
#include "tst_campaign_screen.moc"
