/*
 * Drives one weekday's row of opening periods, and the dialog that adds to it, through mouse
 * clicks against a scripted backend. A row is built over the settings controller, whose store data
 * init() renews for each test. Clicking the row's add button opens the dialog on the hosted
 * navigator, and its time fields are filled from the fixture's fake picker. What happened is then
 * read from the recorded requests, the latest snackbar and the row's chips. A response has to be
 * scripted before the click that sends its request.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/daily_time_widget.h"
#include "features/restaurant/widgets/opening_period_dialog.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/json.h"
#include "util/messages.h"

namespace DailyTimeWidgetTest {

namespace {

// Adding is a POST to this path; the tests both script its answers and count its requests, so one
// constant keeps the two in step.
const QString addPath = QStringLiteral("/api/v1/vendor/schedule/store");

QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// Day 1 has three periods, deliberately out of time order in the list, and day 2 has one placed
// between them. This lets a test tell list order from time order and see that a row leaves out
// other days. On Monday 11:00 to 12:00 and 15:00 to 18:00 stay free for new periods.
Restaurant mondayStore() {
    return Restaurant::fromJson(Json::parse(R"({"schedules": [
        {"id": 1, "restaurant_id": 10, "day": 1, "opening_time": "18:00:00", "closing_time": "23:00:00"},
        {"id": 2, "restaurant_id": 10, "day": 1, "opening_time": "08:00:00", "closing_time": "11:00:00"},
        {"id": 3, "restaurant_id": 10, "day": 2, "opening_time": "08:00:00", "closing_time": "12:00:00"},
        {"id": 4, "restaurant_id": 10, "day": 1, "opening_time": "12:00:00", "closing_time": "15:00:00"}],
        "characteristics": []})"));
}

// Reads the label by object name, so each chip must contain a QLabel called dailyTimeChipText.
QStringList chipTexts(const DailyTimeWidget& row) {
    QStringList out;
    for (QWidget* chip : row.chips())
        out.append(chip->findChild<QLabel*>(QStringLiteral("dailyTimeChipText"))->text());
    return out;
}

// QVERIFY returns from this helper alone: a null button marks the test as failed and skips the
// click, but the calling test goes on to its next line.
void click(QAbstractButton* button) {
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

}  // namespace

// Qt Test runs the private slots as tests, with initTestCase() once at the start and init() and
// cleanup() around each test. Helpers therefore stay outside the slots section, or they would be
// taken for tests.
class TestDailyTimeWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the fixture so that it is also destroyed before it, the same order cleanup()
    // uses.
    std::unique_ptr<HostedNavigator> _hosted;

    // Looked up on each call instead of being kept, because init() registers the controllers anew
    // for each test.
    StoreSettingsController& store() { return Get::find<StoreSettingsController>(); }
    // Gives only the newest message, or an empty string when none was shown, so it has to be
    // checked before the next action shows another.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }
    // The open dialog's time field, answered by the fake picker with the time given.
    void choose(CustomTimePickerWidget* field, int hour, int minute) {
        // The picker's answer must be in place before the click, since the click is what makes the
        // field ask for a time.
        _wiring->timePicker().nextTime = QTime(hour, minute);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTRY_VERIFY(field->time().has_value());
    }
    // None when the dialog did not open.
    OpeningPeriodDialog* openDialog(DailyTimeWidget& row) {
        // The result of the wait is dropped because the pointer returned already tells it. Callers
        // check that pointer themselves: QVERIFY contains a bare return and cannot stand in a
        // function that returns a value.
        QTest::mouseClick(row.addButton(), Qt::LeftButton);
        (void)QTest::qWaitFor([this] { return _hosted->top<OpeningPeriodDialog>() != nullptr; },
                              60'000);
        return _hosted->top<OpeningPeriodDialog>();
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        // The wiring comes first, as the sign-in, the registrations and the controller look-ups
        // below build on it.
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerSplash();
        registerRestaurant();
        registerTheme();
        ConfigModel config;
        // The chip texts expected below, such as 18:00 - 23:00, are in 24-hour form.
        config.timeformat = QStringLiteral("24");
        Get::find<SplashController>().setConfigModel(config);
        // Fresh data for each test, so a period added or removed by one is not seen by the next.
        store().initRestaurantData(mondayStore());
        QVERIFY(_wiring->settle(60'000));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 700));
        QVERIFY(_hosted->exposed());
    }
    void cleanup() {
        // Pending work finishes while the navigator and the wiring still exist; only then are they
        // taken down, the navigator first.
        QVERIFY(_wiring->settle(60'000));
        _hosted.reset();
        _wiring.reset();
        // The style sheet belongs to the application and outlives the test's objects, so it is
        // cleared by hand.
        qApp->setStyleSheet(QString());
    }

    void aDaysPeriodsStandInTheirOrder() {
        DailyTimeWidget monday(1, store(), &_wiring->timePicker());
        // The row's first argument is the day number as stored in the schedules: 0 is Sunday, 1
        // Monday and 2 Tuesday.
        QCOMPARE(monday.dayLabel()->text(), key("monday") + ":");
        // The 18:00 period stays first because it is first in the store's list; the chips are not
        // sorted by hour. Tuesday's period, third in that list, is left out.
        QCOMPARE(chipTexts(monday),
                 (QStringList{"18:00 - 23:00", "08:00 - 11:00", "12:00 - 15:00"}));
        DailyTimeWidget sunday(0, store(), &_wiring->timePicker());
        QVERIFY(sunday.chips().isEmpty());
        QCOMPARE(sunday.dayLabel()->text(), key("sunday") + ":");
    }

    void theDialogChecksBeforeItSends() {
        DailyTimeWidget monday(1, store(), &_wiring->timePicker());
        OpeningPeriodDialog* dialog = openDialog(monday);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("openingPeriodTitle")->text(),
                 key("schedule_for") + " " + key("monday"));
        // Only the closing time is set, so the missing opening time is what gets reported.
        choose(dialog->closingField(), 12, 0);
        click(dialog->addButton());
        QCOMPARE(lastSnackbar(), key("pick_start_time"));
        // 10:30 to 12:00 runs into the stored 08:00 to 11:00 period by half an hour.
        choose(dialog->openingField(), 10, 30);
        click(dialog->addButton());
        QCOMPARE(lastSnackbar(), key("this_schedule_is_overlapped"));
        // With 10:30 to 09:00 both times lie inside the stored morning period, yet the message is
        // about their order, so that check takes precedence over the overlap.
        choose(dialog->closingField(), 9, 0);
        click(dialog->addButton());
        QCOMPARE(lastSnackbar(), key("closing_time_must_be_after_the_opening_time"));
        // Three refused attempts have sent nothing, and the same dialog is still open for
        // correction.
        QCOMPARE(_wiring->backend().requestCount(addPath), 0);
        QCOMPARE(_hosted->top<OpeningPeriodDialog>(), dialog);

        // Touching the 11:00 closing is accepted; the spinner stands in for the buttons while
        // the period is sent, and the dialog closes once it is stored.
        _wiring->backend().respond("POST", addPath,
                                   ScriptedResponse::json(200, Json{{"id", 9}}).held());
        choose(dialog->openingField(), 11, 0);
        choose(dialog->closingField(), 11, 45);
        click(dialog->addButton());
        // Waits until the request has reached the backend, so the spinner is looked for while the
        // answer is certainly outstanding.
        QVERIFY(_wiring->backend().waitForHeld(1, 60'000));
        QTRY_VERIFY(dialog->showsSpinner());
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("store_opening_period_sending")));
        _wiring->backend().releaseHeld();
        QTRY_VERIFY(!_hosted->top<OpeningPeriodDialog>());
        // A new period has no id yet and goes out with null for both ids; the chosen times gain
        // seconds, 11:45 becoming 11:45:00.
        QCOMPARE(_wiring->backend().requestsTo(addPath).first().json(),
                 Json::parse(R"({"id": null, "restaurant_id": null, "day": 1,
                                 "opening_time": "11:00:00", "closing_time": "11:45:00"})"));
        // The row built before the dialog opened follows the store by itself: three chips become
        // four, with the new one last although 11:00 is earlier than 12:00.
        QTRY_COMPARE(chipTexts(monday).size(), 4);
        QCOMPARE(chipTexts(monday).last(), QStringLiteral("11:00 - 11:45"));
        QCOMPARE(lastSnackbar(), key("schedule_added_successfully"));
    }

    void aRefusedPeriodKeepsTheDialog() {
        DailyTimeWidget tuesday(2, store(), &_wiring->timePicker());
        OpeningPeriodDialog* dialog = openDialog(tuesday);
        QVERIFY(dialog);
        _wiring->backend().respond("POST", addPath,
                                   ScriptedResponse::json(403, errorBody("Horário inválido.")));
        // 14:00 to 16:00 is clear of Tuesday's 08:00 to 12:00, so the dialog's own checks pass and
        // the refusal comes from the backend's 403.
        choose(dialog->openingField(), 14, 0);
        choose(dialog->closingField(), 16, 0);
        click(dialog->addButton());
        QVERIFY(_wiring->backend().waitForRequestsTo(addPath, 1, 60'000));
        // The dialog's own wait runs as long as it is open: wait for the request alone.
        QTRY_VERIFY(_wiring->idle() && !store().scheduleLoading());
        QCOMPARE(_hosted->top<OpeningPeriodDialog>(), dialog);
        QTRY_VERIFY(!dialog->showsSpinner());
        // Still the one stored period: a refused one is not added to the row.
        QCOMPARE(chipTexts(tuesday).size(), 1);
        // Cancelling also ends the dialog's own wait, so that cleanup() can settle.
        click(dialog->cancelButton());
        QTRY_VERIFY(!_hosted->top<OpeningPeriodDialog>());
    }

    void aPeriodIsRemovedAfterItsQuestion() {
        DailyTimeWidget monday(1, store(), &_wiring->timePicker());
        // The second Monday chip is 08:00 - 11:00, which has id 2 in the store data; the path ends
        // in that id, not in the chip's position.
        const QString removePath = QStringLiteral("/api/v1/vendor/schedule/2");
        _wiring->backend().respond("POST", removePath, ScriptedResponse::json(200, Json::object()));
        click(monday.chips().at(1)->findChild<QToolButton*>("dailyTimeChipRemove"));
        QTRY_VERIFY(_hosted->top<ConfirmationDialogWidget>());
        auto* question = _hosted->top<ConfirmationDialogWidget>();
        QCOMPARE(question->findChild<QLabel*>("dialogDescription")->text(),
                 key("are_you_sure_to_delete_this_schedule"));
        QCOMPARE(question->property("barrierDismissible"), QVariant(false));
        click(question->rightButton());
        QTRY_VERIFY(!_hosted->top<ConfirmationDialogWidget>());
        // The removal travels as a POST whose body names the delete method.
        QCOMPARE(_wiring->backend().requestsTo(removePath).first().json(),
                 Json::parse(R"({"_method": "delete"})"));
        QTRY_COMPARE(chipTexts(monday), (QStringList{"18:00 - 23:00", "12:00 - 15:00"}));
        QCOMPARE(lastSnackbar(), key("schedule_removed_successfully"));
    }

    void screenshots() {
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggles only when the current theme differs, so each round gets the theme it names
            // whatever the starting one was.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            DailyTimeWidget monday(1, store(), &_wiring->timePicker());
            OpeningPeriodDialog* dialog = openDialog(monday);
            QVERIFY(dialog);
            // Only the opening time is chosen, so the picture shows a filled field beside an empty
            // one.
            choose(dialog->openingField(), 16, 0);
            QVERIFY(Screenshot::save(_hosted->host(), dark ? "store_opening_period_dialog_dark"
                                                           : "store_opening_period_dialog_light"));
            // The dialog must be gone before the next round, or openDialog() would find the old
            // one on top.
            click(dialog->cancelButton());
            QTRY_VERIFY(!_hosted->top<OpeningPeriodDialog>());
        }
    }
};

}  // namespace DailyTimeWidgetTest

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(DailyTimeWidgetTest::TestDailyTimeWidget)
#include "tst_daily_time_widget.moc"
