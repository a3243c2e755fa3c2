/*
 * Runs the customer reviews list and the reply screen inside a hosted navigator, with a scripted
 * backend behind them. init() signs in, loads a profile whose restaurant id the list then sends,
 * scripts three reviews as the default answer and registers the routes; a test replaces an answer
 * or the configuration before it opens a screen. Screens are reached by route, as in the program,
 * and then examined through their widgets, the recorded requests and the navigator's top and
 * depth. Replies follow one path through all of this: card, reply screen, request, then back to
 * the same list, which loads again.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrlQuery>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/chat/widgets/search_field_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/review/screens/customer_review_screen.h"
#include "features/review/screens/review_reply_screen.h"
#include "features/review/screens/review_routes.h"
#include "features/review/widgets/customer_review_screen_shimmer.h"
#include "features/review/widgets/review_card_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace ReviewScreensTest {

namespace {

const QString reviewsPath = QStringLiteral("/api/v1/vendor/product/reviews");
const QString replyPath = QStringLiteral("/api/v1/vendor/product/reply-update");

// Expected texts are looked up by key in the installed messages, so most checks hold on to the key
// and not to a wording.
QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// Everything is derived from the id so that a card can be traced to its review: id 2 has order
// 1002 and rating 3. The rating 1 + id % 5 stays within 1 to 5, for example 5 for id 4 and 1 for
// id 5. A null reply leaves the key out of the JSON.
Json review(int id, Json reply = nullptr) {
    Json r{{"id", id},
           {"comment", "Chegou quente e bem embalada " + std::to_string(id)},
           {"rating", 1 + id % 5},
           {"food_name", "Pizza Margherita nº " + std::to_string(id)},
           {"food_image", "pizza.png"},
           {"customer_name", "Cliente " + std::to_string(id)},
           {"created_at", "2026-12-10T19:30:00.000000Z"},
           {"updated_at", "2026-12-10T19:30:00.000000Z"},
           {"order_id", 1000 + id},
           {"customer_phone", "+55 11 98888-00" + std::to_string(10 + id)}};
    if (!reply.is_null()) r["reply"] = reply;
    return r;
}

// Ids start at 1 and the odd ones carry a reply, so reviews(3) gives replied, unanswered, replied.
// The button test and the choice of the second card in writingAReply() rely on this pattern.
Json reviews(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) list.push_back(review(i, i % 2 ? Json("Obrigado!") : Json()));
    return list;
}

// Gives an empty string both when the parameter is empty and when it is absent, so the checks for
// an unfiltered list accept either form.
QString searchOf(const RecordedRequest& r) {
    return QUrlQuery(r.query).queryItemValue("search", QUrl::FullyDecoded);
}

}  // namespace

// The reviews list and the reply screen on a real navigator over the wiring against the double:
// the placeholder, the search, the cards' buttons by reply and permission, the reply screen in
// its modes, the reply sent and the list reloaded, and a review's round trip through its route.
class TestReviewScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the wiring, so that even without cleanup() the screens are destroyed before
    // the container and backend they stand on.
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }
    // Replaces the whole configuration, which is why the picture address is set again each time.
    // std::nullopt stands for a configuration that does not say whether replies are allowed.
    void allowReplies(std::optional<bool> allowed) {
        ConfigModel config;
        config.restaurantReviewReply = allowed;
        BaseUrls urls;
        urls.productImageUrl = backend().baseUrl() + QStringLiteral("/storage/product");
        config.baseUrls = urls;
        Get::find<SplashController>().setConfigModel(config);
    }
    CustomerReviewScreen* openList() {
        Navigation::toNamed(RouteHelper::customerReview);
        return _hosted->waitForTop<CustomerReviewScreen>();
    }
    // Callers read the result by position and expect it in the order in which the backend listed
    // the reviews.
    QList<ReviewCardWidget*> cards(QWidget* screen) const {
        return screen->findChildren<ReviewCardWidget*>();
    }
    // The mode follows from the review: without a reply the screen opens for writing, with one it
    // opens for viewing. The permission is passed in the route and is independent of
    // allowReplies().
    ReviewReplyScreen* openReply(const Json& r, bool allowed) {
        const ReviewModel model = ReviewModel::fromJson(r);
        Navigation::toNamed(
            RouteHelper::getReviewReplyRoute(!model.reply.has_value(), allowed, model));
        return _hosted->waitForTop<ReviewReplyScreen>();
    }
    static QString title(QWidget* screen) {
        return screen->findChild<CustomAppBarWidget*>()->title();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        ProgramAssets::installTexts();
    }
    // The style sheet is set on the application and not on a fixture, so it is taken off once at
    // the end.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Registrations come before the start objects are created and before any controller is looked
    // up. The routes have to be registered before a test navigates to them.
    void init() {
        TestTheme::apply(false);
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-avaliacoes"));
        registerSplash();
        registerProfile();
        registerRestaurant();
        Get::createStartObjects();
        allowReplies(true);
        backend().respond(
            "GET", AppConstants::profileUri,
            ScriptedResponse::json(
                200, Json{{"id", 1},
                          {"f_name", "Maria"},
                          {"restaurants", Json::array({{{"id", 10}, {"name", "Cantina"}}})}}));
        // Awaited before any list is opened, because the reviews request carries the id of this
        // restaurant, 10.
        awaitTask(Get::find<ProfileController>().getProfile());
        // The default for tests that script nothing else; a later respond() for the same path
        // takes its place.
        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(3)));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 760), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        registerReviewRoutes();
    }
    void cleanup() {
        // Requests still on their way are finished while the screens and the container both exist.
        // After that the navigator goes before the wiring.
        if (_wiring) QVERIFY(_wiring->settle());
        _hosted.reset();
        _wiring.reset();
    }

    void theListWaitsUnderItsPlaceholder() {
        // A held answer keeps the list in its loading state for as long as the test needs, so the
        // placeholder can be examined without racing the reply.
        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(3)).held());
        CustomerReviewScreen* screen = openList();
        QVERIFY(screen);
        // Once the request is held it is known to have been sent, and its query can be read while
        // the placeholder is still up.
        QVERIFY(backend().waitForHeld(1));
        const RecordedRequest asked = backend().heldRequests().first();
        QCOMPARE(QUrlQuery(asked.query).queryItemValue("restaurant_id"), QStringLiteral("10"));
        QCOMPARE(searchOf(asked), QString());
        auto* shimmer = screen->findChild<CustomerReviewScreenShimmer*>();
        QVERIFY(shimmer);
        QCOMPARE(shimmer->findChildren<QWidget*>("reviewShimmerCard").size(), 8);
        QCOMPARE(title(screen), key("customer_reviews"));
        QCOMPARE(screen->searchText()->placeholderText(),
                 key("search_by_order_id_food_name") + QStringLiteral("..."));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "customer_reviews_shimmer"));
        backend().releaseHeld();
        QTRY_COMPARE(cards(screen).size(), 3);
        // The placeholder must be gone from the widget tree, not merely hidden behind the cards.
        QVERIFY(!screen->findChild<CustomerReviewScreenShimmer*>());
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "customer_reviews_list"));
    }

    void theCardsButtonByReplyAndPermission_data() {
        // 1 allowed, 0 not, -1 not said by the configuration.
        QTest::addColumn<int>("allowed");
        QTest::addColumn<QStringList>("buttons");
        // Follows reviews(3): the first and third have a reply to view, the second is waiting for
        // one.
        QTest::newRow("allowed") << 1 << QStringList{"view_reply", "give_reply", "view_reply"};
        QTest::newRow("not allowed") << 0 << QStringList{"view", "view", "view"};
        // A configuration that says nothing is treated like a refusal: plain "view" on each card.
        QTest::newRow("not said") << -1 << QStringList{"view", "view", "view"};
    }
    void theCardsButtonByReplyAndPermission() {
        QFETCH(int, allowed);
        QFETCH(QStringList, buttons);
        // Overrides the permission granted in init(), and does so before the list is opened.
        allowReplies(allowed < 0 ? std::nullopt : std::optional<bool>(allowed == 1));
        CustomerReviewScreen* screen = openList();
        QTRY_COMPARE(cards(screen).size(), 3);
        QStringList shown;
        // The text keys are collected instead of the labels, so the comparison does not depend on
        // the language; one label is then checked against its translated text.
        for (ReviewCardWidget* card : cards(screen))
            shown.append(card->button()->property("textKey").toString());
        QCOMPARE(shown, buttons);
        QCOMPARE(cards(screen).first()->button()->label(), key(buttons.first().toLatin1()));
        ReviewCardWidget* first = cards(screen).first();
        QCOMPARE(first->findChild<QLabel*>("reviewOrderId")->text(), QStringLiteral("1001"));
        QCOMPARE(first->findChild<QLabel*>("reviewCustomerName")->text(),
                 QStringLiteral("Cliente 1"));
        QVERIFY(first->findChild<QLabel*>("reviewDate"));
    }

    // The two gaps are handled differently: without an order the label stays and is empty, without
    // a date there is no date label at all.
    void aReviewWithoutDateOrOrder() {
        Json bare = review(4);
        bare.erase("created_at");
        bare.erase("order_id");
        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, Json::array({bare})));
        CustomerReviewScreen* screen = openList();
        QTRY_COMPARE(cards(screen).size(), 1);
        QCOMPARE(cards(screen).first()->findChild<QLabel*>("reviewOrderId")->text(), QString());
        QVERIFY(!cards(screen).first()->findChild<QLabel*>("reviewDate"));
    }

    void searchingAndClearing() {
        CustomerReviewScreen* screen = openList();
        QTRY_COMPARE(cards(screen).size(), 3);
        // An empty search asks for nothing.
        screen->searchText()->setText(QStringLiteral("   "));
        QTest::keyClick(screen->searchText(), Qt::Key_Return);
        EventLoop::runQueued();
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 key("write_order_id_food_name_for_search"));
        // The one request is the list's first load; a search of nothing but blanks is answered by
        // the message and sends none.
        QCOMPARE(backend().requestCount(reviewsPath), 1);

        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, Json::array()));
        // The blanks around the number must not reach the backend: " 1002 " is sent as "1002".
        screen->searchText()->setText(QStringLiteral(" 1002 "));
        QTest::keyClick(screen->searchText(), Qt::Key_Return);
        QTRY_VERIFY(screen->findChild<QLabel*>("reviewEmpty"));
        QCOMPARE(screen->findChild<QLabel*>("reviewEmpty")->text(), key("no_review_found"));
        QCOMPARE(searchOf(backend().requestsTo(reviewsPath).last()), QStringLiteral("1002"));
        // After a search the field's button turns from searching into clearing, which the next
        // step uses.
        QCOMPARE(screen->searchField()->iconButton()->text(), MaterialIcons::clear);

        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(3)));
        // Clearing does three things at once: it empties the field, asks for the list again
        // without a search, and turns the icon back.
        screen->searchField()->iconButton()->click();
        QTRY_COMPARE(cards(screen).size(), 3);
        QCOMPARE(screen->searchText()->text(), QString());
        QCOMPARE(searchOf(backend().requestsTo(reviewsPath).last()), QString());
        QCOMPARE(screen->searchField()->iconButton()->text(), MaterialIcons::search);
    }

    void aLongListIsMadeAsItIsScrolled() {
        backend().respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(300)));
        CustomerReviewScreen* screen = openList();
        // Of the 300 reviews just one batch gets its cards at first; the rest are made as the end
        // of the list comes near.
        QTRY_COMPARE(screen->cardCount(), CustomerReviewScreen::batchSize);
        auto* list = screen->findChild<QScrollArea*>("reviewList");
        // Each round jumps to the current end, which moves down as cards are added. The limit of
        // 40 rounds keeps the loop finite when no more cards are made, and the count after it then
        // fails.
        for (int i = 0; i < 40 && screen->cardCount() < 300; ++i) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            // The new cards and the scroll bar's longer range need the queued events to run before
            // the next maximum is read.
            EventLoop::runQueued();
        }
        QCOMPARE(screen->cardCount(), 300);
        QCOMPARE(cards(screen).size(), 300);
    }

    void writingAReply() {
        CustomerReviewScreen* list = openList();
        QTRY_COMPARE(cards(list).size(), 3);
        // The second card belongs to review 2, the one without a reply, so its button leads to the
        // writing mode.
        cards(list).at(1)->button()->click();
        ReviewReplyScreen* screen = _hosted->waitForTop<ReviewReplyScreen>();
        QVERIFY(screen);
        QVERIFY(screen->isGiveReply());
        QCOMPARE(title(screen), key("review_reply"));
        QCOMPARE(screen->replyInput()->toPlainText(), QString());
        QCOMPARE(screen->replyInput()->placeholderText(), key("write_your_reply_here"));
        QCOMPARE(screen->button()->label(), key("send_reply"));
        QCOMPARE(screen->findChild<QLabel*>("reviewComment")->text(),
                 QStringLiteral("Chegou quente e bem embalada 2"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "review_reply_write"));

        // Refused: the screen stays with what was typed.
        backend().respond(
            "POST", replyPath,
            ScriptedResponse::json(
                403, Json{{"errors", Json::array({{{"code", "r"}, {"message", "Não"}}})}}));
        QTest::keyClicks(screen->replyInput(), "  Obrigada pela visita!  ");
        screen->button()->click();
        // The refusal has to arrive and be handled completely before the next checks, because a
        // screen that is about to close would still be on top at this moment.
        QVERIFY(backend().waitForRequestsTo(replyPath, 1));
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        // The same object must be on top: the screen was neither closed nor opened anew, so the
        // typed text is still there for the second attempt.
        QCOMPARE(_hosted->top<ReviewReplyScreen>(), screen);
        QVERIFY(screen->button()->isVisible());

        backend().respond("POST", replyPath, ScriptedResponse::json(200, Json{{"message", "ok"}}));
        screen->button()->click();
        // Comparing with the earlier pointer shows that the reply screen was closed over the
        // existing list, not followed by a new one.
        QTRY_COMPARE(_hosted->top<CustomerReviewScreen>(), list);
        const Json sent = backend().requestsTo(replyPath).last().json();
        // The id goes out as a string, not as the number the review came with.
        QCOMPARE(sent["id"], Json("2"));
        // Sent as typed: not trimmed.
        QCOMPARE(sent["reply"], Json("  Obrigada pela visita!  "));
        QTRY_COMPARE(_wiring->snackbars().custom.last().message, key("reply_updated_successfully"));
        // The first request was made on opening the list; the second shows that a sent reply makes
        // it load again.
        QVERIFY(backend().waitForRequestsTo(reviewsPath, 2));
        QTRY_COMPARE(cards(list).size(), 3);
    }

    void viewingAndUpdatingAReply() {
        ReviewReplyScreen* screen = openReply(review(5, "Volte sempre!"), true);
        QVERIFY(screen);
        QVERIFY(!screen->isGiveReply());
        QCOMPARE(title(screen), key("update_reply"));
        // An existing reply is shown as text in a box of fixed height, and the input does not
        // exist until the button is pressed.
        QVERIFY(!screen->replyInput());
        QCOMPARE(screen->findChild<QLabel*>("reviewReplyText")->text(),
                 QStringLiteral("Volte sempre!"));
        QCOMPARE(screen->findChild<QWidget*>("reviewReplyBox")->height(),
                 ReviewReplyScreen::replyBoxHeight);
        QCOMPARE(screen->button()->label(), key("update_review"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "review_reply_view"));
        const int depth = Navigation::depth();
        screen->button()->click();
        auto* editing = _hosted->waitForTop<ReviewReplyScreen>();
        // The viewing and the editing screen have the same type, so waiting for the type alone may
        // return the old one. The top is therefore read again on each poll until it is in writing
        // mode.
        QTRY_VERIFY((editing = _hosted->top<ReviewReplyScreen>()) && editing->isGiveReply());
        // An unchanged depth means that the editing screen took the place of the viewing one, so
        // going back leads past both.
        QCOMPARE(Navigation::depth(), depth);
        QCOMPARE(title(editing), key("review_reply"));
        // Editing begins with the existing reply and not with an empty field.
        QCOMPARE(editing->replyInput()->toPlainText(), QStringLiteral("Volte sempre!"));
    }

    // The review has a reply, yet neither it nor any control for it may appear: without permission
    // the box, the input, the button and the bottom bar are all missing.
    void withoutPermissionThereIsNoReplyArea() {
        ReviewReplyScreen* screen = openReply(review(5, "Volte sempre!"), false);
        QVERIFY(screen);
        QCOMPARE(title(screen), key("review"));
        QVERIFY(!screen->replyInput());
        QVERIFY(!screen->button());
        QVERIFY(!screen->findChild<QWidget*>("reviewReplyBox"));
        QVERIFY(!screen->findChild<QWidget*>("reviewReplyBottomBar"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), "review_reply_not_allowed"));
    }

    // A review whose route text holds "+" and "/" (which a query turns into a blank and keeps)
    // opens with the same content.
    void theReviewSurvivesItsRoute() {
        Json r = review(7, "Obrigado, volte sempre");
        QString route;
        // The prefix of 0, 1 or 2 letters shifts the text against the three-byte groups of the
        // encoding, and the number varies it further, until one encoding holds both characters.
        // The 500 is just an upper limit; if nothing fits, the route stays empty and the check
        // after the loop fails.
        for (int i = 0; i < 500; ++i) {
            // Five alike in a row hold one aligned triple whatever comes before them: "~~~"
            // encodes to a "+", "???" to a "/".
            r["comment"] =
                std::string(i % 3, 'x') + "Ótima pizza ~~~~~~ ?????? " + std::to_string(i);
            const QString data = RouteHelper::encodeObject(RouteObject::fromJson(r),
                                                           RouteHelper::Alphabet::standard);
            if (data.contains(QLatin1Char('+')) && data.contains(QLatin1Char('/'))) {
                route = RouteHelper::getReviewReplyRoute(false, true, ReviewModel::fromJson(r));
                break;
            }
        }
        QVERIFY(!route.isEmpty());
        // The search looked at the encoded JSON, while the route is built from the model, so the
        // character is looked for again in the route that is really used.
        QVERIFY(route.contains(QLatin1Char('+')));
        // The first two arguments, false and true, frame the data: the mode comes before it and
        // the permission after it.
        QVERIFY(route.startsWith(QStringLiteral("/review-reply?is_give_reply=false&data=")));
        QVERIFY(route.endsWith(QStringLiteral("&restaurant_review_reply_status=true")));
        // The route is first read without a screen, so a fault in the encoding shows here and one
        // in the navigation shows further down.
        const RouteMatch match = RouteHelper::parse(route);
        QCOMPARE(RouteHelper::readObjectAs<ReviewModel>(match.params, QStringLiteral("data")),
                 std::optional<ReviewModel>(ReviewModel::fromJson(r)));
        // Now the same route goes through the navigator, and the screen must show the comment and
        // reply unchanged and take over both flags.
        Navigation::toNamed(route);
        ReviewReplyScreen* screen = _hosted->waitForTop<ReviewReplyScreen>();
        QVERIFY(screen);
        QCOMPARE(screen->findChild<QLabel*>("reviewComment")->text(),
                 QString::fromStdString(r["comment"].get<std::string>()));
        QCOMPARE(screen->findChild<QLabel*>("reviewReplyText")->text(),
                 QStringLiteral("Obrigado, volte sempre"));
        QVERIFY(!screen->isGiveReply());
        QVERIFY(screen->repliesAllowed());
    }
};

}  // namespace ReviewScreensTest

// Supplies the main function and the QApplication that the widgets and the style sheet calls need.
QTEST_MAIN(ReviewScreensTest::TestReviewScreens)
#include "tst_review_screens.moc"
