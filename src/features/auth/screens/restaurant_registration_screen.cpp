/*
 * Runs the two-step restaurant sign-up on a single page. The step is not stored in the screen: it
 * follows from the auth controller's status number, where values under 0.6 mean the store and
 * others the owner. Changes in the auth, location and cuisine objects lead to refresh(), which
 * redraws the page from their state. The action button checks the visible step, then either raises
 * the status or gathers both steps' fields into one registration request.
 */
#include "features/auth/screens/restaurant_registration_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/models/language.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/models/registration_checks.h"
#include "features/auth/domain/models/restaurant_body_model.h"
#include "features/auth/widgets/delivery_time_dialog.h"
#include "features/location/controllers/location_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/responsive_helper.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/cuisine_selection.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "util/country_code_list.h"
#include "util/messages.h"

namespace {

// Keys are read as Latin-1, so keep them plain ASCII.
QString registrationText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

constexpr int maximumContentWidth = 1170;

}  // namespace

RestaurantRegistrationScreen::RestaurantRegistrationScreen(RestaurantRegistrationDeps deps,
                                                           QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("restaurantRegistrationScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // The configuration may be absent; the screen then has no languages and passes no country to
    // the dial code lookup.
    const ConfigModel* config = ServerConfig::current();
    _languages = config && config->language ? *config->language : QList<Language>();
    const QList<CountryCode>& countries = CountryCodeList::rows();
    const std::optional<QString> country = config ? config->country : std::nullopt;
    // value() yields a default row for an index outside the list, so an empty country list does
    // not fail here.
    _countryDialCode = countries.value(CountryCodeList::selectedIndex(countries, country)).dialCode;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* appBar = new CustomAppBarWidget(
        registrationText("restaurant_application"), true, [this] { openLeaveDialog(); }, nullptr,
        this);
    page->addWidget(appBar);
    _stepHint = new QLabel(this);
    _stepHint->setObjectName(QStringLiteral("registrationStepHint"));
    _stepHint->setProperty("themeRole", QStringLiteral("hint"));
    _stepHint->setFont(robotoRegular(12));
    _stepHint->setContentsMargins(10, 8, 10, 4);
    page->addWidget(_stepHint);
    _progress = new QProgressBar(this);
    _progress->setObjectName(QStringLiteral("registrationProgress"));
    _progress->setRange(0, 100);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(2);
    page->addWidget(_progress);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("registrationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    holder->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* centring = new QHBoxLayout(holder);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(maximumContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    centring->addWidget(content);
    scroll->setWidget(holder);
    // The stretch gives the scroll area the spare height, which keeps the action row at the bottom
    // of the page.
    page->addWidget(scroll, 1);

    // Both steps sit in the same column for the screen's whole life and refresh() shows one of
    // them, so text typed in the store step is still there when the owner step is sent.
    _storeStep = new QWidget(content);
    _storeStep->setObjectName(QStringLiteral("registrationStoreStep"));
    _ownerStep = new QWidget(content);
    _ownerStep->setObjectName(QStringLiteral("registrationOwnerStep"));
    column->addWidget(_storeStep);
    column->addWidget(_ownerStep);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 10, 10, 10);
    _action = new CustomButtonWidget(
        QString(), [this] { pressAction(); }, this);
    _action->setObjectName(QStringLiteral("registrationAction"));
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("registrationSpinner"));
    _spinner->setFixedSize(36, 36);
    bottom->addWidget(_action, 1);
    bottom->addWidget(_spinner, 0, Qt::AlignHCenter);
    page->addLayout(bottom);

    // The opening's order: the join-us holders, the store step, the cuisines, the zones.
    _d.auth->setJoinUsPageData();
    // 0.4 is below the 0.6 boundary, so the page opens on the store step with the bar at 40.
    _d.auth->storeStatusChange(0.4, false);
    buildStoreStep();
    buildOwnerStep();
    runDetached(_d.store->getCuisineList(), QStringLiteral("cuisine list"));
    runDetached(_d.location->getZoneList(), QStringLiteral("zone list"));

    // Connected after the build methods, because refresh() uses widgets that are null until then.
    // Anything that changed earlier is picked up by the direct refresh() call below. Naming this
    // screen as receiver ends the connections when it is destroyed.
    connect(_d.auth, &Controller::changed, this, &RestaurantRegistrationScreen::refresh);
    connect(_d.location, &Controller::changed, this, &RestaurantRegistrationScreen::refresh);
    connect(&_d.store->notifier(), &Controller::changed, this,
            &RestaurantRegistrationScreen::refresh);
    refresh();
}

