/*
 * Runs the form in which another account approves one action with its password. The constructor
 * lays out the fixed widgets and starts loadAccounts, which adds the account picker and password
 * field once the list has arrived. Later steps change _loading, _submitting, _error or _selected
 * and then call refresh, which derives what is shown and enabled from them. submit checks the
 * input and hands it to verify, which closes the dialog with the accepted account or reopens the
 * form with an error. show wraps the whole exchange for callers and turns the navigator's answer
 * back into an optional account.
 */
#include "features/access_control/screens/authorization_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/dialog_frame.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/models/access_authorization_model.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Room for the drop-down's arrow and padding inside the dialog's width.
constexpr int authorizationEntryWidth = AuthorizationDialog::dialogWidth - 100;

// Builds one line of the picker. The text is cut to 320 pixels (420 - 100), with the full name
// kept in the tooltip. The label has no parent, so whoever receives it must adopt it.
QWidget* authorizationEntryLabel(const QString& text) {
    auto* label = new QLabel;
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(14));
    label->setTextFormat(Qt::PlainText);
    // The font must be set before this, because the cut is measured with the label's own font.
    label->setText(
        QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, authorizationEntryWidth));
    label->setToolTip(text);
    return label;
}

}  // namespace

AuthorizationDialog::AuthorizationDialog(AccessControlController& controller, QString actionKey,
                                         QWidget* parent)
    : QWidget(parent), _controller(controller), _actionKey(std::move(actionKey)) {
    _column = DialogFrame::setUp(this, "authorizationDialog");
    setProperty("barrierDismissible", false);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::lockPerson, this);
    icon->setObjectName(QStringLiteral("authorizationIcon"));
    icon->setFont(AppFonts::iconFont(26));
    icon->setProperty("themeRole", QStringLiteral("warningIcon"));
    titleRow->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Autorização necessária"), this);
    title->setObjectName(QStringLiteral("authorizationTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(18));
    title->setTextFormat(Qt::PlainText);
    titleRow->addWidget(title, 1);
    _column->addLayout(titleRow);
    _column->addSpacing(12);

    auto* description =
        new QLabel(AccessAuthorizationModel::labelFor(_actionKey) +
                       QStringLiteral(" exige autorização de uma conta com esse acesso liberado."),
                   this);
    description->setObjectName(QStringLiteral("authorizationDescription"));
    description->setProperty("themeRole", QStringLiteral("hint"));
    description->setFont(robotoRegular(13));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    _column->addWidget(description);
    _column->addSpacing(16);

    _loader = new CircularProgressWidget(this);
    _loader->setObjectName(QStringLiteral("authorizationLoader"));
    _column->addWidget(_loader, 0, Qt::AlignCenter);

    _noAccounts = new QLabel(QStringLiteral("Nenhuma conta está autorizada pra essa ação ainda. "
                                            "Configure em \"Controle de Acesso\"."),
                             this);
    _noAccounts->setObjectName(QStringLiteral("authorizationNoAccounts"));
    _noAccounts->setProperty("themeRole", QStringLiteral("error"));
    _noAccounts->setFont(robotoRegular(14));
    _noAccounts->setWordWrap(true);
    _noAccounts->setTextFormat(Qt::PlainText);
    _noAccounts->hide();
    _column->addWidget(_noAccounts);

    _accountsArea = new QWidget(this);
    _accountsArea->setObjectName(QStringLiteral("authorizationAccounts"));
    _accountsArea->hide();
    _column->addWidget(_accountsArea);

    _errorLabel = new QLabel(this);
    _errorLabel->setObjectName(QStringLiteral("authorizationError"));
    _errorLabel->setProperty("themeRole", QStringLiteral("error"));
    _errorLabel->setFont(robotoRegular(14));
    _errorLabel->setWordWrap(true);
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->hide();
    // These spacers are separate from the error label, so their 8 and 16 pixels stay while it is
    // hidden.
    _column->addSpacing(8);
    _column->addWidget(_errorLabel);
    _column->addSpacing(16);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("authorizationCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    _cancel->setFont(robotoMedium(14));
    _cancel->setFixedHeight(40);
    _cancel->setCursor(Qt::PointingHandCursor);
    // A cancel is ignored during a password check, so the dialog stays until verify has its
    // answer.
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_submitting) closeWith(std::nullopt);
    });
    buttons->addWidget(_cancel);
    _authorize = new QPushButton(QStringLiteral("Autorizar"), this);
    _authorize->setObjectName(QStringLiteral("authorizationSubmit"));
    _authorize->setProperty("themeRole", QStringLiteral("primaryButton"));
    _authorize->setFont(robotoBold(14));
    _authorize->setFixedSize(120, 40);
    _authorize->setCursor(Qt::PointingHandCursor);
    connect(_authorize, &QPushButton::clicked, this, [this] { submit(); });
    // The spinner sits inside the button, where refresh blanks the caption while it turns. The
    // fixed 120 x 40 size keeps the button from shrinking when the caption is empty.
    auto* spinnerLayout = new QHBoxLayout(_authorize);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    _authorizeSpinner = new CircularProgressWidget(_authorize);
    _authorizeSpinner->setObjectName(QStringLiteral("authorizationSubmitSpinner"));
    _authorizeSpinner->setProperty("themeRole", QStringLiteral("waitingIndicator"));
    _authorizeSpinner->setFixedSize(20, 20);
    _authorizeSpinner->hide();
    spinnerLayout->addWidget(_authorizeSpinner, 0, Qt::AlignCenter);
    buttons->addWidget(_authorize);
    _column->addLayout(buttons);

    // These two calls come last because refresh touches nearly every widget made above. A QCoro
    // task also starts running at once, up to its first real wait, so part of loadAccounts, or all
    // of it if the answer is ready, runs inside this constructor.
    refresh();
    runDetached(loadAccounts(), QStringLiteral("authorization accounts"));
}

