/*
 * Draws the company data page and starts the action behind each of its rows. rebuild() collects
 * facts from the owners and from the payment methods module, CompanyData turns them into sections,
 * and each row's tap comes back through runAction(). The store and account actions ask for
 * confirmation in a dialog first, and only the dialog's yes callback starts the controller's
 * request. Redraws come from the profile and navigation controllers, or are asked for by
 * runAction() where a switch must go back to showing the stored state.
 */
#include "features/profile/screens/dados_empresa_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/switch_button_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/company_data_rows.h"
#include "features/profile/widgets/settings_shared_widgets.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/issuer_data_page.h"
#include "interface/payment_methods_module.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Each action has one fixed glyph; the state of a switch does not change it. With no default in
// the switch, a compiler can warn when a new action is left out.
QString companyRowGlyph(CompanyDataAction action) {
    switch (action) {
        case CompanyDataAction::openIssuerData:
            return MaterialIcons::badge;
        case CompanyDataAction::toggleRestaurantClosed:
            return MaterialIcons::storefront;
        case CompanyDataAction::togglePaymentMethods:
            return MaterialIcons::payments;
        case CompanyDataAction::openPaymentMethods:
            return MaterialIcons::settings;
        case CompanyDataAction::editDeviceName:
            return MaterialIcons::devices;
        case CompanyDataAction::changePassword:
            return MaterialIcons::lock;
        case CompanyDataAction::editProfile:
            return MaterialIcons::edit;
        case CompanyDataAction::deleteAccount:
            return MaterialIcons::bin;
    }
    return {};
}

// Names the row widgets for findChild and style sheets. They are set by action rather than by
// title, so they stay the same whatever text the row shows.
QString companyRowName(CompanyDataAction action) {
    switch (action) {
        case CompanyDataAction::openIssuerData:
            return QStringLiteral("issuerDataRow");
        case CompanyDataAction::toggleRestaurantClosed:
            return QStringLiteral("closedStoreRow");
        case CompanyDataAction::togglePaymentMethods:
            return QStringLiteral("paymentMethodsRow");
        case CompanyDataAction::openPaymentMethods:
            return QStringLiteral("configurePaymentsRow");
        case CompanyDataAction::editDeviceName:
            return QStringLiteral("deviceNameRow");
        case CompanyDataAction::changePassword:
            return QStringLiteral("changePasswordRow");
        case CompanyDataAction::editProfile:
            return QStringLiteral("editProfileRow");
        case CompanyDataAction::deleteAccount:
            return QStringLiteral("deleteAccountRow");
    }
    return {};
}

// Shared by the store question and the account question below.
const QString companyWarningPicture = QStringLiteral("assets/image/warning.png");

// Asks before opening or closing the store. switchOn only chooses the wording of the question; the
// change itself is a toggle that the AuthController carries out, so nothing here passes it a
// target state. The pointer is guarded because the answer may come long after the tap.
QCoro::Task<> askToToggleStore(QPointer<AuthController> auth, bool switchOn) {
    ConfirmationDialogWidget::Options question;
    question.icon = companyWarningPicture;
    question.description = Messages::text(CompanyData::closedStoreQuestionKey(switchOn));
    question.onYes = [auth] {
        // The dialog is closed first and the request then runs by itself, so the user does not
        // wait in front of the question. If the controller is gone, the answer only closes the
        // dialog.
        Navigation::back();
        if (auth)
            runDetached(auth->toggleRestaurantClosedStatus(), QStringLiteral("status da loja"));
    };
    // Started before the await: GCC 12 destroys an aggregate argument of an awaited call twice.
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    co_await std::move(shown);
}

