/*
 * Shows one of two sign-in faces held in a stacked widget: a full e-mail form, or a short form for
 * a PC linked to a restaurant. The constructor builds both faces, fills in the remembered values
 * and, when a link is stored, starts loading that restaurant's accounts. Later events change a few
 * members or the controller and end in refresh, which works out from that state which face and
 * which widgets are visible. Sign-ins run as detached tasks of the controller, whose changed
 * signal leads back to refresh.
 */
#include "features/auth/screens/sign_in_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/email_address.h"
#include "util/messages.h"

namespace {

// The role is set before the label is first shown, so the style sheet sees it on the first polish.
// A role changed later would need the re-polish that refresh gives the tabs.
QLabel* signInLabel(const QString& text, const QString& role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", role);
    label->setWordWrap(true);
    return label;
}

QPushButton* signInTextButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("textButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

CircularProgressWidget* signInProgress(const QString& name, int size, QWidget* parent) {
    auto* progress = new CircularProgressWidget(parent);
    progress->setObjectName(name);
    progress->setFixedSize(size, size);
    return progress;
}

// The two faces share the caption and differ only in the object name and in what a tap starts.
CustomButtonWidget* signInButton(const QString& name, std::function<void()> onTap,
                                 QWidget* parent) {
    auto* button =
        new CustomButtonWidget(Messages::text(QStringLiteral("sign_in")), std::move(onTap), parent);
    button->setObjectName(name);
    return button;
}

// A missing config and a config without the toggle both count as no. refresh asks again each time,
// so a config that arrives later takes effect at the next refresh.
bool registrationAllowed() {
    const ConfigModel* config = ServerConfig::current();
    return config && config->toggleRestaurantRegistration.value_or(false);
}

}  // namespace

// The screen's waits on the server: each checks, after its wait, that the page is still open.
struct SignInScreenFlows final {
    // The QPointer is copied into the coroutine, where it turns null by itself if the page is
    // destroyed during the wait. A plain pointer would be left dangling.
    static QCoro::Task<> loadAccounts(QPointer<SignInScreen> screen) {
        // A QCoro task starts running as soon as it is called, so the screen that made the call is
        // still alive here and needs no test yet.
        AuthController& auth = screen->_auth;
        const std::optional<QList<AuthorizedAccountOption>> accounts =
            co_await auth.fetchRestaurantAccounts();
        // The answer is dropped if the page has gone. A missing list is still passed on, since
        // accountsArrived treats it as a case of its own.
        if (!screen) co_return;
        screen->accountsArrived(accounts);
    }
};

// Both forms must be built before the stored values are applied and before the first refresh,
// because these write to widgets of both faces.
SignInScreen::SignInScreen(AuthController& auth, QWidget* parent) : QWidget(parent), _auth(auth) {
    setObjectName(QStringLiteral("signInScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("signInScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* pageLayout = new QHBoxLayout(page);
    _faces = new QStackedWidget(page);
    // Up to the maximum the form takes the full width. Beyond it the side stretches share the
    // rest: 1370 pixels, margins aside, leave 100 on each side of 1170.
    _faces->setMaximumWidth(maximumContentWidth);
    pageLayout->addStretch(0);
    pageLayout->addWidget(_faces, 1);
    pageLayout->addStretch(0);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    _fullForm = buildFullForm();
    _simplifiedForm = buildSimplifiedForm();
    _faces->addWidget(_fullForm);
    _faces->addWidget(_simplifiedForm);

    _email->setText(_auth.getUserNumber());
    _password->setRememberedPassword(_auth.getUserPassword());
    _linkedId = _auth.getLinkedVendorId();
    if (_linkedId) {
        // The stored name serves as the title while the accounts are still on their way.
        _linkedName = _auth.getLinkedVendorName();
        loadAccounts();
    }
    // Connected only now because a change signal during building would make refresh use widgets
    // that are still null.
    connect(&_auth, &Controller::changed, this, &SignInScreen::refresh);
    refresh();
}

// The widgets belong to Qt's parent tree, so there is nothing to free by hand.
SignInScreen::~SignInScreen() = default;

// Called once for each form, because a widget can sit in only one parent.
QWidget* SignInScreen::buildLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("signInLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap picture(AppAssets::path(QStringLiteral("assets/image/logo_completa.png")));
    // Without a readable picture the label stays empty, but the fixed width below still keeps its
    // place.
    if (!picture.isNull()) {
        logo->setPixmap(picture.scaledToWidth(logoWidth, Qt::SmoothTransformation));
    }
    logo->setFixedWidth(logoWidth);
    return logo;
}

// The stretches at the top and the bottom keep the form in the middle when the page is taller than
// its content.
QWidget* SignInScreen::buildFullForm() {
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("signInFullForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(buildLogo(form), 0, Qt::AlignHCenter);

    auto* title = signInLabel(Messages::text(QStringLiteral("sign_in")).toUpper(),
                              QStringLiteral("primaryText"), form);
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(robotoBold());
    layout->addWidget(title);

    layout->addLayout(buildTabs(form));
    layout->addWidget(buildCredentialsCard(form));
    layout->addLayout(buildRememberRow(form));

    // The spinner and the button take turns: refresh shows exactly one of them, depending on
    // whether the controller is loading.
    _signInProgress = signInProgress(QStringLiteral("signInProgress"), 36, form);
    _signInButton = signInButton(
        QStringLiteral("signInButton"), [this] { signIn(); }, form);
    layout->addWidget(_signInProgress, 0, Qt::AlignHCenter);
    layout->addWidget(_signInButton);

    // A widget serves as the gap instead of layout spacing because refresh has to be able to hide
    // it.
    _registrationGap = new QWidget(form);
    _registrationGap->setFixedHeight(8);
    layout->addWidget(_registrationGap);
    layout->addWidget(buildRegistrationLink(form), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return form;
}

// The returned layout has no parent until the caller adds it to its own, while the buttons belong
// to the form from the start.
QLayout* SignInScreen::buildTabs(QWidget* form) {
    auto* tabs = new QHBoxLayout();
    _ownerTab = new QPushButton(Messages::text(QStringLiteral("owner")), form);
    _ownerTab->setObjectName(QStringLiteral("signInOwnerTab"));
    _employeeTabButton =
        new QPushButton(Messages::text(QStringLiteral("employee_login_tab")), form);
    _employeeTabButton->setObjectName(QStringLiteral("signInEmployeeTab"));
    for (QPushButton* tab : {_ownerTab, _employeeTabButton}) {
        // The tabs are ordinary buttons without a checked state. Which one looks chosen comes from
        // the "selected" property that refresh sets.
        tab->setProperty("themeRole", QStringLiteral("segment"));
        tab->setMinimumHeight(40);
        tab->setCursor(Qt::PointingHandCursor);
        tabs->addWidget(tab, 1);
    }
    connect(_ownerTab, &QPushButton::clicked, this, [this] { selectTab(false); });
    connect(_employeeTabButton, &QPushButton::clicked, this, [this] { selectTab(true); });
    return tabs;
}

QWidget* SignInScreen::buildCredentialsCard(QWidget* form) {
    auto* card = new QWidget(form);
    card->setObjectName(QStringLiteral("signInCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QVBoxLayout(card);
    CustomTextFieldWidget::Options emailOptions;
    emailOptions.hintText = Messages::text(QStringLiteral("email"));
    emailOptions.inputType = TextInputType::emailAddress;
    emailOptions.inputAction = TextInputAction::next;
    emailOptions.prefixIcon = MaterialIcons::mail;
    emailOptions.showBorder = false;
    emailOptions.divider = true;
    _email = new CustomTextFieldWidget(std::move(emailOptions), card);
    _email->setObjectName(QStringLiteral("signInEmail"));
    CustomTextFieldWidget::Options passwordOptions;
    passwordOptions.hintText = Messages::text(QStringLiteral("password"));
    passwordOptions.inputAction = TextInputAction::done;
    passwordOptions.isPassword = true;
    passwordOptions.prefixIcon = MaterialIcons::lock;
    passwordOptions.showBorder = false;
    _password = new CustomTextFieldWidget(std::move(passwordOptions), card);
    _password->setObjectName(QStringLiteral("signInPassword"));
    _email->setNextFocus(_password);
    cardLayout->addWidget(_email);
    cardLayout->addWidget(_password);
    return card;
}

QLayout* SignInScreen::buildRememberRow(QWidget* form) {
    auto* rememberRow = new QHBoxLayout();
    _rememberMe = new QCheckBox(Messages::text(QStringLiteral("remember_me")), form);
    _rememberMe->setObjectName(QStringLiteral("signInRememberMe"));
    _rememberMe->setProperty("themeRole", QStringLiteral("checkBox"));
    // The box shows the controller's flag, which only a click changes.
    connect(_rememberMe, &QCheckBox::clicked, this, [this] {
        // clicked comes only from the user, not from the setChecked call in refresh, so the two
        // cannot set each other off.
        _auth.toggleRememberMe();
        // The click has already flipped the box by itself; refresh puts it back in step with the
        // controller's flag.
        refresh();
    });
    rememberRow->addWidget(_rememberMe);
    rememberRow->addStretch(1);
    _forgotPassword = signInTextButton(Messages::text(QStringLiteral("forgot_password")) + u'?',
                                       QStringLiteral("signInForgotPassword"), form);
    connect(_forgotPassword, &QPushButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::forgotPassword); });
    rememberRow->addWidget(_forgotPassword);
    return rememberRow;
}

// The button has no text of its own and carries a label on top. The translated words are escaped,
// so a "&" or "<" in them is shown as typed instead of being read as markup.
QWidget* SignInScreen::buildRegistrationLink(QWidget* form) {
    _registration = signInTextButton(QString(), QStringLiteral("signInRegistration"), form);
    // The bold half of the link needs rich text, which a push button does not draw.
    auto* registrationText =
        new QLabel(QStringLiteral("%1 <b>%2</b>")
                       .arg(Messages::text(QStringLiteral("join_as")).toHtmlEscaped(),
                            Messages::text(QStringLiteral("restaurant")).toHtmlEscaped()),
                   _registration);
    registrationText->setObjectName(QStringLiteral("signInRegistrationText"));
    registrationText->setProperty("themeRole", QStringLiteral("primaryText"));
    // Lets clicks on the text reach the button under it.
    registrationText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* registrationLayout = new QHBoxLayout(_registration);
    registrationLayout->setContentsMargins(8, 0, 8, 0);
    registrationLayout->addWidget(registrationText, 0, Qt::AlignCenter);
    // The size comes from the label, since the button's own text is empty. The extra 16 is the two
    // side margins of 8, so a label of 120 by 18 gives a minimum of 136 by 30.
    _registration->setMinimumSize(registrationText->sizeHint() + QSize(16, 12));
    connect(_registration, &QPushButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::restaurantRegistration); });
    return _registration;
}

// Shown while a link exists. It keeps its own password field, button and spinner, so nothing typed
// here mixes with the full form.
QWidget* SignInScreen::buildSimplifiedForm() {
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("signInSimplifiedForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(buildLogo(form), 0, Qt::AlignHCenter);

    auto* unlinkRow = new QHBoxLayout();
    unlinkRow->addStretch(1);
    auto* unlinkIcon = signInLabel(MaterialIcons::logout, QStringLiteral("accentIcon"), form);
    unlinkIcon->setFont(AppFonts::iconFont(20));
    unlinkRow->addWidget(unlinkIcon);
    auto* unlinkButton = signInTextButton(unlinkText, QStringLiteral("signInUnlink"), form);
    connect(unlinkButton, &QPushButton::clicked, this, &SignInScreen::unlink);
    unlinkRow->addWidget(unlinkButton);
    layout->addLayout(unlinkRow);

    auto* card = new QWidget(form);
    card->setObjectName(QStringLiteral("signInAccountCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 20, 20, 20);
    cardLayout->setSpacing(14);
    _restaurantTitle = signInLabel(QString(), QStringLiteral("primaryText"), card);
    _restaurantTitle->setObjectName(QStringLiteral("signInRestaurantName"));
    _restaurantTitle->setAlignment(Qt::AlignCenter);
    _restaurantTitle->setFont(robotoBold());
    cardLayout->addWidget(_restaurantTitle);
    auto* line = signInLabel(pickAccountLine, QStringLiteral("secondaryText"), card);
    line->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(line);

    // The slot keeps the picker's place above the password field, because the picker is made only
    // once the accounts are known and may be replaced later.
    _pickerSlot = new QVBoxLayout();
    _accountsProgress = signInProgress(QStringLiteral("signInAccountsProgress"), 20, card);
    _pickerSlot->addWidget(_accountsProgress, 0, Qt::AlignHCenter);
    cardLayout->addLayout(_pickerSlot);

    CustomTextFieldWidget::Options passwordOptions;
    passwordOptions.hintText = Messages::text(QStringLiteral("password"));
    passwordOptions.inputAction = TextInputAction::done;
    passwordOptions.isPassword = true;
    passwordOptions.prefixIcon = MaterialIcons::lock;
    // Enter in this field does the same as the button, with the same checks.
    passwordOptions.onSubmit = [this](const QString&) { signInByAccount(); };
    _accountPassword = new CustomTextFieldWidget(std::move(passwordOptions), card);
    _accountPassword->setObjectName(QStringLiteral("signInAccountPassword"));
    cardLayout->addWidget(_accountPassword);

    _accountSignInProgress = signInProgress(QStringLiteral("signInAccountProgress"), 36, card);
    _accountSignInButton = signInButton(
        QStringLiteral("signInAccountButton"), [this] { signInByAccount(); }, card);
    cardLayout->addWidget(_accountSignInProgress, 0, Qt::AlignHCenter);
    cardLayout->addWidget(_accountSignInButton);
    layout->addWidget(card);
    layout->addStretch(1);
    return form;
}

// Only the flag changes, so the typed e-mail and password survive a switch of tab. signIn reads
// the flag for the account type and the password minimum.
void SignInScreen::selectTab(bool employee) {
    _employeeTab = employee;
    refresh();
}

// Returns a copy, or nothing when no index is set or the index does not fit the list: with two
// accounts, index 2 gives nothing.
std::optional<AuthorizedAccountOption> SignInScreen::selectedAccount() const {
    if (!_selected || *_selected < 0 || *_selected >= _accounts.size()) return std::nullopt;
    return _accounts.at(*_selected);
}

void SignInScreen::selectAccount(int index) {
    // An index outside the list is ignored and the earlier choice stays.
    if (index < 0 || index >= _accounts.size()) return;
    _selected = index;
    // Chosen from here, not in the list: the list stays closed.
    if (_picker && _picker->pickedIndex() != index) _picker->showPicked(index);
}

// The checks run in order and stop at the first failure, so the user sees one message at a time
// and the controller is called only when all have passed.
void SignInScreen::signIn() {
    // A second press before the form redraws must not send a second sign-in.
    if (_auth.isLoading()) return;
    const QString email = _email->text().trimmed();
    // Outer spaces are cut before the length is measured, so " ab " counts as two characters.
    const QString password = _password->text().trimmed();
    if (email.isEmpty())
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_email_address")));
    if (!EmailAddress::isValid(email))
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_a_valid_email_address")));
    if (password.isEmpty())
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_password")));
    // "abcd" has four characters: enough for the employee minimum of 3, too short for the owner
    // minimum of 6.
    const int minimum = _employeeTab ? employeeMinimumPassword : ownerMinimumPassword;
    if (password.size() < minimum)
        return showCustomSnackBar(Messages::text(QStringLiteral("password_should_be")));
    // Returns without waiting for the server. Progress shows through isLoading the next time
    // refresh runs.
    runDetached(
        _auth.signIn(_employeeTab ? AccountType::employee : AccountType::owner, email, password),
        QStringLiteral("sign-in"));
}

// Asks only for a password that is not empty; the minimum lengths of the e-mail form do not apply.
// The account is tested first, so with both missing the message is about the account.
void SignInScreen::signInByAccount() {
    if (_auth.isLoading()) return;
    const std::optional<AuthorizedAccountOption> account = selectedAccount();
    const QString password = _accountPassword->text().trimmed();
    if (!account) return showCustomSnackBar(noAccountMessage);
    if (password.isEmpty())
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_password")));
    runDetached(_auth.signInWithAccount(*account, password), QStringLiteral("account sign-in"));
}

// The link is held twice and both copies have to go: the controller's, which the constructor
// reads, and the screen's own, which decides the face. The password typed for the old account is
// emptied as well.
void SignInScreen::unlink() {
    _auth.clearLinkedVendor();
    forgetLink();
    _accountPassword->setText(QString());
    refresh();
}

void SignInScreen::loadAccounts() {
    // Set before the task starts, because a task that finishes without waiting would clear the
    // flag inside the call. Setting it afterwards would leave the spinner on for good.
    _accountsLoading = true;
    refresh();
    runDetached(SignInScreenFlows::loadAccounts(this), QStringLiteral("restaurant accounts"));
}

// Three outcomes: no list drops the link and brings back the full form, an empty list keeps the
// link but offers no picker, and a filled list selects its first account.
void SignInScreen::accountsArrived(const std::optional<QList<AuthorizedAccountOption>>& accounts) {
    if (!accounts) {
        _auth.clearLinkedVendor();
        forgetLink();
    } else {
        _accounts = *accounts;
        _selected = _accounts.isEmpty() ? std::nullopt : std::optional<int>(0);
        _linkedName = _auth.getLinkedVendorName();
    }
    // Must be cleared before rebuildPicker, which makes no picker while the flag is set.
    _accountsLoading = false;
    rebuildPicker();
    refresh();
}

// Throws the old picker away and makes a new one only when there are accounts to show, so it also
// serves to remove the picker.
void SignInScreen::rebuildPicker() {
    if (_picker) {
        // deleteLater keeps the old widget alive until the event loop runs again, so it is hidden
        // at once and never seen beside its successor.
        _picker->hide();
        _picker->deleteLater();
        // Cleared so that selectAccount and accountPicker do not reach a widget that waits for
        // deletion.
        _picker = nullptr;
    }
    if (_accountsLoading || _accounts.isEmpty()) return;
    QList<DropdownItem> items;
    // Each item carries its index as its value, so two accounts with the same name remain distinct
    // choices.
    for (int i = 0; i < _accounts.size(); ++i)
        items.append(DropdownItem::text(i, _accounts.at(i).name));
    // The callback stores the index without a refresh, since nothing refresh shows depends on it.
    // The spinner's parent is the account card, which becomes the picker's parent too.
    _picker = new CustomDropdownWidget(
        std::move(items), nullptr, [this](int, int index) { _selected = index; }, {}, {},
        std::nullopt, _accountsProgress->parentWidget());
    _picker->setObjectName(QStringLiteral("signInAccountPicker"));
    _pickerSlot->addWidget(_picker);
    // The first account is shown as chosen; the list opens only when the user asks for it.
    if (_selected) _picker->showPicked(*_selected);
}

// The accounts are emptied before rebuildPicker, which therefore only removes the old picker. The
// caller has to refresh afterwards to change the face.
void SignInScreen::forgetLink() {
    _linkedId.reset();
    _linkedName.clear();
    _accounts.clear();
    _selected.reset();
    rebuildPicker();
}

// Reads state and writes it to the widgets without changing any of it, so it can be called at any
// time after both forms exist, and repeatedly.
void SignInScreen::refresh() {
    _faces->setCurrentWidget(showsSimplifiedForm() ? _simplifiedForm : _fullForm);

    const bool loading = _auth.isLoading();
    _ownerTab->setProperty("selected", !_employeeTab);
    _employeeTabButton->setProperty("selected", _employeeTab);
    // Qt does not apply style sheet rules again when a dynamic property changes; taking the style
    // off and putting it back makes the new "selected" value visible.
    for (QPushButton* tab : {_ownerTab, _employeeTabButton}) {
        tab->style()->unpolish(tab);
        tab->style()->polish(tab);
    }
    _rememberMe->setChecked(_auth.rememberMe());
    _forgotPassword->setVisible(!_employeeTab);
    _signInProgress->setVisible(loading);
    _signInButton->setVisible(!loading);
    const bool registration = registrationAllowed();
    // The gap depends on the config alone, while the link also needs the owner tab. On the
    // employee tab the link therefore goes and the gap stays.
    _registrationGap->setVisible(registration);
    _registration->setVisible(registration && !_employeeTab);

    // A link without a stored name falls back to the sign-in caption, so the title is not left
    // blank.
    _restaurantTitle->setText(
        _linkedName.isEmpty() ? Messages::text(QStringLiteral("sign_in")).toUpper() : _linkedName);
    // Follows the account list alone, apart from the sign-in spinner below, so either can show
    // without the other.
    _accountsProgress->setVisible(_accountsLoading);
    _accountSignInProgress->setVisible(loading);
    _accountSignInButton->setVisible(!loading);
}
