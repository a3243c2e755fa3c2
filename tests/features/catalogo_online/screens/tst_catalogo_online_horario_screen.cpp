#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>

#include "common/widgets/custom_time_picker_widget.h"
#include "features/catalogo_online/screens/catalogo_online_horario_screen.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/catalogo_online/widgets/catalogo_online_daily_time_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/opening_period_dialog.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace CatalogoOnlineHorarioScreenTest {

namespace {

const QString addPath = QStringLiteral("/api/v1/vendor/schedule/store");

// Expected texts are looked up in the installed messages, so they follow a change of wording. This
// works only after initTestCase() has installed them.
QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// The two Monday periods come first in the list and the Sunday one (day 0) last, so a screen that
// merely followed the list's order would fail the week test.
Json profileWithPeriods() {
    const Json store = Json::parse(R"({"id": 42, "name": "Cantina da Maria", "characteristics": [],
        "schedules": [
          {"id": 1, "restaurant_id": 42, "day": 1, "opening_time": "10:00:00", "closing_time": "14:00:00"},
          {"id": 2, "restaurant_id": 42, "day": 1, "opening_time": "18:00:00", "closing_time": "23:00:00"},
          {"id": 3, "restaurant_id": 42, "day": 0, "opening_time": "11:00:00", "closing_time": "15:00:00"}]})");
    return Json{{"id", 1}, {"f_name", "Maria"}, {"restaurants", Json::array({store})}};
}

// Reads the tiles in the order the day widget lists them. A tile must hold a label named
// "dailyTimeChipText", because the result of findChild() is used directly.
QStringList tileTexts(const CatalogoOnlineDailyTimeWidget& day) {
    QStringList out;
    for (QWidget* tile : day.tiles())
        out.append(tile->findChild<QLabel*>(QStringLiteral("dailyTimeChipText"))->text());
    return out;
}

}  // namespace

class TestCatalogoOnlineHorarioScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the fixture, so it is also destroyed before it, in the same order that
    // cleanup() uses.
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }
    // Gives an empty text while nothing has been shown, so a comparison fails normally instead of
    // calling last() on an empty list.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }
    void choose(CustomTimePickerWidget* field, int hour, int minute) {
        // The time has to be set before the click, because the click opens the picker and this is
        // the answer it will give.
        _wiring->timePicker().nextTime = QTime(hour, minute);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTRY_VERIFY(field->time().has_value());
    }
    // QVERIFY returns without a value and cannot be used in a function that returns one. A window
    // that does not appear is therefore reported as null, and the caller has to check it.
    std::unique_ptr<CatalogoOnlineHorarioScreen> open() {
        auto screen = std::make_unique<CatalogoOnlineHorarioScreen>(catalogoOnlineScreenDeps());
        screen->resize(900, 700);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerProfile();
        registerRestaurant();
        ConfigModel config;
        config.timeformat = QStringLiteral("24");
        // The controller can be found only after registerSplash() above. The 24-hour format is
        // what lets the tests expect texts such as "18:00 - 23:00".
        Get::find<SplashController>().setConfigModel(config);
        backend().respond("GET", QStringLiteral("/api/v1/cuisine"),
                          ScriptedResponse::json(200, {{"cuisines", Json::array()}}));
        backend().respond("GET", QStringLiteral("/api/v1/vendor/get-characteristic-suggestion"),
                          ScriptedResponse::json(200, Json::array()));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 700));
        QVERIFY(_hosted->exposed());
    }
    void cleanup() {
        // Work still running may use the navigator or the fixture, so it is waited for before
        // either is released.
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _hosted.reset();
        _wiring.reset();
        // Routes and theme are set through static calls and outlive the fixture, so they are reset
        // here or would carry over into the next slot.
        RouteHelper::clearRoutes();
        TestTheme::apply(false);
    }

    // Without a store nothing is copied and the indicator stays.
    void withoutAStoreTheHoursWait() {
        auto screen = open();
        QVERIFY(screen);
        // Waiting for all work to finish first shows that the indicator stays, not merely that it
        // was there at the start.
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(screen->showsProgress());
    }

    // Each opening copies the store's periods: Sunday first, each day's in the list's order.
    void theWeekStartsOnSunday() {
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, profileWithPeriods()));
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->showsProgress());
        QCOMPARE(screen->days().size(), 7);
        // The position in days() equals the day number in the record: 0 is Sunday, 1 Monday and 6
        // Saturday.
        QCOMPARE(screen->days().first()->dayLabel()->text(), key("sunday") + ":");
        QCOMPARE(screen->days().at(6)->dayLabel()->text(), key("saturday") + ":");
        QTRY_COMPARE(tileTexts(*screen->days().at(1)),
                     (QStringList{"10:00 - 14:00", "18:00 - 23:00"}));
        QCOMPARE(tileTexts(*screen->days().first()), QStringList{"11:00 - 15:00"});
        QCOMPARE(screen->days().at(1)->addTile()->text(), QStringLiteral("Salvar horário"));
    }

    // The same period twice overlaps; a touching one is sent with seconds.
    void anEqualPeriodIsRefusedATouchingOneSent() {
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, profileWithPeriods()));
        awaitTask(Get::find<ProfileController>().getProfile());
        backend().respond("POST", addPath, ScriptedResponse::json(200, {{"id", 77}}));
        auto screen = open();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->showsProgress());
        CatalogoOnlineDailyTimeWidget* monday = screen->days().at(1);
        QTest::mouseClick(monday->addTile(), Qt::LeftButton);
        QTRY_VERIFY(_hosted->top<OpeningPeriodDialog>());
        OpeningPeriodDialog* dialog = _hosted->top<OpeningPeriodDialog>();
        // With both fields still empty, the dialog asks for the start time first.
        dialog->add();
        QCOMPARE(lastSnackbar(), key("pick_start_time"));
        // 10:00 to 14:00 is exactly Monday's first stored period, so the dialog refuses it.
        choose(dialog->openingField(), 10, 0);
        choose(dialog->closingField(), 14, 0);
        dialog->add();
        QCOMPARE(lastSnackbar(), key("this_schedule_is_overlapped"));
        // 14:00 to 18:00 touches a stored period at each end: one closes at 14:00 and the next
        // opens at 18:00. Sharing a limit does not count as an overlap.
        choose(dialog->openingField(), 14, 0);
        choose(dialog->closingField(), 18, 0);
        dialog->add();
        QVERIFY(backend().waitForRequestsTo(addPath, 1, 60'000));
        // The first recorded request already carries the 14:00 period, so the two refused tries
        // sent nothing. A new period goes out with null for both ids, and the picked times gain
        // their seconds.
        QCOMPARE(backend().requestsTo(addPath).first().json(),
                 Json::parse(R"({"id": null, "restaurant_id": null, "day": 1,
                                 "opening_time": "14:00:00", "closing_time": "18:00:00"})"));
        // The new period is added at the end and not sorted by time, so 14:00 stands after 18:00.
        QTRY_COMPARE(tileTexts(*monday),
                     (QStringList{"10:00 - 14:00", "18:00 - 23:00", "14:00 - 18:00"}));
        QCOMPARE(lastSnackbar(), key("schedule_added_successfully"));
        // The profile keeps its own periods until it is read again.
        QCOMPARE(Get::find<ProfileController>().currentRestaurant()->schedules->size(), 3);
    }

    void screenshots() {
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, profileWithPeriods()));
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->showsProgress());
        // Pending work is finished first, so that the light and the dark picture show the same
        // state.
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(Screenshot::saveLightAndDark(*screen, QStringLiteral("catalogo_online_horario")));
    }
};

}  // namespace CatalogoOnlineHorarioScreenTest

// QTEST_MAIN defines main(), so this file has to be built as a program of its own.
QTEST_MAIN(CatalogoOnlineHorarioScreenTest::TestCatalogoOnlineHorarioScreen)
#include "tst_catalogo_online_horario_screen.moc"
