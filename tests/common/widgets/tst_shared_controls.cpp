/*
 * The shared form controls are driven with mouse and keyboard events, and their state, texts and
 * callbacks are compared with what the options asked for. Before each case init() builds a window
 * host and a navigator and lends the navigator through Get; cleanup() takes them down in the
 * opposite order. Cases that need server settings call config(), and the time picker case also
 * fixes the clock. Messages, locale and theme are set once for the whole run, so the expected
 * captions and colours depend on them.
 */
#include <QtTest>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "api/network_image_loader.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/code_picker_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "common/widgets/discount_tag_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "common/widgets/switch_button_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "interface/server_config.h"
#include "support/backend_double.h"
#include "support/fake_time_picker.h"
#include "support/task_runner.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"

namespace SharedControlsTest {

namespace {

// The inner editor is found by object name, so the same helper serves both kinds of text field. It
// returns null when the field has no such child, and the callers use the result unchecked.
QLineEdit* lineOf(QWidget* field) {
    return field->findChild<QLineEdit*>(QStringLiteral("textInput"));
}

}  // namespace

class TestSharedControls final : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigatorHostWidget> _host;
    // The navigator is built from the raw pointer to the host and must go first. Members are
    // destroyed in reverse order of declaration, so its place after _host keeps that true even
    // without cleanup().
    std::unique_ptr<Navigator> _navigator;
    Get::Lease _lease;

    // Puts a SplashController holding a minimal configuration into Get, then makes the same object
    // available as ServerConfig. The controller has to be put before the alias refers to it, and a
    // widget that reads these settings has to be built afterwards. The reference is good until
    // Get::reset().
    SplashController& config(const QString& timeformat) {
        auto& splash = Get::putNew<SplashController>(nullptr);
        ConfigModel model;
        model.currencySymbol = QStringLiteral("R$");
        model.timeformat = timeformat;
        splash.setConfigModel(model);
        Get::alias<ServerConfig, SplashController>();
        return splash;
    }

private Q_SLOTS:
    // Runs once before the first case. The Portuguese texts and the green accent expected further
    // down come from here, and the cases do not set them again.
    void initTestCase() {
        Messages::install(Messages::loadTable());
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
        applyApplicationTheme(buildLightTheme(QColor(0x3A, 0xA8, 0x43)));
    }
    // The order matters: the host must exist before the navigator that works on it, and the
    // navigator must have opened a page before a case asks the host for its current one.
    void init() {
        Get::reset();
        _host = std::make_unique<NavigatorHostWidget>(NavigatorHostOptions{0});
        _host->resize(900, 700);
        _host->show();
        _navigator = std::make_unique<Navigator>(_host.get());
        _host->setNavigator(_navigator.get());
        _navigator->offAllNamed(QStringLiteral("/"));
        _lease = Get::lend<NavigatorInterface>(*_navigator);
    }
    // The lease is given back while the navigator it refers to still exists, and the navigator
    // goes before its host. Resetting the clock undoes the fixed time of the picker case, which
    // would otherwise reach the cases after it.
    void cleanup() {
        _lease.release();
        _navigator.reset();
        _host.reset();
        Get::reset();
        Clock::reset();
    }