// Defined here because the header merely forward-declares Language, and destroying the list of
// languages needs the complete type.
RestaurantRegistrationScreen::~RestaurantRegistrationScreen() = default;

// Gives the position of the language whose key is exactly "en", or -1. The same position is used
// in the name and address fields, so these must be built one per language and in the same order.
int RestaurantRegistrationScreen::englishIndex() const {
    for (qsizetype i = 0; i < _languages.size(); ++i)
        if (_languages[i].key == u"en") return static_cast<int>(i);
    return -1;
}

void RestaurantRegistrationScreen::refresh() {
    const bool storeStep = _d.auth->storeStatus() < 0.6;
    _stepHint->setText(storeStep ? registrationText("provide_store_information_to_proceed_next")
                                 : registrationText("provide_owner_information_to_confirm"));
    _progress->setValue(static_cast<int>(_d.auth->storeStatus() * 100));
    _storeStep->setVisible(storeStep);
    _ownerStep->setVisible(!storeStep);
    // The address found for the picked position replaces what was typed in the first address.
    const std::optional<QString>& picked = _d.location->pickedAddress();
    if (picked && !_addresses.isEmpty() && _addresses.first()->text() != *picked)
        _addresses.first()->setText(*picked);
    refreshImages();
    refreshLocation();
    _deliveryTime->setText(_d.auth->storeMinTime() + QStringLiteral(" : ") +
                           _d.auth->storeMaxTime() + QLatin1Char(' ') + _d.auth->storeTimeUnit());
    refreshAction();
}

// Kept apart from refresh() so that a resize can update the button without touching the other
// widgets. The button and the spinner take turns: one is visible while the other is hidden.
void RestaurantRegistrationScreen::refreshAction() {
    const bool loading = _d.auth->isLoading();
    _action->setVisible(!loading);
    _spinner->setVisible(loading);
    const bool storeStep = _d.auth->storeStatus() < 0.6;
    // Width changes the label alone. On a desktop width the store step reads "submit", yet a press
    // still runs the store checks and moves to the owner step.
    _action->setLabel(storeStep && !ResponsiveHelper::isDesktop(width())
                          ? registrationText("next")
                          : registrationText("submit"));
}

void RestaurantRegistrationScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The new width may have crossed the desktop boundary, which changes the label.
    refreshAction();
}

void RestaurantRegistrationScreen::keyPressEvent(QKeyEvent* event) {
    // Key_Back is the back key of devices such as Android phones. Returning without the base call
    // leaves the event accepted, so it does not travel on to the parent widget.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        openLeaveDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RestaurantRegistrationScreen::pressAction() {
    // This method is public, so hiding the button does not rule out a call during loading; the
    // check prevents a second request.
    if (_d.auth->isLoading()) return;
    if (_d.auth->storeStatus() < 0.6)
        pressStoreStep();
    else
        pressOwnerStep();
}

void RestaurantRegistrationScreen::pressStoreStep() {
    StoreStepInput input;
    input.hasLogo = _d.auth->logoFile().has_value();
    input.hasCover = _d.auth->coverFile().has_value();
    const int en = englishIndex();
    // Without an English entry the name and address keep their initial values, and
    // storeStepFailure() judges them as such.
    if (en >= 0) {
        input.englishName = _names[en]->text();
        input.englishAddress = _addresses[en]->text();
    }
    input.vat = _vat->text();
    input.minTime = _d.auth->storeMinTime();
    input.maxTime = _d.auth->storeMaxTime();
    input.hasLocation = _d.location->restaurantLocation().has_value();
    // A failure is a message key, not display text, and it leaves the status unchanged so the
    // store step stays open.
    if (const std::optional<QString> failure = storeStepFailure(input))
        return showCustomSnackBar(Messages::text(*failure));
    // 0.8 is past the 0.6 boundary, so the next refresh() shows the owner step and sets the bar to
    // 80.
    _d.auth->storeStatusChange(0.8);
}