// Asks before deleting the account. Unlike the store question, the yes callback does not call
// Navigation::back() itself, because the controller takes care of the dialog; adding a back here
// would leave one page too many.
QCoro::Task<> askToDeleteAccount(QPointer<ProfileController> profile) {
    ConfirmationDialogWidget::Options question;
    question.icon = companyWarningPicture;
    question.title = Messages::text(QStringLiteral("are_you_sure_to_delete_account"));
    question.description = Messages::text(QStringLiteral("it_will_remove_your_all_information"));
    question.yesOnLeft = true;
    question.onYes = [profile] {
        // The controller closes the dialog on failure and leaves every screen on success.
        if (profile) runDetached(profile->deleteVendor(), QStringLiteral("excluir conta"));
    };
    // Started before the await: GCC 12 destroys an aggregate argument of an awaited call twice.
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    co_await std::move(shown);
}

// The module is looked up at the time of the tap. If none is registered, the task ends without
// doing anything.
QCoro::Task<> togglePaymentMethodsModule() {
    if (PaymentMethodsModule* module = Get::tryFind<PaymentMethodsModule>())
        co_await module->toggleModule();
}

// The page comes from the menu's registry of screens, so this screen opens the payment methods
// without including that feature's headers.
QCoro::Task<> openPaymentMethodsPage() {
    co_await Navigation::showView(ViewKind::page,
                                  MenuDirectScreens::factoryOf(MenuDirectScreen::paymentMethods));
}

}  // namespace

