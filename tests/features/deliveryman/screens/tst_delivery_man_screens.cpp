/*
 * Qt Test program that drives the courier list, the add and edit form and the details page through
 * real navigation and mouse clicks, with a scripted backend double answering the HTTP requests. A
 * test calls wire() first, may then replace some of the scripted answers, and only then opens a
 * route, because the screens ask for their data once they are shown. Checks read both ends: what
 * the widgets show, and what the double recorded of paths, queries, form fields and file parts.
 * Answers marked held stay back until released, which lets a test look at loaders and spinners in
 * between. Screens, controllers and double are torn down after every test, so no state passes from
 * one to the next through the fixture members.
 */
#include <QtTest>

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/deliveryman_registration.h"
#include "features/deliveryman/screens/add_delivery_man_screen.h"
#include "features/deliveryman/screens/delivery_man_details_screen.h"
#include "features/deliveryman/screens/delivery_man_routes.h"
#include "features/deliveryman/screens/delivery_man_screen.h"
#include "features/deliveryman/widgets/amount_card_widget.h"
#include "features/deliveryman/widgets/identity_image_strip_widget.h"
#include "features/restaurant/widgets/review_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/server_config.h"
#include "support/event_loop.h"
#include "support/fake_image_picker.h"
#include "support/hosted_navigator.h"
#include "support/painted_cards.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace DeliveryManScreensTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/delivery-man/list");
const QString previewPath = QStringLiteral("/api/v1/vendor/delivery-man/preview");
const QString statusPath = QStringLiteral("/api/v1/vendor/delivery-man/status");
const QString deletePath = QStringLiteral("/api/v1/vendor/delivery-man/delete");
const QString storePath = QStringLiteral("/api/v1/vendor/delivery-man/store");
// The id is part of this path, so it only fits the courier with id 5, the one the edit test opens.
const QString updatePath = QStringLiteral("/api/v1/vendor/delivery-man/update/5");

// Builds a PNG in memory, so the tests need no image files of their own. The second ellipse is
// centred on the bottom edge (y 120 of a height of 120), so only its upper half shows, as
// shoulders under the round head. The painter is ended before the image is encoded, so the drawing
// is complete by then.
QByteArray courierPicture(const QColor& colour) {
    QImage picture(120, 120, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter p(&picture);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(60, 48), 22, 22);
    p.drawEllipse(QPoint(60, 120), 42, 34);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Only the id, the names, status and active vary; the other values are fixed and checked literally
// elsewhere: 4.26 must show as 4.3, 128 is the first amount card, and +5511987654321 must split
// into +55 and the rest. Change one here and those checks change with it.
Json courierJson(qint64 id, const char* first, const char* last, bool status, int active) {
    return Json{{"id", id},
                {"f_name", first},
                {"l_name", last},
                {"phone", "+5511987654321"},
                {"email", "entregador@exemplo.com.br"},
                {"identity_number", "4455667"},
                {"identity_type", "nid"},
                {"identity_image", Json::array({"frente.png", "verso.png"})},
                {"image", "foto.png"},
                {"status", status},
                {"active", active},
                {"earning", 0},
                {"type", "restaurant_wise"},
                {"orders_count", 128},
                {"avg_rating", 4.26},
                {"rating_count", 31},
                {"cash_in_hands", 152.5}};
}

// The three records differ in status and active: Rui has both on, Paula is not active, Marcos is
// suspended but active. Tests address them by position, so the order matters: index 1 is Paula
// with id 6, index 2 is Marcos.
Json couriers() {
    return Json::array({courierJson(5, "Rui", "Alves", true, 1),
                        courierJson(6, "Paula", "Nunes", true, 0),
                        courierJson(7, "Marcos", "Lima", false, 1)});
}

// Comments and ratings repeat with a period of three: i = 0, 1, 2 gives ratings 3, 4, 5, and i = 3
// starts again at 3. A count of 0 gives an empty array, not null.
Json reviews(int count) {
    Json out = Json::array();
    const char* comments[] = {"Chegou rápido e muito educado.", "Pedido bem embalado.",
                              "Demorou um pouco, mas tudo certo."};
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", i + 1},
                       {"comment", comments[i % 3]},
                       {"rating", 3 + i % 3},
                       {"customer", {{"id", 40 + i}, {"f_name", "Cliente"}, {"l_name", "Feliz"}}}});
    return out;
}

}  // namespace

