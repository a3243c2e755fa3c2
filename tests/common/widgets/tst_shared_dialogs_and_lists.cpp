/*
 * Drives the shared dialogs, pickers, lists and cards with synthetic clicks and keys, and checks
 * what reaches the caller: the callbacks that ran, the awaited answer and the dialogs still open.
 * A dialog test starts the dialog's coroutine with startTask, finds the widget by object name
 * under the host, acts on it and then looks at the task. The navigator, its host and the snackbar
 * recorder are built anew by init and taken down by cleanup, so no test inherits an open dialog.
 * The pagination, selector, card and toggle tests build their own widgets and count calls in local
 * lists. Expected captions are Portuguese because the locale is fixed once for the whole run.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include "common/widgets/application_theme.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/input_dialog_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/option_picker_field.h"
#include "common/widgets/paginated_list_view_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/event_loop.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "theme/light_theme.h"
#include "util/messages.h"

namespace SharedDialogsAndListsTest {

namespace {

// A controller whose command a test starts and ends by hand.
class BusyCommand final : public QObject {
    Q_OBJECT

public:
    // Public because the busy probes given to the registry read it directly.
    bool busy = false;
    // The flag is written before the signal goes out, so a listener that asks for busy while
    // handling changed() sees the new value. The signal is sent even when the value stays the
    // same.
    void set(bool value) {
        busy = value;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

}  // namespace

// Qt Test calls the private slots by their special names: initTestCase once at the start, init and
// cleanup around each test function and again for each row of its data. A slot ending in _data
// fills the rows for the slot of the same name.
class TestSharedDialogsAndLists final : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigatorHostWidget> _host;
    // Built on a raw pointer to the host, so it has to be destroyed before _host.
    std::unique_ptr<Navigator> _navigator;
    // Renewed for each test, so a count such as the single message in
    // inputDialogTrimsAndRefusesBlanks covers that test alone.
    std::unique_ptr<RecordingSnackbarSink> _snackbars;
    // Get is lent the navigator while _navigator keeps the ownership; the lease therefore ends
    // before the navigator does.
    Get::Lease _lease;

    // Runs the event loop until the host has a child of this type and object name, because the
    // dialog may appear only after startTask has returned. Gives null when the wait runs out. The
    // match goes by name and type, not by stacking order, so a test that opens a second dialog of
    // the same name must first wait for the old one to disappear.
    template <class T>
    T* topDialog(const char* name) {
        T* found = nullptr;
        const bool appeared = EventLoop::waitUntil(
            [&] { return (found = _host->findChild<T*>(QLatin1String(name))); });
        return appeared ? found : nullptr;
    }
    // Counts navigator entries of kind dialog; the base page is not one of them, so 0 means that
    // all dialogs are closed.
    int dialogs() const {
        int n = 0;
        for (const NavEntry& e : _navigator->entries()) n += e.kind == ViewKind::dialog ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    // The message table and locale come before any widget is built, since the tests compare
    // captions such as "Não" and "Ver mais" literally.
    void initTestCase() {
        Messages::install(Messages::loadTable());
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
        applyApplicationTheme(buildLightTheme(QColor(0x3A, 0xA8, 0x43)));
    }
    // The order follows the dependencies: the host exists before the navigator that takes it, the
    // host knows its navigator before the first route, and the navigator is lent out once it has a
    // page.
    void init() {
        Get::reset();
        _snackbars = std::make_unique<RecordingSnackbarSink>();
        _host = std::make_unique<NavigatorHostWidget>(NavigatorHostOptions{0});
        _host->resize(900, 700);
        _host->show();
        _navigator = std::make_unique<Navigator>(_host.get());
        _host->setNavigator(_navigator.get());
        // Gives the stack its base page, over which dialogs open and which optionPicker uses as
        // the parent of its field.
        _navigator->offAllNamed(QStringLiteral("/"));
        _lease = Get::lend<NavigatorInterface>(*_navigator);
    }
    // Undoes init from the end: the lease goes while the navigator still lives, and the navigator
    // while the host still lives. A dialog that a test left open is a descendant of the host and
    // is deleted with it. The last reset drops what a test itself put into Get, such as the busy
    // registry.
    void cleanup() {
        _lease.release();
        _navigator.reset();
        _host.reset();
        _snackbars.reset();
        Get::reset();
    }

    // Captions and actions of the two buttons in both orders; a button that closes gives the
    // awaiting caller no answer.
    void confirmationButtons_data() {
        // The first three columns set up the dialog and the press; the other four are the expected
        // captions and outcome. An empty "ran" means that neither callback was called.
        QTest::addColumn<bool>("yesOnLeft");
        QTest::addColumn<bool>("withOnNo");
        QTest::addColumn<bool>("pressLeft");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("ran");
        QTest::addColumn<bool>("closed");
        QTest::newRow("usual: right is yes") << false << false << false << "Não"
                                             << "Sim"
                                             << "yes" << false;
        // Traced: onNo is unset and the left button is pressed, so nothing runs, the dialog
        // closes, the task ends with an invalid QVariant and dialogs() is 0.
        QTest::newRow("usual: left without onNo closes") << false << false << true << "Não"
                                                         << "Sim"
                                                         << "" << true;
        QTest::newRow("usual: left with onNo") << false << true << true << "Não"
                                               << "Sim"
                                               << "no" << false;
        QTest::newRow("yes on left: left is yes") << true << true << true << "Sim"
                                                  << "Não"
                                                  << "yes" << false;
        // onNo is set in this row and still must not run: with yes on the left, the right button
        // just closes.
        QTest::newRow("yes on left: right closes") << true << true << false << "Sim"
                                                   << "Não"
                                                   << "" << true;
    }
    void confirmationButtons() {
        QFETCH(bool, yesOnLeft);
        QFETCH(bool, withOnNo);
        QFETCH(bool, pressLeft);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, ran);
        QFETCH(bool, closed);
        // Stays empty if no callback runs, which compares equal to the "" of the closing rows.
        QString happened;
        ConfirmationDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/warning.png");
        o.description = QStringLiteral("Deseja excluir este produto?");
        o.onYes = [&] { happened = QStringLiteral("yes"); };
        // Left unset rather than given an empty function, because the absence of onNo is what
        // makes the usual left button close the dialog.
        if (withOnNo) o.onNo = [&] { happened = QStringLiteral("no"); };
        o.yesOnLeft = yesOnLeft;
        // The task stays pending for as long as the dialog is open, which is what the waits
        // further down rely on.
        auto answer = startTask(ConfirmationDialogWidget::show(o));
        auto* dialog = topDialog<ConfirmationDialogWidget>("confirmationDialog");
        // QVERIFY returns from the test on failure, so a dialog that never appeared is not
        // dereferenced below.
        QVERIFY(dialog);
        // No title was set in the options, so there must be no title label at all, not merely an
        // empty one.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("dialogTitle")));
        QCOMPARE(dialog->leftButton()->text(), left);
        QCOMPARE(dialog->rightButton()->label(), right);
        if (pressLeft) {
            QTest::mouseClick(dialog->leftButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->rightButton(), Qt::LeftButton);
        }
        // Compared without waiting: the callback has to run within the click itself.
        QCOMPARE(happened, ran);
        // A dialog left open answers nothing, however long one waits for it.
        if (closed)
            QVERIFY(answer.wait());
        else
            QVERIFY(!answer.wait(500));
        // An invalid QVariant is how "closed without an answer" reaches the caller, distinct from
        // a QVariant that holds false.
        if (closed) QVERIFY(!answer.result().isValid());
        // A callback does not close the dialog by itself, so the rows in which one ran still count
        // one open dialog.
        QCOMPARE(dialogs(), closed ? 0 : 1);
    }

    // Enter takes a dialog's "yes", on whichever side it stands; Escape closes it with no answer.
    void theKeysOfAConfirmation_data() {
        QTest::addColumn<bool>("yesOnLeft");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("ran");
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so each needs
        // its own row.
        QTest::newRow("Enter, yes on the right") << false << int(Qt::Key_Return) << "yes";
        QTest::newRow("keypad Enter, yes on the left") << true << int(Qt::Key_Enter) << "yes";
        QTest::newRow("Escape") << false << int(Qt::Key_Escape) << "";
    }
    void theKeysOfAConfirmation() {
        QFETCH(bool, yesOnLeft);
        QFETCH(int, key);
        QFETCH(QString, ran);
        QString happened;
        ConfirmationDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/warning.png");
        o.description = QStringLiteral("Deseja excluir este produto?");
        o.onYes = [&] { happened = QStringLiteral("yes"); };
        // Set so that the Escape row shows the key bypasses it: "happened" must stay empty
        // although a "no" action exists.
        o.onNo = [&] { happened = QStringLiteral("no"); };
        o.yesOnLeft = yesOnLeft;
        auto answer = startTask(ConfirmationDialogWidget::show(o));
        auto* dialog = topDialog<ConfirmationDialogWidget>("confirmationDialog");
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key(key));
        QCOMPARE(happened, ran);
        if (key == Qt::Key_Escape) {
            QVERIFY(answer.wait());
            QCOMPARE(dialogs(), 0);
        } else {
            // Enter ran onYes but left the dialog open, so the test closes it to let the awaiting
            // task finish.
            Navigation::closeView(dialog);
            QVERIFY(answer.wait());
        }
    }

    void enterSendsAnInputDialog() {
        QStringList submitted;
        InputDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/warning.png");
        o.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
        o.description = Messages::text(QStringLiteral("enter_processing_time_in_minutes"));
        o.onSubmit = [&](const QString& t) { submitted.append(t); };
        auto answer = startTask(InputDialogWidget::show(o, nullptr));
        auto* dialog = topDialog<InputDialogWidget>("inputDialog");
        QVERIFY(dialog);
        auto* line = dialog->input()->editor()->lineEdit();
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("15"));
        QTest::keyClick(line, Qt::Key_Return);
        // Comparing the whole list also catches a double submission: if both the line and the
        // dialog acted on the one Return, it would hold "15" twice.
        QCOMPARE(submitted, QStringList{"15"});
        // onSubmit only records the text here, so the dialog is still open and has to be closed
        // for the task to end.
        Navigation::closeView(dialog);
        QVERIFY(answer.wait());
    }

    // Callers that await an answer close the dialog themselves with it.
    void anAnswerFromTheCallbacks() {
        ConfirmationDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/support.png");
        o.title = QStringLiteral("Sair");
        o.description = QStringLiteral("Deseja sair da sua conta?");
        // The value passed to back() becomes the result of the awaited show(), checked below as
        // QVariant(true).
        o.onYes = [] { Navigation::back(true); };
        // Replaces the default "Não" and "Sim". Only the captions change: yesOnLeft is untouched,
        // so the right button still runs onYes.
        o.leftButtonText = QStringLiteral("Descartar");
        o.rightButtonText = QStringLiteral("Salvar");
        auto answer = startTask(ConfirmationDialogWidget::show(o));
        auto* dialog = topDialog<ConfirmationDialogWidget>("confirmationDialog");
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Sair"));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Descartar"));
        QTest::mouseClick(dialog->rightButton(), Qt::LeftButton);
        QVERIFY(answer.wait());
        QCOMPARE(answer.result(), QVariant(true));
    }

    // While any registered command runs, the buttons give way to a spinner.
    void spinnerWhileABusySourceIsBusy() {
        // The registry is put in place, and both commands are added to it, before the dialog
        // opens.
        auto& registry = Get::putNew<BusySourceRegistry>();
        BusyCommand orders, products;
        // Each entry pairs a probe for the current state with the signal that tells when to ask it
        // again.
        registry.add(
            &orders, [&] { return orders.busy; }, &BusyCommand::changed);
        registry.add(
            &products, [&] { return products.busy; }, &BusyCommand::changed);
        ConfirmationDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/warning.png");
        o.description = QStringLiteral("Cancelar o pedido?");
        // Makes a source busy inside the click, so the spinner must already show when mouseClick
        // returns.
        o.onYes = [&] { orders.set(true); };
        auto answer = startTask(ConfirmationDialogWidget::show(o));
        auto* dialog = topDialog<ConfirmationDialogWidget>("confirmationDialog");
        QVERIFY(!dialog->showsSpinner());
        QTest::mouseClick(dialog->rightButton(), Qt::LeftButton);
        QVERIFY(dialog->showsSpinner());
        QVERIFY(dialog->rightButton()->isHidden() || !dialog->rightButton()->isVisible());
        // The second command starts before the first one ends, so one of them is busy throughout.
        // The spinner has to survive the end of "orders" and go only when "products" ends too; a
        // dialog that followed just the latest signal would fail here.
        products.set(true);
        orders.set(false);
        QVERIFY(dialog->showsSpinner());
        products.set(false);
        QVERIFY(!dialog->showsSpinner());
        QVERIFY(dialog->rightButton()->isVisible());
    }

    void inputDialogTrimsAndRefusesBlanks() {
        QStringList submitted;
        InputDialogWidget::Options o;
        o.icon = QStringLiteral("assets/image/warning.png");
        o.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
        o.description = Messages::text(QStringLiteral("enter_processing_time_in_minutes"));
        o.onSubmit = [&](const QString& t) { submitted.append(t); };
        auto answer = startTask(InputDialogWidget::show(o, nullptr));
        auto* dialog = topDialog<InputDialogWidget>("inputDialog");
        QVERIFY(dialog);
        auto* line = dialog->input()->editor()->lineEdit();
        QCOMPARE(line->placeholderText(), QStringLiteral("Informe o tempo de preparo"));
        // The number field keeps digits only; three blanks come to nothing.
        QTest::keyClicks(line, QStringLiteral("   "));
        // A refused submission has three marks, checked in turn: onSubmit is not called, one
        // snackbar carries the same text as the placeholder, and the dialog stays open for another
        // try.
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QVERIFY(submitted.isEmpty());
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom[0].message, QStringLiteral("Informe o tempo de preparo"));
        QCOMPARE(dialogs(), 1);
        // Set directly instead of typed, so the blanks come in with the text; " 25 " must reach
        // onSubmit as "25".
        dialog->input()->setText(QStringLiteral(" 25 "));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QCOMPARE(submitted, QStringList{"25"});
        // An accepted submission does not close the dialog either; the Cancel button below does,
        // and gives no answer.
        QCOMPARE(dialogs(), 1);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(answer.wait());
        QVERIFY(!answer.result().isValid());
    }

    void discardChanges_data() {
        // For the two button rows this is the object name of the button to click; "shade" and
        // "escape" are tags that the test body turns into other input.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        // The one row that allows leaving. Every way of dismissing the question counts as "keep
        // editing", so unsaved changes are not lost by a stray tap or key.
        QTest::newRow("leave") << "discardLeave" << true;
        QTest::newRow("keep editing") << "discardKeepEditing" << false;
        QTest::newRow("tap outside") << "shade" << false;
        QTest::newRow("escape") << "escape" << false;
    }
    void discardChanges() {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        // This task yields a plain bool, so a dismissal arrives as false and not as an invalid
        // value.
        auto asked = startTask(confirmDiscardChanges());
        auto* dialog = topDialog<QWidget>("discardChangesDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("discardTitle"))->text(),
                 QStringLiteral("Sair sem salvar?"));
        if (how == u"shade") {
            // mouseClick aims at the middle of a widget by default; the explicit point lies near
            // the corner, where a tap outside the dialog would land.
            QTest::mouseClick(_host->findChild<QWidget*>(QStringLiteral("navigatorShade")),
                              Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == u"escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
        }
        QVERIFY(asked.wait());
        QCOMPARE(asked.result(), answer);
    }

    // The row asks its caller; the dialog of a multiple choice stays open and counts, the one of
    // a single choice closes at the first tap.
    void optionPicker() {
        const QStringList labels{"Pão de Queijo", "Coxinha", "Café", "Suco", "Água"};
        // The selection belongs to the caller. The field and its dialog hold no copy that the test
        // relies on: they ask through isSelected and report through onToggle.
        QSet<int> chosen;
        OptionPickerField::Options o;
        o.title = QStringLiteral("Produtos");
        o.hint = QStringLiteral("Escolher produtos...");
        o.itemCount = int(labels.size());
        o.labelOf = [&](int i) { return labels[i]; };
        o.isSelected = [&](int i) { return chosen.contains(i); };
        // The void casts give both branches of the conditional the same type, since insert returns
        // an iterator and remove a bool.
        o.onToggle = [&](int i, bool on) { on ? void(chosen.insert(i)) : void(chosen.remove(i)); };
        o.multiple = true;
        o.emptyText = QStringLiteral("Nenhum produto encontrado");
        o.icon = QStringLiteral("\ue896");
        auto* field = new OptionPickerField(o, _host->currentPage());
        // Outside a form's layout the row takes the width a form would give it.
        field->resize(420, field->sizeHint().height());
        field->show();
        QVERIFY(field->chipTexts().isEmpty());
        // The hint elides to its row, so it reads whole once the row has its width.
        QTRY_COMPARE(field->findChild<QLabel*>(QStringLiteral("optionPickerHint"))->text(),
                     QStringLiteral("Escolher produtos..."));

        // Opens the picker; the task ends when its dialog closes, so opened.done() tells whether
        // it is still up.
        auto opened = startTask(field->abrir());
        auto* dialog = topDialog<QWidget>("optionPickerDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("optionCount"))->text(),
                 QStringLiteral("Nenhum selecionado"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("optionSearch"))->placeholderText(),
                 QStringLiteral("Filtrar (5)..."));
        // Looks the rows up at each call, so no row pointer is kept across a tap or a filter
        // change that may replace the rows.
        const auto rows = [&] {
            return dialog->findChildren<QWidget*>(QStringLiteral("optionRow"));
        };
        QTest::mouseClick(rows()[0], Qt::LeftButton);
        QTRY_COMPARE(chosen.size(), 1);
        // Waits until the full set of five is there again before the next line indexes into it.
        QTRY_COMPARE(rows().size(), 5);
        QTest::mouseClick(rows()[2], Qt::LeftButton);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("optionCount"))->text(),
                     QStringLiteral("2 selecionado(s)"));
        // Two taps, on rows 0 and 2, have given "2 selecionado(s)" and the task must still be
        // pending; only the Done button ends a multiple choice here.
        QVERIFY(!opened.done());
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("optionSearch"));
        // Typed in lower case and without the tilde, it must still find "Pão de Queijo" and
        // nothing else, so the filter ignores both case and accents.
        QTest::keyClicks(search, QStringLiteral("pao"));
        QTRY_COMPARE(rows().size(), 1);
        search->clear();
        QTest::keyClicks(search, QStringLiteral("Pizza É"));
        // The message quotes the search as typed, with its capitals and accent, not the simplified
        // form used for matching.
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("optionMessage"))->text(),
                     QStringLiteral("Nada encontrado para \"Pizza É\""));
        QTest::mouseClick(dialog->findChild<CustomButtonWidget*>(QStringLiteral("optionDone")),
                          Qt::LeftButton);
        QVERIFY(opened.wait());
        // Changed behind the field's back, so refresh() is needed before the chips are read. With
        // five chosen, three chips show names and the last one counts the rest: 5 - 3 gives "+2".
        chosen = {0, 1, 2, 3, 4};
        field->refresh();
        QCOMPARE(field->chipTexts(), (QStringList{"Pão de Queijo", "Coxinha", "Café", "+2"}));

        // The closed dialog is gone before the next one is looked for.
        QTRY_VERIFY(!_host->findChild<QWidget*>(QStringLiteral("optionPickerDialog")));
        o.multiple = false;
        chosen.clear();
        // The earlier changes touched only the local options; the field works with the new ones
        // after this call.
        field->setOptions(o);
        auto single = startTask(field->abrir());
        dialog = topDialog<QWidget>("optionPickerDialog");
        // With a single choice the first tap ends the dialog, so there is neither a counter nor a
        // Done button.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("optionCount")));
        QVERIFY(!dialog->findChild<CustomButtonWidget*>(QStringLiteral("optionDone")));
        QTest::mouseClick(dialog->findChildren<QWidget*>(QStringLiteral("optionRow"))[1],
                          Qt::LeftButton);
        QVERIFY(single.wait());
        // The tap on row 1 was reported through onToggle before the task ended, so the caller can
        // read its selection as soon as the wait returns.
        QCOMPARE(chosen, QSet<int>{1});
    }

    void selectorField() {
        int taps = 0;
        SelectorField enabled(QStringLiteral("Categoria"), QString(), QStringLiteral("\ue896"),
                              [&] { ++taps; });
        enabled.show();
        // The value is empty, so the label falls back to the first argument as a hint; the second
        // field below has a value and shows that instead.
        QVERIFY(enabled.showsHint());
        QCOMPARE(enabled.textLabel()->text(), QStringLiteral("Categoria"));
        QTest::mouseClick(&enabled, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // The final false disables the field: its tap must leave the shared counter at 1.
        SelectorField disabled(
            QStringLiteral("Categoria"), QStringLiteral("Bebidas"), QStringLiteral("\ue896"),
            [&] { ++taps; }, false);
        disabled.show();
        QTest::mouseClick(&disabled, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(disabled.textLabel()->text(), QStringLiteral("Bebidas"));
    }

    // 25 items and page 1 loaded: the end of the scroll asks for 2, then 3, then never again.
    void paginationAtTheEndOfTheScroll() {
        QWidget window;
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        auto* items = new QWidget;
        // Much taller than the 400 pixel window, so there is a real distance to scroll.
        items->setMinimumHeight(2000);
        QList<int> asked;
        auto* list = new PaginatedListViewWidget(
            scroll->verticalScrollBar(),
            [&](int page) -> QCoro::Task<> {
                asked.append(page);
                // Finishes at once, so a page is loaded by the time the next round of scrolling
                // begins.
                co_return;
            },
            qint64(25), std::nullopt, items);
        scroll->setWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = scroll->verticalScrollBar();
        // Four rounds for two expected loads: the spare rounds would reveal a request beyond the
        // last page.
        for (int i = 0; i < 4; ++i) {
            // A scroll bar signals only when its value changes, so it goes back to the top before
            // it is sent to the end again.
            bar->setValue(0);
            bar->setValue(bar->maximum());
            // Lets the queued request and its coroutine finish; otherwise the next round could
            // meet a load still in progress.
            EventLoop::runQueued();
        }
        QCOMPARE(asked, (QList<int>{2, 3}));
        // Puts the list back on page 1 of the same 25 items, so the end asks for 2 once more.
        // "asked" is not cleared, hence the third entry.
        list->rebuild(qint64(25), 1);
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(asked, (QList<int>{2, 3, 2}));
    }

    // A wide window asks only by its button, which becomes a spinner while the page loads.
    void viewMoreOnAWideWindow() {
        QWidget window;
        window.resize(1400, 500);
        auto* layout = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        QList<int> asked;
        // Holds the page load open until the test sets it, so the spinner can be observed for
        // certain. The callback has its own shared pointer, which keeps the flag alive for as long
        // as the callback exists.
        auto gate = std::make_shared<bool>(false);
        auto* list = new PaginatedListViewWidget(
            scroll->verticalScrollBar(),
            [&, gate](int page) -> QCoro::Task<> {
                asked.append(page);
                while (!*gate) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            },
            qint64(25), std::nullopt, new QLabel(QStringLiteral("itens")), false);
        scroll->setWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list->footer(), PaginationFooter::viewMoreButton);
        auto* button = list->findChild<QPushButton*>(QStringLiteral("viewMoreButton"));
        QCOMPARE(button->text(), QStringLiteral("Ver mais"));
        QTest::mouseClick(button, Qt::LeftButton);
        // Compared straight after the click: the request starts within it, and the footer has
        // already changed to the spinner.
        QCOMPARE(asked, QList<int>{2});
        QCOMPARE(list->footer(), PaginationFooter::spinner);
        *gate = true;
        // The button comes back because page 2 was not the last one for 25 items.
        QTRY_COMPARE(list->footer(), PaginationFooter::viewMoreButton);

        // Ten items leave no further page to ask for, so there is no footer even though the list
        // has neither a scroll bar nor a callback.
        PaginatedListViewWidget small(nullptr, {}, qint64(10), std::nullopt, nullptr);
        QCOMPARE(small.footer(), PaginationFooter::none);
    }

    // A list that asks only at its very end does so on a wide window too, with no button; the
    // spinner under it follows its owner's loading flag, also after the page was handed over.
    void askingOnlyAtTheVeryEnd() {
        QWidget window;
        window.resize(1400, 500);
        auto* layout = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        auto* items = new QWidget;
        items->setMinimumHeight(2000);
        QList<int> asked;
        auto* list = new PaginatedListViewWidget(
            scroll->verticalScrollBar(),
            [&](int page) -> QCoro::Task<> {
                asked.append(page);
                co_return;
            },
            qint64(25), std::nullopt, items);
        // Replaces the default behaviour, under which a window of this width would show the "Ver
        // mais" button, as viewMoreOnAWideWindow checks.
        list->setTrigger(PaginatedListViewWidget::Trigger::endOnly);
        list->setOwnerLoading(false);
        scroll->setWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list->footer(), PaginationFooter::none);
        QScrollBar* bar = scroll->verticalScrollBar();
        // One step short of the end must not be enough. Running the queue before the check gives a
        // wrongly queued request the chance to show up.
        bar->setValue(bar->maximum() - 1);
        EventLoop::runQueued();
        QVERIFY(asked.isEmpty());
        bar->setValue(bar->maximum());
        QTRY_COMPARE(asked, QList<int>{2});
        // The page callback returned at once, so nothing but the owner's flag can bring up this
        // spinner.
        list->setOwnerLoading(true);
        QCOMPARE(list->footer(), PaginationFooter::spinner);
        list->setOwnerLoading(false);
        QCOMPARE(list->footer(), PaginationFooter::none);
    }

    void entityCardMenu() {
        QStringList ran;
        EntityCardWidget::Options o;
        o.title = QStringLiteral("Bebidas");
        o.leading = [](bool grid) { return entityIconLeading(grid, QStringLiteral("\ue896")); };
        // Without edit, delete or extra actions the card has no menu button at all.
        EntityCardWidget bare(o);
        QVERIFY(!bare.menuButton());

        // The same options object grows from card to card, each new card being built from its
        // state at that moment.
        o.onDelete = [&] { ran.append(QStringLiteral("delete")); };
        EntityCardWidget deleteOnly(o);
        QCOMPARE(deleteOnly.menuValues(), QStringList{"delete"});

        o.onEdit = [&] { ran.append(QStringLiteral("edit")); };
        o.extraActions = {{QStringLiteral("Produtos desta categoria"), QStringLiteral("\ue6b1"),
                           [&] { ran.append(QStringLiteral("products")); }}};
        o.isGrid = true;
        EntityCardWidget full(o);
        full.show();
        // The order is fixed by the card, not by the order of assignment: onDelete was set first
        // and still comes last. Extra actions lead, and their values are built from their index,
        // so the first is "extra_0".
        QCOMPARE(full.menuValues(), (QStringList{"extra_0", "edit", "delete"}));
        // Returns while the menu is open, so the test can reach the entries and click one.
        QMenu* menu = full.openMenu();
        QVERIFY(menu);
        const auto entries = menu->findChildren<QWidget*>(QStringLiteral("entityMenuEntry"));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[2]->findChild<QLabel*>()->text(), QStringLiteral("Excluir"));
        QTest::mouseClick(entries[0], Qt::LeftButton);
        // The action may run only after the click has been handled, so this waits; choose() below
        // runs the action for a value directly and is compared at once.
        QTRY_COMPARE(ran, QStringList{"products"});
        full.choose(QStringLiteral("edit"));
        full.choose(QStringLiteral("delete"));
        QCOMPARE(ran, (QStringList{"products", "edit", "delete"}));
    }

    void listGridToggleReportsEveryTap() {
        QList<bool> asked;
        ListGridToggle toggle(false, [&](bool grid) { asked.append(grid); });
        toggle.show();
        QTest::mouseClick(toggle.listButton(), Qt::LeftButton);
        QTest::mouseClick(toggle.gridButton(), Qt::LeftButton);
        // The toggle starts in list mode, and tapping the list button again is still reported:
        // false for the list, then true for the grid.
        QCOMPARE(asked, (QList<bool>{false, true}));
        // A tap only asks. The list button stays selected after the grid tap until the owner
        // accepts the change through setGrid.
        QVERIFY(toggle.listButton()->property("selected").toBool());
        toggle.setGrid(true);
        QVERIFY(toggle.gridButton()->property("selected").toBool());
        QVERIFY(!toggle.listButton()->property("selected").toBool());
    }
};

}  // namespace SharedDialogsAndListsTest

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT classes are declared in a source file and not in a
// header.
QTEST_MAIN(SharedDialogsAndListsTest::TestSharedDialogsAndLists)
#include "tst_shared_dialogs_and_lists.moc"