AuthorizationDialog::~AuthorizationDialog() = default;

// The factory holds its own copies of the controller pointer and the key, so it does not depend on
// when the navigator calls it. It passes no parent, so the refresh in the constructor skips the
// centring.
QCoro::Task<std::optional<VerifiedAccount>> AuthorizationDialog::show(
    AccessControlController* controller, QString actionKey) {
    ViewFactory factory = [controller, actionKey]() -> QWidget* {
        return new AuthorizationDialog(*controller, actionKey);
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // closeWith sends an empty QVariant for a cancel. That does not convert, so it ends here as no
    // authorisation.
    if (!answer.canConvert<VerifiedAccount>()) co_return std::nullopt;
    co_return answer.value<VerifiedAccount>();
}

QString AuthorizationDialog::entryText(const AuthorizedAccountOption& account) {
    return account.isOwner() ? account.name + QStringLiteral(" (Dono)") : account.name;
}

// Returns a copy of the chosen entry, or nothing while _selected is -1, its value before loading
// and for an empty list.
std::optional<AuthorizedAccountOption> AuthorizationDialog::selected() const {
    if (_selected < 0 || _selected >= _accounts.size()) return std::nullopt;
    return _accounts.at(_selected);
}

QCoro::Task<> AuthorizationDialog::loadAccounts() {
    // The guard lives in the coroutine's frame, not in the dialog, so it can still be tested after
    // the dialog is destroyed. No member may be touched between the wait and that test.
    QPointer<AuthorizationDialog> self(this);
    QList<AuthorizedAccountOption> accounts =
        co_await _controller.authorizedAccountsFor(_actionKey);
    // A dialog closed meanwhile has nothing left to show the list in.
    if (!self) co_return;
    _accounts = std::move(accounts);
    // Index 0 matches the entry buildAccountsArea displays first, so submitting without touching
    // the picker uses the account on view.
    _selected = _accounts.isEmpty() ? -1 : 0;
    _loading = false;
    // With an empty list the picker and the password field are never built and stay null, which is
    // why submit and refresh test them.
    if (!_accounts.isEmpty()) buildAccountsArea();
    refresh();
}

// Needs a filled _accounts and must run once, since a widget accepts only one layout. Each entry's
// value is its position in _accounts, so the list must keep its order afterwards: picking the
// third entry calls selectAccount(2).
void AuthorizationDialog::buildAccountsArea() {
    auto* column = new QVBoxLayout(_accountsArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* label = new QLabel(QStringLiteral("Quem vai autorizar"), _accountsArea);
    label->setObjectName(QStringLiteral("authorizationAccountLabel"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(14));
    column->addWidget(label);

    QList<DropdownItem> items;
    for (int i = 0; i < _accounts.size(); ++i) {
        const QString text = entryText(_accounts.at(i));
        // The text is captured by value because the local it comes from is gone after each turn of
        // the loop, while the builder may be called later.
        items.append({i, [text]() -> QWidget* { return authorizationEntryLabel(text); }});
    }
    // The first account stands chosen until another is picked.
    _dropdown = new CustomDropdownWidget(
        items, authorizationEntryLabel(entryText(_accounts.first())),
        [this](int value, int) { selectAccount(value); }, {}, {}, std::nullopt, _accountsArea);
    _dropdown->setObjectName(QStringLiteral("authorizationAccountPicker"));
    column->addWidget(_dropdown);
    column->addSpacing(8);

    CustomTextFieldWidget::Options field;
    field.hintText = QStringLiteral("Senha");
    field.prefixIcon = MaterialIcons::lock;
    field.isPassword = true;
    field.maxLines = 1;
    field.inputAction = TextInputAction::done;
    // Submitting from the field takes the same path as the button, so the checks in submit cover
    // both.
    field.onSubmit = [this](const QString&) { submit(); };
    _password = new CustomTextFieldWidget(std::move(field), _accountsArea);
    _password->setObjectName(QStringLiteral("authorizationPassword"));
    column->addWidget(_password);
}

// Positions outside the list are dropped, which keeps _selected usable by selected(). A change
// during a check is dropped too, so the account on view stays the one being verified. The old
// error goes, as it belonged to the earlier attempt.
void AuthorizationDialog::selectAccount(int index) {
    if (_submitting || index < 0 || index >= _accounts.size()) return;
    _selected = index;
    _error.clear();
    refresh();
}

// Does nothing while the list loads, while a check is running or when there is no account to
// choose. An empty password is answered here with a message and never reaches the controller.
void AuthorizationDialog::submit() {
    if (_submitting || _loading) return;
    const std::optional<AuthorizedAccountOption> account = selected();
    if (!account || !_password) return;
    // Blanks are part of a password: only a field with nothing typed is refused here.
    const QString password = _password->text();
    if (password.isEmpty()) {
        _error = QStringLiteral("Digite a senha.");
        refresh();
        return;
    }
    // Set before the check starts, so that a second click or submit arriving before the answer
    // returns at the top instead of starting another one.
    _submitting = true;
    _error.clear();
    refresh();
    runDetached(verify(*account, password), QStringLiteral("authorization verify"));
}

// Both arguments are taken by value because submit returns while this coroutine is still waiting,
// and references to its locals would dangle.
QCoro::Task<> AuthorizationDialog::verify(AuthorizedAccountOption account, QString password) {
    QPointer<AuthorizationDialog> self(this);
    std::optional<VerifiedAccount> verified = co_await _controller.verifyAccount(account, password);
    if (!self) co_return;
    if (!verified) {
        // Clearing the flag lets refresh enable the form again. The typed password is left in its
        // field, so it can be corrected.
        _submitting = false;
        _error = QStringLiteral("Senha inválida.");
        refresh();
        co_return;
    }
    // _submitting stays true on success, so neither button can act again while the dialog closes.
    closeWith(verified);
}

void AuthorizationDialog::closeWith(const std::optional<VerifiedAccount>& account) {
    Navigation::closeView(this, account ? QVariant::fromValue(*account) : QVariant());
}

// Sets every state-dependent widget from the fields, so it can be called repeatedly and must
// follow each change to them. Exactly one of the loader, the no-accounts text and the accounts
// area is meant to show. After loading 0 accounts, for example, the text appears, "Autorizar" is
// hidden and only "Cancelar" is left.
void AuthorizationDialog::refresh() {
    _loader->setVisible(_loading);
    _noAccounts->setVisible(!_loading && _accounts.isEmpty());
    _accountsArea->setVisible(!_loading && !_accounts.isEmpty());
    _authorize->setVisible(!_loading && !_accounts.isEmpty());
    _authorize->setEnabled(!_submitting);
    _authorize->setText(_submitting ? QString() : QStringLiteral("Autorizar"));
    _authorizeSpinner->setVisible(_submitting);
    _cancel->setEnabled(!_submitting);
    if (_dropdown) _dropdown->setEnabled(!_submitting);
    if (_password) _password->setEnabled(!_submitting);
    _errorLabel->setText(_error);
    _errorLabel->setVisible(!_error.isEmpty());
    // The host centres a dialog when it opens; the list arriving or an error line changes the
    // height, so centre it again.
    if (QWidget* host = parentWidget()) {
        // The size leaves at least 60 pixels of the host free in each direction. In an 800 x 600
        // host, a hint of 420 x 700 becomes 420 x 540. A host 50 pixels wide would give -10, which
        // the last step raises to 1.
        const QSize size = QSize(dialogWidth, sizeHint().height())
                               .boundedTo(host->size() - QSize(60, 60))
                               .expandedTo(QSize(1, 1));
        QRect placed(QPoint(0, 0), size);
        placed.moveCenter(host->rect().center());
        setGeometry(placed);
    }
}

// Returning without calling the base class leaves the Escape event accepted, so it does not travel
// on to the parent widget.
void AuthorizationDialog::keyPressEvent(QKeyEvent* event) {
    // Only "Cancelar" closes it without an answer.
    if (event->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(event);
}

// Wrapped labels make the height depend on the width, so the layout is asked for its height at
// exactly 420 pixels. Its plain size hint would assume a width of its own choosing.
QSize AuthorizationDialog::sizeHint() const {
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(dialogWidth)
                                                     : layout()->totalSizeHint().height();
    return {dialogWidth, height};
}