// The courier list, form and details on their routes over the wiring against the double.
class TestDeliveryManScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after _wiring, so even without cleanup() the host and its screens would be
    // destroyed before the wiring, as members go in reverse order.
    std::unique_ptr<HostedNavigator> _hosted;
    // Does not own the controller: it keeps the address of the object that Get::putNew returned,
    // and every wire() sets it anew.
    SplashController* _splash = nullptr;

    // Dereferences _wiring, so it may only be called after wire() and before cleanup().
    BackendDouble& backend() { return _wiring->backend(); }
    DeliveryManController& controller() { return Get::find<DeliveryManController>(); }

    // Builds the whole environment for one test. The order counts: the fixture comes first because
    // the rest reads backend(), the configuration and the default answers are in place before the
    // feature is registered, and the routes are registered before a test can open one. The size is
    // that of the host window; only the column test passes another.
    void wire(QSize size = QSize(560, 900)) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-entregadores"), QStringLiteral("vendor"));
        ProgramAssets::installTexts();
        Get::putNew<NetworkImageLoader>();
        _splash = &Get::putNew<SplashController>(nullptr);
        // Makes a lookup of the ServerConfig interface lead to the splash controller, so the
        // configuration set below is what its users read.
        Get::alias<ServerConfig, SplashController>();
        ConfigModel config;
        // The new courier form takes its dial code from this country: BR is why the test expects
        // +55.
        config.country = QStringLiteral("BR");
        BaseUrls urls;
        // Picture addresses are built from these bases, so they must point at the double: the file
        // foto.png becomes /storage/delivery-man/foto.png there, and no picture request leaves the
        // machine.
        urls.deliveryManImageUrl = backend().baseUrl() + QStringLiteral("/storage/delivery-man");
        urls.customerImageUrl = backend().baseUrl() + QStringLiteral("/storage/profile");
        config.baseUrls = urls;
        _splash->setConfigModel(config);
        const QByteArray teal = courierPicture(QColor(0x26, 0xA6, 0x9A));
        // One handler answers for all picture names under /storage/. It captures the bytes by
        // value because it runs long after wire() has returned.
        backend().onPrefix("GET", QStringLiteral("/storage/"), [teal](const RecordedRequest&) {
            return ScriptedResponse::text(200, teal, "image/png");
        });
        // Default answers, given at once. A test that needs a held or a different answer calls
        // respond() again for the same path after wire() and before it opens the screen.
        backend().respond("GET", listPath, ScriptedResponse::json(200, couriers()));
        backend().respond("GET", previewPath,
                          ScriptedResponse::json(200, {{"reviews", reviews(3)}}));
        // The shared dialogs watch the courier commands through the program's registry.
        if (!Get::tryFind<BusySourceRegistry>()) Get::putNew<BusySourceRegistry>();
        registerDeliveryMan();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(size);
        QVERIFY(_hosted->exposed());
        registerDeliveryManRoutes();
    }
    // Runs the queued events after navigating, so a caller can read the top view on its next line.
    // Answers from the double may still be on their way, hence the QTRY checks in the tests.
    void open(const QString& route) {
        Navigation::toNamed(route);
        EventLoop::runQueued();
    }
    // Sends a real mouse click to the middle of the button rather than calling its slot, so a
    // disabled button does not react. A null pointer fails the check, which also covers a failed
    // qobject_cast or findChild in the caller's argument.
    void click(QAbstractButton* button) {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EventLoop::runQueued();
    }
    // Gives the newest message, or an empty string when none was shown yet, since last() must not
    // be called on an empty list. Earlier messages stay in the list, so a check after a second
    // action still reads the right one.
    QString lastSnackbar() const {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }
    // Turns a JSON record into a model and that into a route, so a test can open a page for a
    // courier without going through the list. Only the word "details" selects the details page;
    // any other word gives the edit form.
    QString courierRoute(const char* which, const Json& record) {
        const DeliveryManModel man = DeliveryManModel::fromJson(record);
        return QLatin1String(which) == QLatin1String("details")
                   ? RouteHelper::getDeliveryManDetailsRoute(man)
                   : RouteHelper::getAddDeliveryManRoute(man);
    }
    // Sets the text as a whole instead of sending keys, so a second call for a field replaces the
    // first: the password 12345 followed by 123456 ends as 123456.
    void type(AddDeliveryManScreen* form, const char* name, const QString& text) {
        CustomTextFieldWidget* field = form->field(QLatin1String(name));
        QVERIFY(field);
        field->setText(text);
    }
    // Searches by object name in the view on top only, so it finds nothing once the dialog is
    // closed. It returns a plain QWidget because it also serves to find the spinner; for a click
    // the caller casts it to a button.
    QWidget* dialogButton(const char* name) const {
        QWidget* top = _hosted->topView();
        return top ? top->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test, unlike wire(), which each test calls for
    // itself.
    void initTestCase() {
        ProgramAssets::load();
        TestTheme::apply(false);
    }
    // Qt Test runs this after every test and every data row, also after a failed check, so _wiring
    // may still be null. Pending work is settled first, then the screens go, and last the wiring
    // they talk to.
    void cleanup() {
        if (_wiring) _wiring->settle();
        _hosted.reset();
        _wiring.reset();
    }

    // The first visit waits for the list; a switch of the view asks again while the cards stay.
    void theListLoadsAtEveryBuildAndSwitch() {
        wire();
        // Replaces the immediate answer from wire(), so the loader can be seen before any card
        // exists.
        backend().respond("GET", listPath, ScriptedResponse::json(200, couriers()).held());
        open(RouteHelper::deliveryMan);
        auto* screen = _hosted->top<DeliveryManScreen>();
        QVERIFY(screen);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("deliveryManListLoader")));
        // Waits until the request has reached the double and its answer is held; releasing is only
        // meaningful from then on.
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        QTRY_VERIFY(screen->cards());
        const QList<PaintedCard> cards = paintedCards(*screen);
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0).shows().title, QStringLiteral("Rui Alves"));
        // The border follows active in these two records: Rui with 1 gets successText, Paula with
        // 0 gets error, though both have status true.
        QCOMPARE(cards.at(0).shows().pictureBorderRole, QStringLiteral("successText"));
        QCOMPARE(cards.at(1).shows().pictureBorderRole, QStringLiteral("error"));
        QCOMPARE(cards.at(0).menuValues(), (QStringList{"edit", "delete"}));
        QVERIFY(cards.at(0).shows().picture->endsWith(
            QStringLiteral("/storage/delivery-man/foto.png")));
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("delivery_man_list")));

        // Held again, so that the checks after the switch run while the second request is open:
        // the grid must already show the three old cards.
        backend().respond("GET", listPath, ScriptedResponse::json(200, couriers()).held());
        click(screen->findChild<ListGridToggle*>()->gridButton());
        QVERIFY(screen->isGrid());
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(screen->cards() && screen->cards()->isGrid());
        QCOMPARE(paintedCards(*screen).size(), 3);
        backend().releaseHeld();
        // One request for the first visit and one for the switch to the grid.
        QTRY_COMPARE(backend().requestCount(listPath), 2);
        QVERIFY(_wiring->settle());
        QCOMPARE(paintedCards(*screen).at(1).shows().pictureBorderRole, QStringLiteral("error"));
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("delivery_man_grid")));

        // A later visit shows the list held at once.
        Navigation::back();
        EventLoop::runQueued();
        open(RouteHelper::deliveryMan);
        // A plain QVERIFY on purpose of the check: the cards must be there after the queued
        // events, without waiting for an answer.
        QVERIFY(_hosted->top<DeliveryManScreen>()->cards());
    }

    // Walks from the list to the details, to the edit form and through a delete. After each way
    // back the top view is compared with the first screen pointer, which shows that the list
    // stayed alive underneath and was not built anew.
    void aTapOpensTheDetailsAndTheMenuEditsOrDeletes() {
        wire();
        open(RouteHelper::deliveryMan);
        auto* screen = _hosted->top<DeliveryManScreen>();
        QTRY_VERIFY(screen->cards());
        QVERIFY(paintedCards(*screen).at(2).click());
        QTRY_VERIFY(_hosted->top<DeliveryManDetailsScreen>());
        QCOMPARE(_hosted->top<DeliveryManDetailsScreen>()->deliveryMan().fName,
                 QStringLiteral("Marcos"));
        Navigation::back();
        QTRY_COMPARE(_hosted->top<DeliveryManScreen>(), screen);
        QVERIFY(paintedCards(*screen).at(0).choose(QStringLiteral("edit")));
        QTRY_VERIFY(_hosted->top<AddDeliveryManScreen>());
        QVERIFY(_hosted->top<AddDeliveryManScreen>()->isUpdate());
        Navigation::back();
        QTRY_COMPARE(_hosted->top<DeliveryManScreen>(), screen);

        // The refusal is held so the dialog's spinner can be seen while the request runs; the
        // second try below gets a 200.
        backend().respond("POST", deletePath,
                          ScriptedResponse::json(403, {{"errors", Json::array()}}).held());
        QVERIFY(paintedCards(*screen).at(1).choose(QStringLiteral("delete")));
        QTRY_VERIFY(dialogButton("dialogRightButton"));
        // The question is found by its translated text among all labels of the dialog; the pointer
        // stays null, and the check fails, if none matches.
        QLabel* question = nullptr;
        for (QLabel* label : _hosted->topView()->findChildren<QLabel*>())
            if (label->text() ==
                Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_delivery_man")))
                question = label;
        QVERIFY(question);
        click(qobject_cast<QAbstractButton*>(dialogButton("dialogRightButton")));
        QVERIFY(backend().waitForHeld(1));
        QTRY_VERIFY(dialogButton("dialogSpinner") && dialogButton("dialogSpinner")->isVisible());
        backend().releaseHeld();
        // Waits until the refusal has been processed. Without this the next check could pass
        // simply because the answer had not arrived yet.
        QTRY_VERIFY(!controller().isLoading());
        // Refused: the dialog stays for another try.
        QVERIFY(dialogButton("dialogRightButton"));
        backend().respond("POST", deletePath, ScriptedResponse::json(200, {{"message", "ok"}}));
        click(qobject_cast<QAbstractButton*>(dialogButton("dialogRightButton")));
        QTRY_COMPARE(_hosted->top<DeliveryManScreen>(), screen);
        // The delete travels as a POST with a _method field. Id 6 is Paula, the card at index 1,
        // and comparing the whole object rules out extra fields.
        QCOMPARE(backend().requestsTo(deletePath).last().json(),
                 (Json{{"_method", "delete"}, {"delivery_man_id", 6}}));
        QCOMPARE(lastSnackbar(),
                 Messages::text(QStringLiteral("delivery_man_deleted_successfully")));
        // The list is asked for once on opening and once more after the delete.
        QTRY_COMPARE(backend().requestCount(listPath), 2);
    }
    // A new courier: the country's dial code, passport chosen, the photo asked for, three
    // identity pictures with the second removed, and the save sent once with its files.
    void aNewCourierIsSavedWithItsPictures() {
        wire();
        open(RouteHelper::getAddDeliveryManRoute());
        auto* form = _hosted->top<AddDeliveryManScreen>();
        QVERIFY(form);
        QVERIFY(!form->isUpdate());
        QCOMPARE(form->dialCode(), QStringLiteral("+55"));
        // Index 0 is passport: the type is not touched in this test, and passport is what the sent
        // form must contain.
        QCOMPARE(controller().identityTypeIndex(), 0);
        // The spaces are deliberate input: the sent f_name is expected to be "Rui" without them.
        type(form, "deliveryManFirstName", QStringLiteral(" Rui "));
        type(form, "deliveryManLastName", QStringLiteral("Alves"));
        type(form, "deliveryManEmail", QStringLiteral("rui@exemplo.com.br"));
        type(form, "deliveryManPhone", QStringLiteral("11987654321"));
        type(form, "deliveryManPassword", QStringLiteral("segredo"));
        type(form, "deliveryManIdentityNumber", QStringLiteral("4455667"));
        // All text fields are filled by now, so the missing photo is what stops this save. It must
        // end in an error message and no request.
        click(form->saveButton());
        QTRY_COMPARE(lastSnackbar(), Messages::text(QStringLiteral("upload_delivery_man_image")));
        QVERIFY(_wiring->snackbars().custom.last().isError);
        QCOMPARE(backend().requestCount(storePath), 0);

        // The folder deletes its files when it goes out of scope at the end of the test, so they
        // exist for as long as the form reads and uploads them.
        QTemporaryDir folder;
        const auto picture = [&folder](const QString& name, const QColor& colour) {
            const QString path = folder.filePath(name);
            QImage::fromData(courierPicture(colour)).save(path, "PNG");
            return path;
        };
        FakeImagePicker& picker = _wiring->imagePicker();
        // The fake picker hands out nextFile in place of a file dialog, so it must be set before
        // the click that asks for a picture.
        picker.nextFile = picture(QStringLiteral("rosto.png"), QColor(0x5C, 0x6B, 0xC0));
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("deliveryManPhotoVeil")),
                          Qt::LeftButton);
        QTRY_VERIFY(controller().pickedImage());
        QStringList files;
        for (const char* name : {"doc1.png", "doc2.png", "doc3.png"}) {
            picker.nextFile = picture(QLatin1String(name), QColor(0xEF, 0x6C, 0x00));
            files.append(*picker.nextFile);
            // Looked up afresh in each round, so the loop does not rely on the widget surviving a
            // change of the strip.
            QWidget* add = form->findChild<QWidget*>(QStringLiteral("addIdentityImage"));
            QVERIFY(add);
            QTest::mouseClick(add, Qt::LeftButton);
            // Waits for each picture to appear before the next is picked, which keeps the order
            // doc1, doc2, doc3 certain.
            QTRY_COMPARE(form->pickedIdentityStrip()->images().size(), files.size());
        }
        const QList<QToolButton*> removes = form->pickedIdentityStrip()->findChildren<QToolButton*>(
            QStringLiteral("removeIdentityImage"));
        QCOMPARE(removes.size(), 3);
        click(removes.at(1));
        // Removing index 1 of three must leave the first and third in their order; the same two
        // names are checked again in the upload.
        QTRY_COMPARE(form->pickedIdentityStrip()->images(),
                     (QStringList{files.at(0), files.at(2)}));
        QVERIFY(
            Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("add_delivery_man_new")));

        // Holding the answer keeps the save under way, so the spinner shows and the second save()
        // falls within the first.
        backend().respond("POST", storePath,
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        click(form->saveButton());
        QVERIFY(backend().waitForHeld(1));
        QTRY_VERIFY(
            form->findChild<QWidget*>(QStringLiteral("deliveryManSaveSpinner"))->isVisible());
        // A second press while it is under way sends nothing more.
        form->save();
        backend().releaseHeld();
        // The form closes itself after a successful save, so the top view is no longer of this
        // type.
        QTRY_VERIFY(!_hosted->top<AddDeliveryManScreen>());
        QCOMPARE(lastSnackbar(), Messages::text(QStringLiteral("delivery_man_added_successfully")));
        const auto sent = backend().requestsTo(storePath);
        // Exactly one request: neither the attempt without a photo nor the second save() reached
        // the double.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().formField(QStringLiteral("f_name")), QStringLiteral("Rui"));
        // The dial code +55 and the typed 11987654321 are joined into one number.
        QCOMPARE(sent.first().formField(QStringLiteral("phone")), QStringLiteral("+5511987654321"));
        QCOMPARE(sent.first().formField(QStringLiteral("identity_type")),
                 QStringLiteral("passport"));
        QCOMPARE(sent.first().partsNamed(QStringLiteral("image")).size(), 1);
        const auto documents = sent.first().partsNamed(QStringLiteral("identity_image[]"));
        QCOMPARE(documents.size(), 2);
        QCOMPARE(documents.at(0).fileName, QStringLiteral("doc1.png"));
        QCOMPARE(documents.at(1).fileName, QStringLiteral("doc3.png"));
        // This test never opened the list, so a request for it is taken as the refresh after the
        // save. At least one is enough; the exact number is left open.
        QTRY_VERIFY(backend().requestCount(listPath) >= 1);
    }

    // An edit: the stored phone split at +55, an unknown identity type shown as passport, the
    // stored pictures shown apart, and the password asked on this save too.
    void anEditAsksThePasswordAndSendsThePhoneWhole() {
        wire();
        Json record = courierJson(5, "Rui", "Alves", true, 1);
        record["identity_type"] = "rg";
        // Puts the controller on another type first, so the index 0 expected below has to come
        // from opening the form with the unknown type "rg" and is not just a starting value.
        controller().setIdentityTypeIndex(QStringLiteral("nid"), false);
        open(courierRoute("edit", record));
        auto* form = _hosted->top<AddDeliveryManScreen>();
        QVERIFY(form && form->isUpdate());
        QCOMPARE(controller().identityTypeIndex(), 0);
        // The stored number is split some time after the form opens, so the dial code and the
        // field may only be read once this is true.
        QTRY_VERIFY(form->phoneReady());
        QCOMPARE(form->dialCode(), QStringLiteral("+55"));
        QCOMPARE(form->field(QStringLiteral("deliveryManPhone"))->text(),
                 QStringLiteral("11987654321"));
        QCOMPARE(form->field(QStringLiteral("deliveryManFirstName"))->text(),
                 QStringLiteral("Rui"));
        auto* stored =
            form->findChild<IdentityImageStripWidget*>(QStringLiteral("storedIdentityImages"));
        QVERIFY(stored);
        QCOMPARE(stored->images().size(), 2);
        QVERIFY(
            stored->images().first().endsWith(QStringLiteral("/storage/delivery-man/frente.png")));
        QVERIFY(_wiring->settle());
        QVERIFY(
            Screenshot::saveLightAndDark(_hosted->host(), QStringLiteral("add_delivery_man_edit")));
        click(form->saveButton());
        QTRY_COMPARE(lastSnackbar(),
                     Messages::text(QStringLiteral("enter_password_for_delivery_man")));
        // Five characters are refused and six are accepted further down, which pins the shortest
        // password at six. The first attempt, with none, gets a message of its own.
        type(form, "deliveryManPassword", QStringLiteral("12345"));
        click(form->saveButton());
        QTRY_COMPARE(lastSnackbar(), Messages::text(QStringLiteral("password_should_be")));
        QCOMPARE(backend().requestCount(updatePath), 0);
        // The identity type chosen in the list is what is sent.
        form->identityTypePicker()->pick(1);
        QCOMPARE(controller().identityTypeIndex(), 1);
        backend().respond("POST", updatePath, ScriptedResponse::json(200, {{"message", "ok"}}));
        type(form, "deliveryManPassword", QStringLiteral("123456"));
        click(form->saveButton());
        QTRY_VERIFY(!_hosted->top<AddDeliveryManScreen>());
        const RecordedRequest sent = backend().requestsTo(updatePath).last();
        QCOMPARE(sent.formField(QStringLiteral("phone")), QStringLiteral("+5511987654321"));
        QCOMPARE(sent.formField(QStringLiteral("password")), QStringLiteral("123456"));
        QCOMPARE(sent.formField(QStringLiteral("identity_type")),
                 QStringLiteral("driving_license"));
        // No new photo was picked, so the upload must carry no image part.
        QVERIFY(sent.partsNamed(QStringLiteral("image")).isEmpty());
        QCOMPARE(lastSnackbar(),
                 Messages::text(QStringLiteral("delivery_man_updated_successfully")));
    }

    // On one page: status 0, then 1, both messages, and the button turning each time.
    void theDetailsSuspendAndLetWorkAgain() {
        wire();
        // The status change is a GET with its values in the query, which is why the checks below
        // compare query strings.
        backend().respond("GET", statusPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        open(courierRoute("details", courierJson(5, "Rui", "Alves", true, 1)));
        auto* page = _hosted->top<DeliveryManDetailsScreen>();
        QVERIFY(page);
        QCOMPARE(page->suspensionButton()->label(),
                 Messages::text(QStringLiteral("suspend_this_delivery_man")));
        QTRY_COMPARE(page->findChild<ReviewListWidget*>()->rows().rowCount(), 3);
        QCOMPARE(backend().requestsTo(previewPath).last().query,
                 QStringLiteral("delivery_man_id=5"));
        // One row per press: the question asked, the query sent, the message shown and the label
        // the button has afterwards. The second row starts from the state the first leaves, so the
        // rows cannot change places.
        const struct {
            const char* question;
            const char* status;
            const char* message;
            const char* label;
        } steps[] = {
            {"are_you_sure_want_to_suspend_this_delivery_man", "delivery_man_id=5&status=0",
             "delivery_man_suspended_successfully", "un_suspend_this_delivery_man"},
            {"are_you_sure_want_to_un_suspend_this_delivery_man", "delivery_man_id=5&status=1",
             "delivery_man_unsuspended_successfully", "suspend_this_delivery_man"}};
        for (const auto& step : steps) {
            click(page->suspensionButton());
            QTRY_VERIFY(dialogButton("dialogRightButton"));
            bool asked = false;
            for (QLabel* label : _hosted->topView()->findChildren<QLabel*>())
                asked = asked || label->text() == Messages::text(QLatin1String(step.question));
            QVERIFY(asked);
            click(qobject_cast<QAbstractButton*>(dialogButton("dialogRightButton")));
            // The dialog has closed and the very same page is on top, not a new one.
            QTRY_COMPARE(_hosted->top<DeliveryManDetailsScreen>(), page);
            // Waits for the label because it turns only after the answer; the recorded query and
            // the message are read after that.
            QTRY_COMPARE(page->suspensionButton()->label(),
                         Messages::text(QLatin1String(step.label)));
            QCOMPARE(backend().requestsTo(statusPath).last().query, QLatin1String(step.status));
            QCOMPARE(lastSnackbar(), Messages::text(QLatin1String(step.message)));
        }
        QCOMPARE(backend().requestCount(statusPath), 2);
    }

    // Qt Test pairs this with the test of the same name. The rows sit on both sides of the limit:
    // 900 is still one column, 901 is two.
    void theDetailsStandInTwoColumnsAbove900_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("900") << 900 << false;
        QTest::newRow("901") << 901 << true;
    }
    void theDetailsStandInTwoColumnsAbove900() {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        wire(QSize(width, 760));
        open(courierRoute("details", courierJson(7, "Marcos", "Lima", false, 0)));
        auto* page = _hosted->top<DeliveryManDetailsScreen>();
        QVERIFY(page);
        // The host may need a moment to lay the page out, and the column choice depends on the
        // width, so the width is awaited first.
        QTRY_COMPARE(page->width(), width);
        QCOMPARE(page->isTwoColumns(), twoColumns);
        // A suspended courier opens with the green button that lets him work again.
        QCOMPARE(page->suspensionButton()->label(),
                 Messages::text(QStringLiteral("un_suspend_this_delivery_man")));
        // 4.26 is rounded to one decimal place.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("deliveryManRating"))->text(),
                 QStringLiteral("4.3"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("deliveryManState"))->text(),
                 Messages::text(QStringLiteral("offline")));
        const auto cards = page->findChildren<AmountCardWidget*>();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0)->value(), QStringLiteral("128"));
        QTRY_COMPARE(page->findChild<ReviewListWidget*>()->rows().rowCount(), 3);
        QVERIFY(_wiring->settle());
        // The width goes into the name, giving delivery_man_details_900 and
        // delivery_man_details_901, so the second row does not overwrite the pictures of the
        // first.
        QVERIFY(Screenshot::saveLightAndDark(_hosted->host(),
                                             QStringLiteral("delivery_man_details_%1").arg(width)));
    }

    void theDetailsSayWhenThereAreNoReviews() {
        wire();
        backend().respond("GET", previewPath,
                          ScriptedResponse::json(200, {{"reviews", Json::array()}}));
        Json record = courierJson(6, "Paula", "Nunes", true, 0);
        // A whole number in the JSON, unlike the 4.26 of the other records: it must still show one
        // decimal place, as 4.0.
        record["avg_rating"] = 4;
        open(courierRoute("details", record));
        auto* page = _hosted->top<DeliveryManDetailsScreen>();
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("deliveryManNoReviews"))->isVisible());
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("deliveryManRating"))->text(),
                 QStringLiteral("4.0"));
    }
};

}  // namespace DeliveryManScreensTest

// Generates main() with the application object the widgets need and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(DeliveryManScreensTest::TestDeliveryManScreens)
#include "tst_delivery_man_screens.moc"
