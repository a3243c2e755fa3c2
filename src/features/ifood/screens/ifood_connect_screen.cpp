/*
 * Shows the iFood link and lets the user connect, disconnect and steer the published menu. The
 * widgets are built once; after that refresh() copies the controller's state into them, and the
 * user's actions run as detached coroutines that call the controller and report through tell().
 * The screen may be closed while such a coroutine waits, so each keeps a QPointer and tests it
 * before touching the screen again. Switches show the back end's value, not the click, until a new
 * status arrives.
 */
#include "features/ifood/screens/ifood_connect_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/progress_dialog.h"
#include "common/widgets/toggle_switch.h"
#include "features/ifood/controllers/ifood_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// For the reversible step of taking the menu off sale; unlinking and rebuilding use red.
const QColor confirmOrange(0xFF, 0x98, 0x00);

// A new role takes effect only once the style sheet looks at the control again.
void takeRole(QWidget* widget, const QString& role) {
    // refresh runs again and again, mostly with the role unchanged; leaving early spares the
    // restyling below.
    if (widget->property("themeRole").toString() == role) return;
    widget->setProperty("themeRole", role);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Adds a row of icon and wrapping text to column. The row is a layout holding two widgets and
// nothing nested deeper, which is the shape the clearing loop in refreshStatus takes apart; a
// deeper layout here would need that loop to change too.
QLabel* detailLine(const QString& glyph, const char* glyphRole, const QString& text,
                   const char* textRole, QWidget* parent, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    auto* mark = new QLabel(glyph, parent);
    mark->setProperty("themeRole", QLatin1String(glyphRole));
    mark->setFont(AppFonts::iconFont(18));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QLatin1String(textRole));
    label->setFont(robotoMedium(13));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
    column->addLayout(row);
    return label;
}

}  // namespace