    // A disabled button shows the disabled colour whatever colour it was given, and ignores
    // presses; an enabled one runs its action once per press.
    void buttonPressesAndDisabledLook_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ownColour");
        QTest::newRow("enabled") << true << false;
        QTest::newRow("enabled with its colour") << true << true;
        QTest::newRow("disabled") << false << false;
        QTest::newRow("disabled with a colour") << false << true;
    }
    void buttonPressesAndDisabledLook() {
        QFETCH(bool, enabled);
        QFETCH(bool, ownColour);
        int presses = 0;
        CustomButtonWidget::Options options;
        const QColor red(0xE5, 0x39, 0x35);
        if (ownColour) options.color = red;
        // There is no separate flag for a disabled button here: an empty std::function as the
        // action is what disables it.
        CustomButtonWidget button(
            QStringLiteral("Salvar"),
            enabled ? std::function<void()>([&] { ++presses; }) : std::function<void()>(), options);
        button.resize(300, 45);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, enabled ? 2 : 0);
        const AppTheme theme = buildLightTheme(QColor(0x3A, 0xA8, 0x43));
        // The disabled state is tested first and so wins over a colour of its own: the row
        // "disabled with a colour" expects theme.disabled and not red.
        const QColor expected = !enabled ? theme.disabled : ownColour ? red : theme.primary;
        QCOMPARE(button.backgroundColor(), expected);
        QCOMPARE(button.cursor().shape(), enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The caption reads on what it stands on: black on the green and on this red, white on
        // the dark grey of a disabled button.
        QCOMPARE(button.foregroundColor(), enabled ? QColor(Qt::black) : QColor(Qt::white));
        QVERIFY(AppTheme::contrast(button.foregroundColor(), expected) >= 4.5);
        QCOMPARE(button.sizeHint().height(), 45);
    }

    void aLongCaptionShrinksOnOneLine() {
        CustomButtonWidget button(QStringLiteral("Confirmar o pedido e imprimir a comanda"), [] {});
        button.resize(120, 45);
        // At 120 pixels the 16 pixel font is too wide for this caption, so a smaller one must be
        // chosen. Widening the button to 1000 brings back 16, which shows that the fit follows the
        // present width and does not stay at the smaller size.
        QVERIFY(button.fittedFont().pixelSize() < 16);
        QVERIFY(QFontMetrics(button.fittedFont()).horizontalAdvance(button.label()) <= 120);
        button.resize(1000, 45);
        QCOMPARE(button.fittedFont().pixelSize(), 16);
        QCOMPARE(button.sizeHint().width(), 1170);
    }

    void discountTagAndRating() {
        config(QStringLiteral("24"));
        QWidget picture;
        picture.resize(120, 120);
        DiscountTagWidget none(0, QStringLiteral("percent"), &picture);
        QVERIFY(!none.hasDiscount());
        // The parent is never shown, so isVisible() would be false for the other tag as well;
        // isHidden() tells that this tag was hidden on its own account.
        QVERIFY(none.isHidden());
        DiscountTagWidget amount(15, QStringLiteral("amount"), &picture);
        // An amount is written with one decimal and the currency symbol from config(), so 15
        // becomes "15.0R$".
        QCOMPARE(amount.text(), QStringLiteral("15.0R$ de desconto"));
        QCOMPARE(amount.pos(), QPoint(0, 10));

        // A count of 0 is still a count and is shown as "(0)"; leaving the argument out, as
        // noCount does, gives an empty text.
        RatingBarWidget empty(0, 12, 0);
        QCOMPARE(empty.countText(), QStringLiteral("(0)"));
        const auto tenths = empty.filledTenths();
        QCOMPARE(QList<int>(tenths.begin(), tenths.end()), (QList<int>{0, 0, 0, 0, 0}));
        RatingBarWidget noCount(4.25, 15);
        QVERIFY(noCount.countText().isEmpty());
        // Five stars of 15 pixels each make the width of 75, with nothing added for the missing
        // count.
        QCOMPARE(noCount.sizeHint().width(), 75);
    }

    // The picture shows the placeholder while it loads, then the picture; a failed address shows
    // its placeholder asset at the size it was given.
    void networkImageAndPlaceholders() {
        BackendDouble backend;
        QVERIFY(backend.listen());
        QImage red(30, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The picture is encoded to PNG in memory, so the case needs no file and knows the exact
        // size, 30 by 20, that must come back after loading.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        backend.respond("GET", "/storage/app/public/product/1.png",
                        ScriptedResponse::text(200, png, "image/png"));
        backend.respond("GET", "/storage/app/public/product/2.png",
                        ScriptedResponse::json(500, Json::object()));
        // The loader is registered before the first image widget is built, since the widgets below
        // start loading as they are constructed.
        Get::putNew<NetworkImageLoader>();

        CustomImageWidget good(backend.baseUrl() + "/storage/app/public/product/1.png", 80, 65,
                               BoxFit::cover);
        // The event loop has not run since the constructor, so no reply can have been handled yet,
        // and the loading state with its placeholder can be checked without a race.
        QCOMPARE(good.state(), CustomImageWidget::State::loading);
        QCOMPARE(good.shownAsset(), QStringLiteral("assets/image/placeholder.jpg"));
        good.show();
        QTRY_COMPARE(good.state(), CustomImageWidget::State::loaded);
        // The loaded picture keeps its own size while the widget keeps the 80 by 65 it was given;
        // the fit is a matter of drawing.
        QCOMPARE(good.picture().size(), QSize(30, 20));
        QCOMPARE(good.size(), QSize(80, 65));

        CustomImageWidget bad(backend.baseUrl() + "/storage/app/public/product/2.png", 40, 40,
                              BoxFit::cover, QStringLiteral("assets/image/restaurant_cover.png"));
        bad.show();
        QTRY_COMPARE(bad.state(), CustomImageWidget::State::failed);
        QCOMPARE(bad.shownAsset(), QStringLiteral("assets/image/restaurant_cover.png"));
        QCOMPARE(bad.size(), QSize(40, 40));
        // A second control of the same picture shows it at once, without a request.
        CustomImageWidget again(backend.baseUrl() + "/storage/app/public/product/1.png");
        // The state is already loaded straight after construction, and the server still counts one
        // request, so the picture came from what the first widget had loaded.
        QCOMPARE(again.state(), CustomImageWidget::State::loaded);
        QCOMPARE(backend.requestCount("/storage/app/public/product/1.png"), 1);
    }

    void fitPlacement() {
        const QRectF box(0, 0, 100, 100);
        // Cover takes the larger scale, max(100 / 200, 100 / 100) = 1. The picture stays 200 wide
        // and is centred, so x is (100 - 200) / 2 = -50 and both sides stick out of the box.
        QCOMPARE(CustomImageWidget::placement({200, 100}, box, BoxFit::cover),
                 QRectF(-50, 0, 200, 100));
        // Contain takes the smaller scale, 0.5, which gives 100 by 50 and leaves (100 - 50) / 2 =
        // 25 above and below.
        QCOMPARE(CustomImageWidget::placement({200, 100}, box, BoxFit::contain),
                 QRectF(0, 25, 100, 50));
        // Without scaling the picture is just centred: (100 - 40) / 2 = 30 and (100 - 20) / 2 =
        // 40. Fill, below, gives up the proportions and returns the box itself.
        QCOMPARE(CustomImageWidget::placement({40, 20}, box, BoxFit::none), QRectF(30, 40, 40, 20));
        QCOMPARE(CustomImageWidget::placement({40, 20}, box, BoxFit::fill), box);
    }

    // Typed characters that the field's kind does not keep are dropped as they come.
    void typingThroughTheFilters_data() {
        QTest::addColumn<bool>("formField");
        // The input type travels through the data table as an int and is turned back into
        // TextInputType where the options are filled.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The plus sign and the digits are kept, while the spaces, brackets, hyphen and letter are
        // dropped.
        QTest::newRow("form phone") << true << int(TextInputType::phone) << false << "+55 (11) 9-8a"
                                    << "+551198";
        // An amount's comma is its decimal point; a second point is dropped.
        QTest::newRow("form amount") << true << int(TextInputType::text) << true << "12,5.0"
                                     << "12.50";
        // The compact field is stricter with an amount than the form field: it drops the point as
        // well, so "a1.2" leaves "12".
        QTest::newRow("compact number")
            << false << int(TextInputType::emailAddress) << true << "a1.2"
            << "12";
        QTest::newRow("compact text") << false << int(TextInputType::text) << false << "Ana (2)"
                                      << "Ana (2)";
    }
    void typingThroughTheFilters() {
        QFETCH(bool, formField);
        QFETCH(int, type);
        QFETCH(bool, isAmount);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QStringList changes;
        std::unique_ptr<QWidget> field;
        // The two widgets have Options types of their own, so the same settings are filled in
        // twice; keep both branches alike when adding an option.
        if (formField) {
            CustomTextFormFieldWidget::Options o;
            o.hintText = QStringLiteral("Telefone");
            o.inputType = TextInputType(type);
            o.isAmount = isAmount;
            o.onChanged = [&](const QString& t) { changes.append(t); };
            field = std::make_unique<CustomTextFormFieldWidget>(o);
        } else {
            CustomTextFieldWidget::Options o;
            o.hintText = QStringLiteral("Quantidade");
            o.inputType = TextInputType(type);
            o.isAmount = isAmount;
            o.onChanged = [&](const QString& t) { changes.append(t); };
            field = std::make_unique<CustomTextFieldWidget>(o);
        }
        field->show();
        // The keys arrive one at a time, so the filter works on each intermediate text: "12,5" has
        // become "12.5" when the second point arrives and is refused, and the final 0 makes
        // "12.50".
        QTest::keyClicks(lineOf(field.get()), typed);
        QCOMPARE(lineOf(field.get())->text(), shown);
        // The callback must report the filtered text and not the raw keys, so its last value has
        // to equal what the field shows.
        QCOMPARE(changes.last(), shown);
    }

    void formFieldTitleAndBox() {
        CustomTextFormFieldWidget::Options o;
        o.hintText = QStringLiteral("Nome");
        o.isRequired = true;
        o.isEnabled = false;
        o.maxLines = 3;
        CustomTextFormFieldWidget field(o);
        field.show();
        QCOMPARE(field.titleLabel()->text(), QStringLiteral("Nome"));
        QCOMPARE(field.findChild<QLabel*>("fieldNonChangeable")->text(),
                 QStringLiteral("(não editável)"));
        QVERIFY(field.findChild<QLabel*>("fieldNonChangeable")->isVisible());
        QVERIFY(field.findChild<QLabel*>("fieldRequired")->isVisible());
        // Three lines still give the low box of 50; the field with five lines further down gets
        // 100.
        QCOMPARE(field.box()->height(), 50);
        QVERIFY(!field.editor()->isEnabled());
        o.maxLines = 5;
        o.isEnabled = true;
        CustomTextFormFieldWidget tall(o);
        QCOMPARE(tall.box()->height(), 100);
        // This field is never shown, so the label is tested with isHidden(), which does not depend
        // on whether its parent is visible.
        QVERIFY(tall.findChild<QLabel*>("fieldNonChangeable")->isHidden());
        // The hint is also the title; no nextFocus offers "done" whatever was asked.
        QCOMPARE(tall.editor()->action(), TextInputAction::done);
        // The action also has to reach the platform's input method, which asks the edit widget
        // itself for the kind of Enter key to offer.
        QCOMPARE(tall.editor()->editWidget()->inputMethodQuery(Qt::ImEnterKeyType).toInt(),
                 int(Qt::EnterKeyDone));
    }

    // Enter moves focus when there is somewhere to go, and submits the whole text otherwise.
    void submitMovesFocusOrSubmits() {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        QStringList submitted;
        CustomTextFormFieldWidget::Options second;
        second.hintText = QStringLiteral("Senha");
        second.onSubmit = [&](const QString& t) { submitted.append(QStringLiteral("2:") + t); };
        // The second field is created first because the options of the first need its pointer as
        // nextFocus. Adding both to the layout makes the page their parent, and the page then
        // deletes them.
        auto* last = new CustomTextFormFieldWidget(second);
        CustomTextFormFieldWidget::Options first;
        first.hintText = QStringLiteral("E-mail");
        first.inputType = TextInputType::emailAddress;
        first.nextFocus = last;
        // The prefixes tell which field submitted. This handler is set on purpose although it must
        // stay silent: a field with a nextFocus moves on instead of submitting.
        first.onSubmit = [&](const QString& t) { submitted.append(QStringLiteral("1:") + t); };
        auto* email = new CustomTextFormFieldWidget(first);
        layout->addWidget(email);
        layout->addWidget(last);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page) || true);
        QCOMPARE(email->editor()->autofillHint().value_or(QString()), QStringLiteral("email"));
        QCOMPARE(email->editor()->action(), TextInputAction::next);
        lineOf(email)->setFocus();
        QTest::keyClicks(lineOf(email), QStringLiteral("ana@ex.com"));
        QTest::keyClick(lineOf(email), Qt::Key_Return);
        QVERIFY(submitted.isEmpty());
        // Focus may arrive on a later turn of the event loop, so the case waits for it before
        // typing into the second field.
        QTRY_VERIFY(lineOf(last)->hasFocus());
        QTest::keyClicks(lineOf(last), QStringLiteral("s e"));
        QTest::keyClick(lineOf(last), Qt::Key_Return);
        // The text is submitted with its inner space, as typed, and by the second field alone.
        QCOMPARE(submitted, QStringList{"2:s e"});
    }

    // The eye shows and hides what was typed; a remembered password stays hidden until the user
    // has emptied the field.
    void passwordEye() {
        CustomTextFieldWidget::Options o;
        o.hintText = QStringLiteral("Senha");
        o.isPassword = true;
        CustomTextFieldWidget field(o);
        field.show();
        QLineEdit* line = lineOf(&field);
        QToolButton* eye = field.editor()->eyeButton();
        QVERIFY(eye);
        QCOMPARE(line->echoMode(), QLineEdit::Password);
        QTest::keyClicks(line, QStringLiteral("abc"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(line->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(line->echoMode(), QLineEdit::Password);

        CustomTextFieldWidget remembered(o);
        remembered.show();
        QLineEdit* kept = lineOf(&remembered);
        remembered.setRememberedPassword(QStringLiteral("segredo"));
        // With a remembered password the eye must have no effect, so the echo mode stays Password
        // after this click.
        QTest::mouseClick(remembered.editor()->eyeButton(), Qt::LeftButton);
        QCOMPARE(kept->echoMode(), QLineEdit::Password);
        QVERIFY(remembered.editor()->holdsRememberedPassword());
        kept->setFocus();
        kept->end(false);
        // Adding a character to the remembered password does not make it the user's own: the field
        // stays hidden, because part of the old text is still in it.
        QTest::keyClicks(kept, QStringLiteral("x"));
        QCOMPARE(kept->echoMode(), QLineEdit::Password);
        kept->selectAll();
        // Emptying the field is what ends the remembered state. What is typed from here on belongs
        // to the user, and the eye works again.
        QTest::keyClick(kept, Qt::Key_Backspace);
        QVERIFY(!remembered.editor()->holdsRememberedPassword());
        QTest::keyClicks(kept, QStringLiteral("novo"));
        QTest::mouseClick(remembered.editor()->eyeButton(), Qt::LeftButton);
        QCOMPARE(kept->echoMode(), QLineEdit::Normal);
        QCOMPARE(kept->text(), QStringLiteral("novo"));
    }

    // The button shows its child until an entry is picked; a pick reports the value and the
    // position, also for the entry already shown; a tap outside closes without reporting.
    void dropdownPicks() {
        QWidget window;
        window.resize(500, 400);
        auto* layout = new QVBoxLayout(&window);
        QList<QPair<int, int>> picks;
        QList<DropdownItem> items;
        // The values differ from the positions, so a callback that mixed the two up would be
        // caught: the third entry must report value 30 at index 2.
        for (int v : {10, 20, 30}) items.append(DropdownItem::text(v, QString::number(v)));
        auto* placeholder = new QLabel(QStringLiteral("Escolha"));
        auto* dropdown = new CustomDropdownWidget(
            items, placeholder,
            [&](int value, int index) {
                picks.append({value, index});
            },
            DropdownStyle{10, 10, 5});
        layout->addWidget(dropdown);
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(dropdown->shownEntry(), placeholder);

        QTest::mouseClick(dropdown, Qt::LeftButton);
        QVERIFY(dropdown->isOpen());
        // The icon turns with an animation, so its half turn is waited for and not read at once.
        QTRY_COMPARE(dropdown->iconTurn(), 0.5);
        // The list starts below the button after a gap of 5, the last number of the DropdownStyle
        // given above.
        QCOMPARE(dropdown->listSurface()->y(), dropdown->height() + 5 + dropdown->y());
        auto rows = dropdown->listSurface()->findChildren<QWidget*>(QStringLiteral("dropdownRow"));
        QCOMPARE(rows.size(), 3);
        QTest::mouseClick(rows[2], Qt::LeftButton);
        QCOMPARE(picks, (QList<QPair<int, int>>{{30, 2}}));
        QTRY_VERIFY(!dropdown->isOpen());
        QCOMPARE(dropdown->iconTurn(), 0.0);
        QCOMPARE(qobject_cast<QLabel*>(dropdown->shownEntry())->text(), QStringLiteral("30"));
        // A new child from the caller no longer changes what the button shows.
        dropdown->setChild(new QLabel(QStringLiteral("Outro")));
        QCOMPARE(qobject_cast<QLabel*>(dropdown->shownEntry())->text(), QStringLiteral("30"));

        dropdown->toggleDropdown();
        QTRY_COMPARE(dropdown->iconTurn(), 0.5);
        // Index 2 is the entry already shown. It must be reported a second time, so picks grows to
        // two equal pairs.
        dropdown->pick(2);
        QCOMPARE(picks.size(), 2);
        QCOMPARE(picks.last(), (QPair<int, int>{30, 2}));
        QTRY_VERIFY(!dropdown->isOpen());

        dropdown->toggleDropdown();
        QWidget* layer = window.findChild<QWidget*>(QStringLiteral("dropdownLayer"));
        QVERIFY(layer);
        // The point (480, 380) lies near the lower right corner of the 500 by 400 window, away
        // from the button and its short list, so the click counts as outside.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(480, 380));
        // A second close while it folds is the same close.
        dropdown->toggleDropdown(true);
        QTRY_VERIFY(!dropdown->isOpen());
        QCOMPARE(picks.size(), 2);
        // The layer catches clicks over the window while the list is open; if it stayed behind
        // after closing, it would go on taking them.
        QTRY_VERIFY(!window.findChild<QWidget*>(QStringLiteral("dropdownLayer")));
    }

    void timeBoxTextAndFormats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("24 hours") << "24"
                                  << "14:05"
                                  << "14:05";
        // The stored form has 24 hours and is converted for display: 14 - 12 = 2, padded to "02",
        // with PM behind it.
        QTest::newRow("12 hours") << "12"
                                  << "14:05"
                                  << "02:05 PM";
        QTest::newRow("no time") << "24"
                                 << ""
                                 << " - -  : - - min";
    }
    void timeBoxTextAndFormats() {
        QFETCH(QString, format);
        QFETCH(QString, time);
        QFETCH(QString, shown);
        config(format);
        // A row with an empty time passes std::nullopt, because a box without a time is a
        // different state from a box holding a text.
        CustomTimePickerWidget box(QStringLiteral("Abre às"),
                                   time.isEmpty() ? std::nullopt : std::optional<QString>(time), {},
                                   nullptr);
        QCOMPARE(box.shownText(), shown);
        QCOMPARE(box.timeLabel()->text(), shown);
        // The theme role makes the difference visible: the dashes of a box without a time are
        // styled as disabled text, and a real time as body text.
        QCOMPARE(box.timeLabel()->property("themeRole").toString(),
                 time.isEmpty() ? QStringLiteral("disabledText") : QStringLiteral("bodyText"));
    }

    // The dialog starts at the present time whatever the box shows; the time chosen comes back as
    // "HH:mm" whatever the display; a cancel changes nothing.
    void timeBoxAsksThePicker() {
        config(QStringLiteral("12"));
        auto picker = std::make_shared<FakeTimePicker>();
        Get::put<TimePicker>(picker);
        // The clock is fixed at 16:42:30, well away from the 08:00 in the box. The picker must be
        // asked with 16:42, which shows both that the present time is used and that the seconds
        // are cut off.
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(16, 42, 30)));
        QStringList changed;
        CustomTimePickerWidget box(
            QStringLiteral("Abre às"), QStringLiteral("08:00"),
            [&](const QString& t) { changed.append(t); }, picker.get());
        box.resize(300, 65);
        box.show();
        // No value stands for a cancelled dialog. The callback must then stay silent and the box
        // must keep 08:00.
        picker->nextTime = std::nullopt;
        awaitTask(box.pickTime());
        QVERIFY(changed.isEmpty());
        QCOMPARE(*box.time(), QStringLiteral("08:00"));
        picker->nextTime = QTime(7, 30);
        QTest::mouseClick(&box, Qt::LeftButton);
        // The click starts the picker without waiting for it, so the result is polled for. The
        // callback gets "07:30" although the box displays "07:30 AM".
        QTRY_COMPARE(changed, QStringList{"07:30"});
        // The cancelled request counts too: pickTime() asked once and the click asked once more.
        QCOMPARE(picker->asked.size(), 2);
        QCOMPARE(picker->asked[0].initial, QTime(16, 42));
        QVERIFY(!picker->asked[0].use24HourFormat);
        QCOMPARE(box.shownText(), QStringLiteral("07:30 AM"));
    }

    void switchRows() {
        // One counter serves both widgets of this case, so the expected values run on from the
        // first to the second and end at 3.
        int taps = 0;
        SwitchButtonWidget withSwitch(
            QStringLiteral("\ue7f4"), QStringLiteral("Notificações"), [&] { ++taps; }, true);
        withSwitch.show();
        QVERIFY(withSwitch.hasSwitch());
        QTest::mouseClick(&withSwitch, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QVERIFY(!withSwitch.switchValue());
        // A click on the switch itself must count once, like one on the row. If the switch and the
        // row both handled it, taps would jump to 3 and the value would flip twice, back to off.
        QTest::mouseClick(withSwitch.switchWidget(), Qt::LeftButton);
        QCOMPARE(taps, 2);
        QVERIFY(withSwitch.switchValue());
        // Light theme: white dot when on, black when off.
        QCOMPARE(withSwitch.dotColor(), QColor(Qt::white));

        SwitchButtonWidget plain(QStringLiteral("\ue7f4"), QStringLiteral("Idioma"),
                                 [&] { ++taps; });
        plain.show();
        QVERIFY(!plain.hasSwitch());
        QCOMPARE(plain.layout()->contentsMargins().top(), 15);
        QTest::mouseClick(&plain, Qt::LeftButton);
        QCOMPARE(taps, 3);
        QCOMPARE(withSwitch.layout()->contentsMargins().top(), 5);
    }

    void countryPickerSelection_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("code");
        QTest::newRow("+55") << "+55"
                             << "+55"
                             << "BR";
        // The selection is matched without regard to case against the country code here, and in
        // the next row against the country's name.
        QTest::newRow("br") << "br"
                            << "+55"
                            << "BR";
        QTest::newRow("BRASIL") << "BRASIL"
                                << "+55"
                                << "BR";
        // Several countries share +1, and Canada is expected because it is the first of them, as
        // the order of the rows in the dialog case below shows. The rows for +44 and +7 check the
        // same choice for other shared codes.
        QTest::newRow("+1") << "+1"
                            << "+1"
                            << "CA";
        QTest::newRow("+44") << "+44"
                             << "+44"
                             << "GG";
        QTest::newRow("+7") << "+7"
                            << "+7"
                            << "KZ";
        // A selection that matches nothing falls back to Afghanistan with +93, so the picker still
        // has a country to show.
        QTest::newRow("unknown") << "+999"
                                 << "+93"
                                 << "AF";
    }
    void countryPickerSelection() {
        QFETCH(QString, initial);
        QFETCH(QString, dial);
        QFETCH(QString, code);
        CodePickerWidget::Options options;
        options.initialSelection = initial;
        CodePickerWidget picker(options);
        QCOMPARE(picker.selected().code, code);
        QCOMPARE(picker.codeLabel()->text(), dial);
    }

    // The dialog lists the favourites first; the country chosen is reported, and a caller that
    // passes "+1" back after "United States" shows Canada.
    void countryDialogChoosesAndReports() {
        QList<CountryCode> reported;
        CodePickerWidget::Options options;
        options.initialSelection = QStringLiteral("+1");
        options.favorite = {QStringLiteral("+1")};
        options.onChanged = [&](const CountryCode& c) { reported.append(c); };
        // The picker is a child of the host's current page and is deleted with it, so the case
        // does not delete it.
        auto* picker = new CodePickerWidget(options, _host->currentPage());
        picker->show();
        QTest::mouseClick(picker, Qt::LeftButton);
        QWidget* dialog = nullptr;
        // The assignment inside the macro is deliberate: the search is repeated until the dialog
        // appears, and the pointer found last is kept for the steps below. The second pair of
        // brackets marks it as intended.
        QTRY_VERIFY((dialog = _host->findChild<QWidget*>(QStringLiteral("countryCodeDialog"))));
        auto rows = dialog->findChildren<QToolButton*>(QStringLiteral("countryRow"));
        QVERIFY(rows.size() > 246);
        QCOMPARE(rows[0]->text(), QStringLiteral("+1 Canada"));
        QCOMPARE(rows[1]->text(), QStringLiteral("+1 República Dominicana"));
        QCOMPARE(rows[2]->text(), QStringLiteral("+1 United States"));
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("countrySearch"));
        // No country matches this text, so the note appears, yet the three favourites for +1
        // remain, because the search does not filter them.
        QTest::keyClicks(search, QStringLiteral("zzqq"));
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("noCountryFound")));
        QTRY_COMPARE(dialog->findChildren<QToolButton*>(QStringLiteral("countryRow")).size(), 3);
        // The rows are looked up again, since the search has changed which of them exist and the
        // earlier list may hold pointers to deleted buttons. Index 2 is United States, as in the
        // order checked above.
        QTest::mouseClick(dialog->findChildren<QToolButton*>(QStringLiteral("countryRow"))[2],
                          Qt::LeftButton);
        QTRY_COMPARE(reported.size(), 1);
        QCOMPARE(reported[0].name, QStringLiteral("United States"));
        QCOMPARE(picker->selected().code, QStringLiteral("US"));
        // Passing the same initial selection again changes nothing, so the user's choice of United
        // States stands. After a change to +55, the +1 is new again and is resolved afresh to
        // Canada.
        picker->setInitialSelection(QStringLiteral("+1"));
        QCOMPARE(picker->selected().code, QStringLiteral("US"));
        picker->setInitialSelection(QStringLiteral("+55"));
        picker->setInitialSelection(QStringLiteral("+1"));
        QCOMPARE(picker->selected().code, QStringLiteral("CA"));
        // The single favourite "+1" stands for the three countries that share the code.
        QCOMPARE(picker->favoriteIndices().size(), 3);
    }
};

}  // namespace SharedControlsTest

QTEST_MAIN(SharedControlsTest::TestSharedControls)
#include "tst_shared_controls.moc"