DadosEmpresaScreen::DadosEmpresaScreen(ProfileScreenDeps owners, QWidget* parent)
    : QWidget(parent), _owners(owners) {
    setObjectName(QStringLiteral("dadosEmpresaScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Lets this plain QWidget subclass paint its style sheet background, which Qt otherwise skips.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The title is chosen once, from the user signed in when the page is built; rebuild() replaces
    // only the rows under the bar.
    _appBar = empresaAppBar(tituloPara(_owners.auth), true, this);
    page->addWidget(_appBar);

    auto* scroll = new QScrollArea(this);
    // Lets the canvas take the viewport's width, so the rows widen with the window until the
    // content reaches maxContentWidth.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    canvas->setAttribute(Qt::WA_StyledBackground);
    auto* centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(16, 8, 16, 16);
    _content = new QWidget(canvas);
    _content->setMaximumWidth(maxContentWidth);
    _contentLayout = new QVBoxLayout(_content);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(8);
    centre->addWidget(_content, 1, Qt::AlignTop);
    scroll->setWidget(canvas);
    page->addWidget(scroll, 1);

    // The follower is kept in a member because runAction() also asks it for redraws. The payment
    // methods module is not among the controllers it follows, so a change there does not redraw
    // the page by this route.
    _follower = new ControllerFollower(this, {_owners.profile, _owners.nav}, [this] { rebuild(); });
    rebuild();
}

DadosEmpresaScreen::~DadosEmpresaScreen() = default;

// Callable without a screen. With no AuthController the user counts as a non-employee and gets the
// company title.
QString DadosEmpresaScreen::tituloPara(const AuthController* auth) {
    return CompanyData::titleFor(auth && auth->isEmployee());
}

// Throws the old rows away and draws the present state. clearLayout() takes the widgets out at
// once in the mode that lets a tapped row finish handling its click, since a redraw may follow
// from that very tap.
void DadosEmpresaScreen::rebuild() {
    clearLayout(_contentLayout, ClearedWidgets::takenOutAtOnce);
    _sectionTitles.clear();
    _rowTitles.clear();

    // A fact whose owner is absent keeps the default that CompanyDataFacts gives it, so each block
    // below overwrites only what it can really read.
    CompanyDataFacts facts;
    facts.isEmployee = _owners.auth && _owners.auth->isEmployee();
    if (_owners.profile) {
        const auto& profile = _owners.profile->profileModel();
        // Three things must hold: a loaded profile, a restaurant list in it, and at least one
        // entry. A profile with an empty list therefore counts as having no restaurant.
        facts.hasRestaurant = profile && profile->restaurants && !profile->restaurants->isEmpty();
        if (const std::optional<Restaurant> current = _owners.profile->currentRestaurant())
            facts.restaurantActive = current->active;
    }
    // The module is not one of the screen's owners, so it is looked up again on each redraw, and
    // one registered after the page opened is still found.
    if (const PaymentMethodsModule* module = Get::tryFind<PaymentMethodsModule>())
        facts.paymentMethodsModule = module->moduleEnabled();
    if (_owners.nav) facts.deviceName = _owners.nav->deviceName();

    for (const CompanyDataSection& section : CompanyData::sections(facts)) {
        _sectionTitles.append(section.title);
        auto* title = new QLabel(section.title.toUpper(), _content);
        title->setObjectName(QStringLiteral("settingsSectionTitle"));
        QFont font = robotoMedium(12);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        title->setFont(font);
        title->setProperty("themeRole", QStringLiteral("disabledText"));
        title->setContentsMargins(4, 12, 4, 2);
        _contentLayout->addWidget(title);
        for (const CompanyDataRow& row : section.rows) {
            _rowTitles.append(row.title);
            // The header does not declare CompanyDataAction, so the action is passed as an int and
            // cast back in runAction().
            const int action = static_cast<int>(row.action);
            // Copied because row refers to an element of a list that is gone once the loop ends,
            // while the lambda lives as long as the widget. The tap thus reports the state that
            // was drawn.
            const bool on = row.switchOn;
            // The last optional separates a row without a switch (nullopt) from one whose switch
            // is off (false).
            auto* widget = new SwitchButtonWidget(
                companyRowGlyph(row.action), row.title,
                [this, action, on] { runAction(action, on); },
                row.hasSwitch ? std::optional<bool>(row.switchOn) : std::nullopt, _content);
            widget->setObjectName(companyRowName(row.action));
            // The left margin of 24 sets the row in, so that it reads as belonging to the one
            // above it.
            if (row.indented) widget->setContentsMargins(24, 0, 0, 0);
            _contentLayout->addWidget(widget);
        }
    }
    _contentLayout->addStretch(1);
}

// Starts what the row stands for. switchOn is the state drawn at the last redraw, and only the
// store question uses it. The asynchronous work is detached, with a label naming the task, because
// a tap handler cannot wait for it.
void DadosEmpresaScreen::runAction(int action, bool switchOn) {
    switch (static_cast<CompanyDataAction>(action)) {
        case CompanyDataAction::openIssuerData:
            // The issuer page belongs to another feature and is reached through its interface;
            // with none registered, the tap does nothing.
            if (IssuerDataPage* page = Get::tryFind<IssuerDataPage>())
                runDetached(page->openIssuerData(), QStringLiteral("dados do emitente"));
            break;
            break;
        case CompanyDataAction::toggleRestaurantClosed:
            // The switch shows the store's state, not the tap: it moves when the profile reloads.
            _follower->schedule();
            runDetached(askToToggleStore(_owners.auth, switchOn), QStringLiteral("status da loja"));
            break;
        case CompanyDataAction::togglePaymentMethods:
            runDetached(togglePaymentMethodsModule(), QStringLiteral("formas de pagamento"));
            // The follower does not listen to the module, so the tap itself asks for the redraw
            // that reads moduleEnabled() again.
            _follower->schedule();
            break;
        case CompanyDataAction::openPaymentMethods:
            runDetached(openPaymentMethodsPage(), QStringLiteral("formas de pagamento"));
            break;
        case CompanyDataAction::editDeviceName:
            // The dialog receives the three owners as they are, any of which profileScreenDeps()
            // may have left null.
            runDetached(showDeviceNameDialog(_owners.nav, _owners.auth, _owners.sessions),
                        QStringLiteral("nome do dispositivo"));
            break;
        case CompanyDataAction::changePassword:
            Navigation::toNamed(CompanyData::changePasswordRoute);
            break;
        case CompanyDataAction::editProfile:
            Navigation::toNamed(CompanyData::editProfileRoute);
            break;
        case CompanyDataAction::deleteAccount:
            runDetached(askToDeleteAccount(_owners.profile), QStringLiteral("excluir conta"));
            break;
    }
}