// The order matters: the widgets must exist before refresh() writes into them, and the controller
// is reset before the first refresh so that this reads the state left by the reset. The load is
// detached because a constructor cannot wait for it.
IfoodConnectScreen::IfoodConnectScreen(IfoodController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("ifoodConnectScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    buildPage();
    _controller.reset();
    // The follower gets this as its parent and refresh() as its callback, which is how later
    // changes of the controller reach the widgets.
    new ControllerFollower(this, {&_controller}, [this] { refresh(); });
    refresh();
    runDetached(_controller.load(), QStringLiteral("status do iFood"));
}

IfoodConnectScreen::~IfoodConnectScreen() = default;

// Builds the app bar and a stack of two pages, the spinner at index 0 and the list of cards at
// index 1. refresh() switches by these numbers, so the pages must be added in this order. Every
// card is created here whatever the link state, since refresh() only shows and hides them and
// writes to their labels without null checks.
void IfoodConnectScreen::buildPage() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _refresh = new QToolButton;
    _refresh->setObjectName(QStringLiteral("ifoodRefresh"));
    _refresh->setProperty("themeRole", QStringLiteral("iconButton"));
    _refresh->setText(MaterialIcons::refresh);
    _refresh->setFont(AppFonts::iconFont(24));
    _refresh->setToolTip(QStringLiteral("Atualizar"));
    _refresh->setCursor(Qt::PointingHandCursor);
    connect(_refresh, &QToolButton::clicked, this,
            [this] { runDetached(_controller.load(), QStringLiteral("status do iFood")); });
    _appBar = new CustomAppBarWidget(QStringLiteral("Conectar ao iFood"), true, {}, _refresh);
    outer->addWidget(_appBar);

    _pages = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new CircularProgressWidget(loading);
    spinner->setObjectName(QStringLiteral("ifoodLoading"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _pages->addWidget(loading);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ifoodCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    _cards = new QVBoxLayout(content);
    _cards->setContentsMargins(16, 16, 16, 16);
    _cards->setSpacing(12);
    _loadErrorCard = buildErrorCard("ifoodLoadErrorCard", &_loadErrorText);
    // Its message never changes, so the label is needed only here and not kept as a member.
    QLabel* unreachable = nullptr;
    _unreachableCard = buildErrorCard("ifoodUnreachableCard", &unreachable);
    unreachable->setText(QStringLiteral(
        "O servidor não conseguiu falar com o iFood agora. Tente novamente em instantes."));
    _statusCard = buildStatusCard();
    _settingsCard = buildSettingsCard();
    _menuCard = buildMenuCard();
    _ordersCard = buildOrdersCard();
    _howToCard = buildHowToCard();
    // This order is the order on the screen and the one shownCards() returns.
    for (QWidget* card : {_loadErrorCard, _unreachableCard, _statusCard, _settingsCard, _menuCard,
                          _ordersCard, _howToCard})
        _cards->addWidget(card);
    // Takes up the spare height, so few cards stay at the top instead of spreading out.
    _cards->addStretch(1);
    // Set after the layout is in place, as QScrollArea needs for the content to be sized and shown
    // properly.
    scroll->setWidget(content);
    _pages->addWidget(scroll);
    outer->addWidget(_pages, 1);
}

// Names of the cards not hidden, from top to bottom. isHidden() asks about the card itself,
// whereas isVisible() would also be false whenever the spinner page is in front.
QStringList IfoodConnectScreen::shownCards() const {
    QStringList out;
    for (int i = 0; i < _cards->count(); ++i) {
        QWidget* card = _cards->itemAt(i)->widget();
        // The layout holds seven cards and the closing stretch; the stretch is an item without a
        // widget, so card is null for it.
        if (card && !card->isHidden()) out.append(card->objectName());
    }
    return out;
}

// Copies the whole controller state into the widgets and keeps nothing of its own, so it may run
// at any time and any number of times. The status card is always there; settings, menu and orders
// need a link, and the how-to card its absence. Not connected, with apiOk true and no load error,
// leaves just the status and how-to cards.
void IfoodConnectScreen::refresh() {
    const IfoodStatus& status = _controller.status();
    const bool connected = status.connected;
    _appBar->setTitle(connected ? QStringLiteral("iFood") : QStringLiteral("Conectar ao iFood"));
    _refresh->setEnabled(!_controller.isLoading());
    _pages->setCurrentIndex(_controller.isLoading() ? 0 : 1);
    // The error text stands above the other cards and does not replace them; they go on showing
    // the status the controller holds.
    _loadErrorCard->setVisible(_controller.loadError().has_value());
    _loadErrorText->setText(_controller.loadError().value_or(QString()));
    _unreachableCard->setVisible(!status.apiOk);
    _settingsCard->setVisible(connected);
    _menuCard->setVisible(connected);
    _ordersCard->setVisible(connected);
    _howToCard->setVisible(!connected);
    refreshStatus();
    _autoAccept->setChecked(status.autoAccept());
    _autoAccept->setEnabled(!_controller.isSaving());
    refreshMenu();
    _ordersCount->setText(QString::number(status.ordersCount));
    const bool saving = _controller.isSaving();
    _connect->setEnabled(!saving);
    _connect->setText(saving ? QString() : QStringLiteral("Conectar minha loja"));
    // Spinner and caption change places: while saving, the button is disabled, without text and
    // with the spinner; afterwards the caption is back.
    _connectSpinner->setVisible(saving);
}

// Writes the fixed labels and rebuilds the detail lines from nothing, because the number of checks
// can differ from one status to the next.
void IfoodConnectScreen::refreshStatus() {
    const IfoodStatus& status = _controller.status();
    const bool connected = status.connected;
    _statusHeadline->setText(connected ? QStringLiteral("Conectado")
                                       : QStringLiteral("Não conectado"));
    const QString name = status.linkName();
    _statusLine->setText(connected ? (name.isEmpty() ? QStringLiteral("Loja do iFood") : name)
                                   : QStringLiteral("Os pedidos do iFood ainda não chegam aqui"));
    _statusMark->setText(connected ? MaterialIcons::checkCircle
                                   : MaterialIcons::removeCircleOutline);
    takeRole(_statusMark,
             connected ? QStringLiteral("successText") : QStringLiteral("disabledText"));
    _unlink->setVisible(connected);
    _unlink->setEnabled(!_controller.isSaving());

    auto* column = static_cast<QVBoxLayout*>(_statusDetails->layout());
    // takeAt() only removes an item from the layout and frees neither the item nor its widget, so
    // both are deleted by hand. An item is either a detailLine row, whose inner widgets go first,
    // or a single widget. For a row, widget() is null and deleting null does nothing; the row
    // itself goes with delete item.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    _statusDetails->setVisible(connected);
    // Leaves only after the clearing, so lines of a former link do not linger in the hidden box.
    if (!connected) return;
    if (status.hasLoja()) {
        const bool open = status.lojaAberta();
        // The back end's title wins over the built-in text, while icon and colour follow "aberta"
        // alone. Without a title, an open store reads "Loja aberta".
        detailLine(open ? MaterialIcons::checkCircle : MaterialIcons::cancel,
                   open ? "successText" : "error",
                   status.lojaTitulo().value_or(open ? QStringLiteral("Loja aberta")
                                                     : QStringLiteral("Loja fechada")),
                   open ? "successText" : "error", _statusDetails, column);
        for (const IfoodValidation& check : status.validacoes()) {
            detailLine(check.ok ? MaterialIcons::checkCircle : MaterialIcons::warning,
                       check.ok ? "successText" : "warningIcon", check.titulo, "bodyText",
                       _statusDetails, column);
            if (!check.texto.isEmpty()) {
                auto* note = new QLabel(check.texto, _statusDetails);
                note->setProperty("themeRole", QStringLiteral("secondaryText"));
                note->setFont(robotoRegular(12));
                note->setWordWrap(true);
                // The left margin sets the explanation in past the 18-pixel icon, under its
                // check's title.
                note->setContentsMargins(26, 0, 0, 0);
                column->addWidget(note);
            }
        }
        auto* line = new QFrame(_statusDetails);
        line->setProperty("themeRole", QStringLiteral("divider"));
        line->setFrameShape(QFrame::HLine);
        column->addWidget(line);
    }
    // Depends on the link record and not on the store record, so the note also appears when no
    // store details came.
    if (status.isTest()) {
        auto* note =
            new QLabel(QStringLiteral("Esta é uma loja de TESTE do portal do iFood — os "
                                      "pedidos que chegarem por ela não são vendas reais."),
                       _statusDetails);
        note->setObjectName(QStringLiteral("ifoodTestNote"));
        note->setProperty("themeRole", QStringLiteral("warningIcon"));
        note->setFont(robotoMedium(12));
        note->setWordWrap(true);
        column->addWidget(note);
    }
}

// A running job locks all three controls, so a second one cannot be started from here. The resync
// also needs a published menu, while the rebuild is offered in both states.
void IfoodConnectScreen::refreshMenu() {
    const bool published = _controller.status().syncCatalog();
    const bool busy = _controller.isBusy();
    _menu->setChecked(published);
    _menu->setEnabled(!busy);
    _menuBadge->setText(published ? QStringLiteral("ativo") : QStringLiteral("desativado"));
    takeRole(_menuBadge, published ? QStringLiteral("badgeOn") : QStringLiteral("badgeOff"));
    _menuNote->setText(
        published
            ? QStringLiteral("Os produtos e preços do Quellix estão publicados no iFood.")
            : QStringLiteral("O cardápio está indisponível para o cliente pedir pelo iFood."));
    _sync->setEnabled(!busy && published);
    _rebuild->setEnabled(!busy);
}

// The one place where outcomes are reported: red for an error, green for a success, for four
// seconds.
void IfoodConnectScreen::tell(const IfoodNotice& notice) {
    AppSnackbarRequest request;
    request.message = notice.text;
    request.backgroundColor = notice.isError ? QColor(0xD3, 0x2F, 0x2F) : QColor(0x38, 0x8E, 0x3C);
    request.colorText = QColor(Qt::white);
    request.durationMs = 4000;
    showAppSnackbar(request);
}

void IfoodConnectScreen::pasteCode() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    // An empty clipboard, or one with only blanks, leaves the code already typed in place.
    if (!text.isEmpty()) _code->setText(text);
}

// Reads the code, trims it and starts the link request. An empty field is answered with a notice
// and no request. After the request the screen learns of the new state through the controller, so
// only the notice is handled here.
void IfoodConnectScreen::connectStore() {
    if (_controller.isSaving()) return;
    const QString code = _code->text().trimmed();
    if (code.isEmpty()) {
        tell({QStringLiteral("Cole o código da sua loja."), true});
        return;
    }
    // The lambda is a coroutine and captures nothing: its closure is gone after this statement,
    // and captures would go with it. Parameters are copied into the coroutine's frame and last
    // until it ends. The QPointer becomes null when the screen is destroyed; the controller is a
    // plain pointer and must outlive the request.
    runDetached(
        [](QPointer<IfoodConnectScreen> screen, IfoodController* controller,
           QString merchantId) -> QCoro::Task<> {
            const IfoodNotice notice = co_await controller->link(merchantId);
            if (screen) screen->tell(notice);
        }(this, &_controller, code),
        QStringLiteral("conectar ao iFood"));
}

// Asks a yes or no question and waits for the answer. The arguments are taken by value, so the
// coroutine owns them however long the dialog stays open.
QCoro::Task<bool> IfoodConnectScreen::confirm(QString title, QString text, QString yes,
                                              QColor yesColor) {
    ConfirmationDialogWidget::Options options;
    options.title = std::move(title);
    options.description = std::move(text);
    options.leftButtonText = QStringLiteral("Cancelar");
    options.rightButtonText = std::move(yes);
    options.rightButtonColor = yesColor;
    // Closes the dialog with true as its result. An empty result turns into false below, so only
    // the yes button confirms.
    options.onYes = [] { Navigation::back(QVariant(true)); };
    const QVariant answer = co_await ConfirmationDialogWidget::show(std::move(options));
    co_return answer.toBool();
}

QCoro::Task<> IfoodConnectScreen::unlinkStore() {
    QPointer<IfoodConnectScreen> self(this);
    const bool yes = co_await confirm(
        QStringLiteral("Desconectar do iFood?"),
        QStringLiteral("Os pedidos do iFood param de entrar neste restaurante. Os pedidos que já "
                       "entraram continuam aqui normalmente."),
        QStringLiteral("Desconectar"), QColor(0xF4, 0x43, 0x36));
    // self is tested before _controller is used, since that member is gone together with the
    // screen. The same test follows the request before tell().
    if (!self || !yes) co_return;
    const IfoodNotice notice = co_await _controller.unlink();
    if (self) tell(notice);
}

QCoro::Task<> IfoodConnectScreen::setAutoAccept(bool value) {
    QPointer<IfoodConnectScreen> self(this);
    // Taken before the wait, so the call does not go through this again.
    IfoodController& controller = _controller;
    // The switch shows the back end's value until the back end took the new one.
    _autoAccept->setChecked(controller.status().autoAccept());
    const std::optional<IfoodNotice> notice = co_await controller.saveAutoAccept(value);
    // No notice means there is nothing to tell.
    if (self && notice) tell(*notice);
}

// Switches the menu on or off through a catalogue job. Example: with the menu published, a click
// asks for false; the switch jumps back to on, the question appears, and after a yes the
// takeOffSale job starts. Only a later status moves the switch to off.
QCoro::Task<> IfoodConnectScreen::setMenuPublished(bool value) {
    QPointer<IfoodConnectScreen> self(this);
    _menu->setChecked(_controller.status().syncCatalog());
    if (!value) {
        const bool yes = co_await confirm(
            QStringLiteral("Deixar cardápio indisponível?"),
            QStringLiteral("Todos os produtos publicados no iFood ficam indisponíveis para o "
                           "cliente pedir, sem desconectar a loja nem apagar nada. É só ligar de "
                           "novo pra voltar ao normal."),
            QStringLiteral("Deixar indisponível"), confirmOrange);
        // A no leaves everything as it was, because the switch already shows the stored value.
        if (!self || !yes) co_return;
    }
    co_await runCatalogJob(value ? IfoodCatalogAction::publish : IfoodCatalogAction::takeOffSale);
}

// Goes straight to the job without a question.
QCoro::Task<> IfoodConnectScreen::resyncMenu() {
    co_await runCatalogJob(IfoodCatalogAction::resync);
}

QCoro::Task<> IfoodConnectScreen::rebuildMenu() {
    QPointer<IfoodConnectScreen> self(this);
    const bool yes = co_await confirm(
        QStringLiteral("Apagar catálogo do iFood?"),
        QStringLiteral("Os complementos publicados são apagados de verdade. Produtos e categorias "
                       "ficam indisponíveis (o iFood não permite apagar esses dois de verdade). Em "
                       "seguida, tudo é republicado do zero a partir do cardápio atual do "
                       "Quellix."),
        QStringLiteral("Apagar e ressincronizar"), QColor(0xF4, 0x43, 0x36));
    // The screen may have closed while the question was open; the job must not start then, nor
    // after a no.
    if (!self || !yes) co_return;
    co_await runCatalogJob(IfoodCatalogAction::rebuild);
}

// The common course of the catalogue actions: start the job, show a progress dialog, follow the
// job to its end, close the dialog and report. Confirmation is the caller's task and must come
// before. The action also selects the dialog's text.
QCoro::Task<> IfoodConnectScreen::runCatalogJob(IfoodCatalogAction action) {
    QPointer<IfoodConnectScreen> self(this);
    IfoodController& controller = _controller;
    const IfoodController::JobStart start = co_await controller.startCatalogJob(action);
    if (!self) co_return;
    if (!start.jobId) {
        // A start without a job number must carry a refusal; it is read here unchecked.
        tell(*start.refusal);
        co_return;
    }
    // Created only once the job has really started. The coroutine's frame owns the dialog, so it
    // is also removed if the coroutine is destroyed early.
    auto progress = std::make_unique<ProgressDialog>(IfoodCatalog::progressText(action));
    QCoro::Task<std::optional<IfoodNotice>> following =
        controller.followCatalogJob(action, *start.jobId, [self] { return !self.isNull(); });
    const std::optional<IfoodNotice> notice = co_await std::move(following);
    // Closes the dialog before the notice appears, and does so even when the screen no longer
    // exists.
    progress.reset();
    if (self && notice) tell(*notice);
}

void IfoodConnectScreen::keyPressEvent(QKeyEvent* event) {
    // A desktop has no pull-to-refresh: F5 reloads as the pull would, without the spinner.
    if (event->key() == Qt::Key_F5) {
        runDetached(_controller.load(true), QStringLiteral("status do iFood"));
        return;
    }
    // Other keys go to the base class, which ignores what it does not use so that the parent can
    // handle it.
    QWidget::keyPressEvent(event);
}
