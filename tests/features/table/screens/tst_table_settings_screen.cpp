/*
 * Exercises the table settings sheet through its own widgets: clicks and keystrokes go in, and the
 * checks read labels, the table controller and the recorded snackbars. A test calls start() to
 * sign in, register the controllers and load the tables, then openSheet() to build the sheet.
 * State that is not itself under test is set directly on the controller, mostly before the sheet
 * opens. After an action, settle() has to run before the result is read, because controller work
 * and the redraw finish later.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/switch_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/screens/table_routes.h"
#include "features/table/screens/table_settings_screen.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/messages.h"

namespace TableSettingsScreenTest {

namespace {

// Rows of a list share one object name, so the result is one entry per row. Visibility is asked
// relative to the root, which leaves out hidden labels without requiring the root itself to be on
// screen.
QStringList texts(const QWidget& root, const char* name) {
    QStringList out;
    for (const QLabel* label : root.findChildren<QLabel*>(QLatin1String(name)))
        if (label->isVisibleTo(&root)) out.append(label->text());
    return out;
}

}  // namespace

class TestTableSettingsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the wiring so that it is destroyed before it by default too; cleanup() keeps
    // the same order explicitly.
    std::unique_ptr<TableSettingsScreen> _sheet;

    // Looked up on each call instead of being kept, since the registrations are made again for
    // each test. Valid once start() has registered the table feature.
    TableController& floor() { return Get::find<TableController>(); }

    // The user and the module list are stored before any controller is registered, so whatever is
    // read at creation already belongs to this user. With empty modules the key is not written at
    // all, which differs from storing an empty list.
    void start(const QString& userType = QStringLiteral("vendor"), const QString& modules = {}) {
        _wiring->signIn(QStringLiteral("token-1"), userType);
        if (!modules.isEmpty())
            _wiring->store().setString(AppConstants::employeeModulesKey, modules);
        // The double has to be on the backend before the start objects are created and the tables
        // are loaded below, so that their requests find its answers.
        TableFloorDouble::install(_wiring->backend());
        registerAuth();
        registerTheme();
        registerTable();
        Get::createStartObjects();
        QVERIFY(awaitTask(ended(floor().loadTablesForCurrentRestaurant())));
    }
    // The new sheet is built before the assignment destroys the previous one, so calling this
    // twice in a test briefly has both alive. Pointers from child() taken before a second call are
    // then dangling.
    TableSettingsScreen& openSheet() {
        _sheet = std::make_unique<TableSettingsScreen>(tableSettingsDeps());
        _sheet->resize(640, 1400);
        _sheet->show();
        return *_sheet;
    }
    // Needs openSheet() first. The result is null when no descendant has both this name and this
    // type; click() turns that null into a failed check.
    template <class T>
    T* child(const char* name) {
        T* w = _sheet->findChild<T*>(QLatin1String(name));
        return w;
    }
    // A failed QVERIFY records the failure and returns from this helper, while the calling test
    // continues with its next line. The enabled check matters because a click on a disabled widget
    // does nothing, and a later check would then fail for an unclear reason.
    void click(QWidget* w) {
        QVERIFY(w);
        QVERIFY(w->isEnabled());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // The rows and notices settle once the controller's change reached the sheet.
    void settle() {
        QVERIFY(_wiring->settle(60'000));
        // Two passes, so that events queued by the handlers of the first are delivered as well
        // before a check reads the widgets.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Any icon other than the error one is reported as OK. The list grows from the start of the
    // test, or from the last clear(), so comparing it whole also proves that no extra notice
    // appeared.
    QStringList notices() const {
        QStringList out;
        for (const AppSnackbarRequest& r : _wiring->snackbars().app)
            out.append(
                (r.icon == MaterialIcons::error ? QStringLiteral("E: ") : QStringLiteral("OK: ")) +
                r.message);
        return out;
    }
    // setText replaces the whole content, so what a rejected range left in the inputs does not mix
    // with the new values.
    void addRange(const QString& from, const QString& to) {
        child<QLineEdit>("rangeFrom")->setText(from);
        child<QLineEdit>("rangeTo")->setText(to);
        click(child<QPushButton>("addRange"));
        settle();
    }
    // The type is chosen first because changing it clears the amount. The amount is typed key by
    // key since the money mask reacts to keystrokes: "500" becomes 5,00. The required switch is
    // flipped, not set, so this relies on it being off beforehand.
    void addFee(const QString& name, bool percent, const QString& typed, bool required = false) {
        if (percent)
            click(child<QPushButton>("feeTypePercent"));
        else
            click(child<QPushButton>("feeTypeValue"));
        child<QLineEdit>("feeName")->setText(name);
        QLineEdit* amount = child<QLineEdit>("feeAmount");
        amount->clear();
        QTest::keyClicks(amount, typed);
        if (required) click(child<SwitchButtonWidget>("feeRequiredSwitch"));
        click(child<QPushButton>("addFee"));
        settle();
    }

private Q_SLOTS:
    // Process-wide set-up, done once before any sheet is built, because the sheets and the
    // expected values both take their wording from the installed texts.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Runs before each data row as well as each plain test, so rows share no tables, fees or
    // notices. When the check here fails, Qt Test skips the test function.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
    }
    void cleanup() {
        // The sheet goes first, so that tasks still finishing during the settle have no widget to
        // update; the wiring they run on goes last.
        _sheet.reset();
        QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
        // The application outlives the fixture, so a theme's style sheet would otherwise carry
        // over into the next test.
        qApp->setStyleSheet(QString());
    }

    void rangesAreAddedWithTheirNotices() {
        start();
        openSheet();
        QVERIFY(!child<QWidget>("tableSettingsRanges")->isVisibleTo(_sheet.get()));
        click(child<SwitchButtonWidget>("tablesEnabledSwitch"));
        settle();
        QVERIFY(floor().tablesEnabled());
        QVERIFY(child<QWidget>("tableSettingsRanges")->isVisibleTo(_sheet.get()));
        addRange(QStringLiteral("1"), QStringLiteral("5"));
        // Leading zeros are dropped: "001" is read as 1. Tables 1 to 5 exist already, so this
        // range adds 6 to 10. The two ranges after it add nothing, and 21 adds a single table.
        addRange(QStringLiteral("001"), QStringLiteral("10"));
        addRange(QStringLiteral("1"), QStringLiteral("5"));
        addRange(QStringLiteral("7"), QStringLiteral("7"));
        addRange(QStringLiteral("21"), QStringLiteral("21"));
        const QString mesas = Messages::text(QStringLiteral("tables")).toLower();
        // The number in brackets counts the tables created, not the width of the range: 1 - 10
        // reports 5 and mentions the ones that existed. A range with nothing new is an error, not
        // a success with zero.
        QCOMPARE(
            notices(),
            (QStringList{"OK: " + Messages::text("tables_added") + ": 1 - 5 (5 " + mesas + ")",
                         "OK: " + Messages::text("tables_added") + ": 1 - 10 (5 " + mesas + ") - " +
                             Messages::text("some_tables_already_existed"),
                         "E: " + Messages::text("all_tables_already_exist"),
                         "E: " + Messages::text("all_tables_already_exist"),
                         "OK: " + Messages::text("tables_added") + ": 21 - 21 (1 " + mesas + ")"}));
        QCOMPARE(child<QLineEdit>("rangeFrom")->text(), QString());
        // Rows are built from the tables, not from the ranges as entered: 1 - 5 and the later 6 to
        // 10 join into one row of 10. A run of one table is shown without a dash.
        QCOMPARE(texts(*_sheet, "rangeLabel"),
                 (QStringList{Messages::text("table") + " 1 - 10  (10)",
                              Messages::text("table") + " 21  (1)"}));
        QCOMPARE(texts(*_sheet, "configuredRangesHeading"),
                 QStringList{Messages::text("configured_ranges") + " (11 " + mesas + ")"});
    }

    // A range is valid when both ends are filled in, the first is at least 1 and it does not
    // exceed the last. Each row breaks one of these rules.
    void invalidRangesKeepTheInputs_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("from zero") << "0"
                                   << "5";
        QTest::newRow("backwards") << "5"
                                   << "3";
        QTest::newRow("empty") << ""
                               << "4";
    }
    void invalidRangesKeepTheInputs() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        start();
        // Switched on directly in the controller, because the range inputs stay hidden while the
        // module is off.
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        openSheet();
        settle();
        addRange(from, to);
        QCOMPARE(notices(), QStringList{"E: " + Messages::text("enter_valid_range")});
        QCOMPARE(child<QLineEdit>("rangeFrom")->text(), from);
        QCOMPARE(child<QLineEdit>("rangeTo")->text(), to);
        // The refused range must create no table, not even the valid part of it, such as 1 to 5
        // out of 0 to 5.
        QVERIFY(floor().tables().isEmpty());
    }

    void theAmountFollowsTheMoneyMask() {
        start();
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        openSheet();
        settle();
        QLineEdit* amount = child<QLineEdit>("feeAmount");
        QStringList shown;
        for (const char* digit : {"1", "2", "3", "4", "5"}) {
            QTest::keyClicks(amount, QString::fromLatin1(digit));
            shown.append(amount->text());
        }
        // Digits enter from the right as cents, so each new one moves the earlier ones a place to
        // the left.
        QCOMPARE(shown, (QStringList{"0,01", "0,12", "1,23", "12,34", "123,45"}));
        // One backspace more than the five digits typed: the field must end up empty, not stopped
        // at 0,00.
        for (int i = 0; i < 6; ++i) QTest::keyClick(amount, Qt::Key_Backspace);
        QCOMPARE(amount->text(), QString());
        QTest::keyClicks(amount, QStringLiteral("1234567"));
        QCOMPARE(amount->text(), QStringLiteral("12.345,67"));
        // Another type clears the amount; a percentage is not reformatted.
        click(child<QPushButton>("feeTypePercent"));
        QCOMPARE(amount->text(), QString());
        QCOMPARE(child<QLabel>("feeAmountLabel")->text(), QStringLiteral("% "));
        QTest::keyClicks(amount, QStringLiteral("12,5"));
        QCOMPARE(amount->text(), QStringLiteral("12,5"));
    }

    // The first row breaks two rules, a blank name and a zero amount, and expects the notice about
    // the name, which fixes the order of the checks. The last two rows fix the upper limit: 100 is
    // accepted, 150 is not.
    void feeChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("blank name first") << "  " << true << "0"
                                          << "E: Informe um nome para a taxa.";
        QTest::newRow("no amount") << "Couvert" << false << ""
                                   << "E: Informe um valor válido.";
        QTest::newRow("zero money") << "Couvert" << false << "000"
                                    << "E: Informe um valor válido.";
        QTest::newRow("zero percent") << "Serviço" << true << "0"
                                      << "E: Informe um valor válido.";
        QTest::newRow("above 100") << "Serviço" << true << "150"
                                   << "E: Percentual não pode ser maior que 100%.";
        QTest::newRow("exactly 100") << "Serviço" << true << "100"
                                     << "OK: Taxa \"Serviço\" adicionada.";
    }
    void feeChecks() {
        QFETCH(QString, name);
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        start();
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        openSheet();
        settle();
        addFee(name, percent, typed);
        QCOMPARE(notices(), QStringList{notice});
        // The expected count follows from the notice: a fee is stored exactly when the row
        // announces success.
        QCOMPARE(floor().tableFees().size(), notice.startsWith("OK") ? 1 : 0);
    }

    void feesAreListedStarredAndRemoved() {
        start();
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        openSheet();
        settle();
        // The blanks around the name are there to be trimmed, and 500 typed as money is 5.00. The
        // second call does not touch the required switch, so it depends on the first add having
        // turned it off again.
        addFee(QStringLiteral(" Couvert "), false, QStringLiteral("500"), true);
        addFee(QStringLiteral("taxa de serviço "), true, QStringLiteral("12,5"));
        const QList<TableFee> fees = floor().tableFees();
        QCOMPARE(fees.size(), 2);
        QCOMPARE(fees[0].name, QStringLiteral("Couvert"));
        QVERIFY(fees[0].required);
        QCOMPARE(fees[1].amount, 12.5);
        QCOMPARE(fees[1].type, TableFeeType::percent);
        // After adding: inputs empty, required off, the type kept.
        QCOMPARE(child<QLineEdit>("feeName")->text(), QString());
        QVERIFY(!_sheet->feeRequired());
        QCOMPARE(_sheet->feeType(), TableFeeType::percent);
        QCOMPARE(texts(*_sheet, "feeRowDetail"),
                 (QStringList{"R$ 5.00 • Obrigatória", "12.50% • Opcional"}));
        QCOMPARE(texts(*_sheet, "configuredFeesHeading"), QStringList{"Taxas configuradas (2)"});
        // Empties the record so that the comparison at the end covers just the star and delete
        // actions.
        _wiring->snackbars().clear();

        QList<QToolButton*> stars = _sheet->findChildren<QToolButton*>(QStringLiteral("feeStar"));
        // The first star belongs to Couvert and is refused, as the default must be named "Taxa de
        // serviço". The second is accepted although it was typed in lower case, so the name
        // comparison ignores case.
        click(stars[0]);
        settle();
        click(stars[1]);
        settle();
        QVERIFY(floor().tableFees()[1].isDefault);
        QCOMPARE(texts(*_sheet, "feeDefaultBadge"), QStringList{"Padrão"});
        // Making a fee the default may rebuild the rows, so the buttons are looked up again
        // instead of using the earlier pointers. Clicking the star of the current default takes
        // the default away.
        stars = _sheet->findChildren<QToolButton*>(QStringLiteral("feeStar"));
        click(stars[1]);
        settle();
        QVERIFY(!floor().tableFees()[1].isDefault);
        click(_sheet->findChildren<QToolButton*>(QStringLiteral("feeDelete"))[0]);
        settle();
        QCOMPARE(
            notices(),
            (QStringList{
                "E: Somente uma taxa chamada \"Taxa de serviço\" pode ser definida como padrão.",
                "OK: \"taxa de serviço\" definida como taxa padrão.", "OK: Taxa padrão removida.",
                "OK: Taxa \"Couvert\" removida."}));
        QCOMPARE(floor().tableFees().size(), 1);
    }

    void switchingOffWithOccupiedTablesAsks() {
        start();
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        // The call returns how many tables were added. Tables 1 and 2 then get orders, 3 waits for
        // payment and 4 stays free.
        QCOMPARE(awaitTask(floor().addTableRange(1, 4)), 4);
        for (qint64 id : {1, 2}) {
            auto order = std::make_shared<TableOrderData>();
            order->items.append(std::make_shared<TableOrderItem>());
            QVERIFY(awaitTask(ended(floor().addTableOrder(id, order))));
        }
        QVERIFY(awaitTask(ended(floor().requestPayment(3))));
        openSheet();
        settle();
        // Cancelling (the dialog closed without "Desativar") leaves the module on.
        click(child<SwitchButtonWidget>("tablesEnabledSwitch"));
        settle();
        // The last recorded navigation is the dialog, and without a prepared answer it counts as
        // cancelled. The switch is checked along with the controller because it has to return to
        // on.
        QCOMPARE(_wiring->navigator().calls.last().method, QStringLiteral("showView"));
        QVERIFY(floor().tablesEnabled());
        QVERIFY(child<SwitchButtonWidget>("tablesEnabledSwitch")->switchValue());
        // The answer must be set before the click, since the dialog is replied to by the navigator
        // double and not by a user.
        _wiring->navigator().nextResult = QVariant(true);
        click(child<SwitchButtonWidget>("tablesEnabledSwitch"));
        settle();
        QVERIFY(!floor().tablesEnabled());
        // The floor is kept, only hidden.
        QCOMPARE(floor().tables().size(), 4);
        QVERIFY(!child<QWidget>("tableSettingsFees")->isVisibleTo(_sheet.get()));
    }

    void anEmployeeWithoutTheModuleOnlyLooks() {
        start(QStringLiteral("vendor_employee"), QStringLiteral(R"(["pos"])"));
        // The controller carries out these calls for this user as well, so the read-only state
        // checked below belongs to the sheet.
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        QCOMPARE(awaitTask(floor().addTableRange(1, 3)), 3);
        openSheet();
        settle();
        QVERIFY(!_sheet->canEdit());
        QVERIFY(child<QWidget>("tableSettingsReadOnly")->isVisibleTo(_sheet.get()));
        for (const char* name : {"rangeFrom", "feeName", "feeAmount"})
            QVERIFY(!child<QLineEdit>(name)->isEnabled());
        for (const char* name : {"addRange", "addFee", "feeTypePercent"})
            QVERIFY(!child<QPushButton>(name)->isEnabled());
        QVERIFY(!child<SwitchButtonWidget>("tablesEnabledSwitch")->isEnabled());
        // The configured ranges remain listed for this user; it is their remove button that is
        // disabled.
        QVERIFY(!_sheet->findChild<QToolButton*>(QStringLiteral("removeRange"))->isEnabled());
        QCOMPARE(texts(*_sheet, "rangeLabel"),
                 QStringList{Messages::text("table") + " 1 - 3  (3)"});
        // Read only, the switches are drawn faded and do not offer themselves to the pointer.
        auto* track = child<SwitchButtonWidget>("tablesEnabledSwitch")
                          ->findChild<QWidget*>(QStringLiteral("switchTrack"));
        QVERIFY(track && !track->isEnabled());
        QCOMPARE(track->cursor().shape(), Qt::ArrowCursor);
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggled just when the mode differs, so that each pass gets its intended theme
            // whichever one was active before. The open sheet is restyled here, not rebuilt.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            settle();
            QVERIFY(Screenshot::saveAtRest(
                *child<QWidget>("tableSettingsPanel"),
                QStringLiteral("table_settings_read_only_") + (dark ? "dark" : "light")));
        }
        if (theme.darkTheme()) theme.toggleTheme();
        applyApplicationTheme(theme.theme());
    }

    // For an employee the table_config entry is what allows editing; the pos entry in the previous
    // test does not.
    void anEmployeeWithTheModuleEdits() {
        start(QStringLiteral("vendor_employee"), QStringLiteral(R"(["table_config"])"));
        openSheet();
        settle();
        QVERIFY(_sheet->canEdit());
        QVERIFY(!child<QWidget>("tableSettingsReadOnly")->isVisibleTo(_sheet.get()));
    }

    void screenshots() {
        start();
        QVERIFY(awaitTask(ended(floor().toggleTablesEnabled(true))));
        QCOMPARE(awaitTask(floor().addTableRange(1, 12)), 12);
        QCOMPARE(awaitTask(floor().addTableRange(21, 25)), 5);
        QVERIFY(awaitTask(ended(floor().addTableFee(QStringLiteral("Taxa de serviço"), false,
                                                    TableFeeType::percent, 10))));
        QVERIFY(awaitTask(
            ended(floor().addTableFee(QStringLiteral("Couvert"), true, TableFeeType::value, 8.5))));
        // The first fee is "Taxa de serviço", the name that the controller accepts as default.
        QVERIFY(awaitTask(floor().setDefaultFee(floor().tableFees().first().id)));
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            // A new sheet for each mode, built after the theme is applied. The inputs are
            // therefore empty again and are filled anew, with 2500 shown by the mask as 25,00.
            openSheet();
            _sheet->resize(640, 2000);
            child<QLineEdit>("feeName")->setText(QStringLiteral("Rolha"));
            QTest::keyClicks(child<QLineEdit>("feeAmount"), QStringLiteral("2500"));
            QVERIFY(QTest::qWaitForWindowExposed(_sheet.get()));
            settle();
            QVERIFY(Screenshot::saveAtRest(*child<QWidget>("tableSettingsPanel"),
                                           "table_settings_" + mode));
        }
    }
};

}  // namespace TableSettingsScreenTest

// Supplies a main() with a QApplication, which widgets require. The include after it is needed
// because a Q_OBJECT class defined in a .cpp file has its moc code compiled along with it.
QTEST_MAIN(TableSettingsScreenTest::TestTableSettingsScreen)
#include "tst_table_settings_screen.moc"