void RestaurantRegistrationScreen::pressOwnerStep() {
    // Collected before the checks because the result serves twice: its stopped flag can block
    // sending, and its data and documents go into the request.
    const JoinUsCollection joinUs = _d.auth->collectJoinUsData();
    OwnerStepInput input;
    input.firstName = _firstName->text();
    input.lastName = _lastName->text();
    input.phone = _phone->text();
    input.email = _email->text();
    input.password = _password->text();
    input.confirmPassword = _confirmPassword->text();
    input.joinUsStopped = joinUs.stopped;
    if (const std::optional<QString> failure = ownerStepFailure(input)) {
        // An empty failure still stops the registration but shows no message here.
        if (!failure->isEmpty()) showCustomSnackBar(Messages::text(*failure));
        return;
    }
    RegistrationInput body;
    body.languages = _languages;
    // Names and addresses are added in field order, which has to match the order of the languages
    // set above.
    for (const CustomTextFieldWidget* name : _names) body.names.append(name->text());
    for (const CustomTextFieldWidget* address : _addresses) body.addresses.append(address->text());
    body.vat = _vat->text();
    body.minTime = _d.auth->storeMinTime();
    body.maxTime = _d.auth->storeMaxTime();
    body.timeUnit = _d.auth->storeTimeUnit();
    // With no position chosen, the coordinates of a default MapPosition are sent; with no zone,
    // the id is 0.
    const MapPosition at = _d.location->restaurantLocation().value_or(MapPosition{});
    body.latitude = at.latitude;
    body.longitude = at.longitude;
    body.zoneId = _d.location->selectedZone() ? _d.location->selectedZone()->id : 0;
    body.firstName = _firstName->text();
    body.lastName = _lastName->text();
    // An empty code leaves the default dial code of RegistrationInput in place.
    if (!_countryDialCode.isEmpty()) body.dialCode = _countryDialCode;
    body.phone = _phone->text();
    body.email = _email->text();
    body.password = _password->text();
    const QList<CuisineChoice> cuisines = _d.store->cuisines().value_or(QList<CuisineChoice>());
    // Selections are positions in the cuisine list, not ids. With ids 7, 9 and 12, the selection
    // 2, 0 adds 12 and then 7, while position 3 is skipped. If the list has not loaded, no ids are
    // added.
    for (const int position : _d.store->selectedCuisines())
        if (position >= 0 && position < cuisines.size())
            body.cuisineIds.append(cuisines[position].id);
    body.additionalData = joinUs.additionalData;
    // Not awaited: the press returns while the request is under way, and progress shows through
    // the controller's loading state.
    runDetached(_d.auth->registerRestaurant(registrationBody(body), joinUs.documents,
                                            joinUs.documentFieldNames),
                QStringLiteral("restaurant registration"));
}

void RestaurantRegistrationScreen::openDeliveryTime() {
    AuthController* auth = _d.auth;
    // The controller is a parameter and not a capture on purpose. A coroutine copies its
    // parameters into its frame, whereas captures belong to the temporary lambda, which is gone
    // once this statement ends.
    runDetached(
        [](AuthController* controller) -> QCoro::Task<> {
            co_await Navigation::showView(
                ViewKind::dialog, [controller] { return new DeliveryTimeDialog(*controller); });
        }(auth),
        QStringLiteral("delivery time"));
}

void RestaurantRegistrationScreen::openLeaveDialog() {
    ConfirmationDialogWidget::Options options;
    options.icon = QStringLiteral("assets/image/support.png");
    options.title = registrationText("your_registration_not_setup_yet");
    options.description = registrationText("are_you_sure_to_go_back");
    options.yesOnLeft = true;
    // Captures nothing from the screen, so the handler does not depend on the screen still
    // existing.
    options.onYes = [] { Navigation::offAllNamed(RouteHelper::signIn); };
    // The options are moved into a by-value parameter, so the coroutine owns them for as long as
    // the dialog is awaited.
    runDetached(
        [](ConfirmationDialogWidget::Options o) -> QCoro::Task<> {
            co_await ConfirmationDialogWidget::show(std::move(o));
        }(std::move(options)),
        QStringLiteral("leave registration"));
}
