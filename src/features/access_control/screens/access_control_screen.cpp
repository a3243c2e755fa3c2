/*
 * Shows the signed-in account's own authorisation settings, with a save button for the owner and
 * only an explanatory note for an employee. The constructor lays out the page with a loader and
 * starts the load; once that ends, buildCard() replaces the loader with the checklist. Changes
 * gather in _edited and reach the controller only through save(). The button and its spinner
 * follow the controller's isSaving(), read again at each changed signal.
 */
#include "features/access_control/screens/access_control_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/widgets/access_control_checklist.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"

AccessControlScreen::AccessControlScreen(AccessControlController& controller, bool isOwner,
                                         QWidget* parent)
    : QWidget(parent), _controller(controller), _isOwner(isOwner) {
    setObjectName(QStringLiteral("accessControlScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Controle de Acesso"), true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("accessControlBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _body = new QVBoxLayout(body);
    _body->setContentsMargins(16, 16, 16, 16);
    _loader = new CircularProgressWidget(body);
    _loader->setObjectName(QStringLiteral("accessControlLoader"));
    _body->addStretch(1);
    _body->addWidget(_loader, 0, Qt::AlignCenter);
    _body->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // The signal may arrive before the card is built; refreshSaveArea() then returns early. Giving
    // this as the context ends the connection with the screen.
    connect(&_controller, &Controller::changed, this, [this] { refreshSaveArea(); });
    // Kept last because a QCoro task starts running at once: a load that finishes without
    // suspending builds the card right here and needs _body in place.
    runDetached(load(), QStringLiteral("access control screen load"));
}

AccessControlScreen::~AccessControlScreen() = default;

QCoro::Task<> AccessControlScreen::load() {
    // The screen can be destroyed while the load is under way, and the coroutine goes on without
    // it. No member may be touched after the await until this pointer has been tested.
    QPointer<AccessControlScreen> self(this);
    co_await _controller.loadMySettings();
    if (!self) co_return;
    // A copy, so ticking boxes leaves the controller's settings alone until a save.
    _edited = _controller.mySettings();
    _loading = false;
    buildCard();
}

void AccessControlScreen::buildCard() {
    // Drop the loader and its centring stretches.
    while (QLayoutItem* item = _body->takeAt(0)) {
        // takeAt() gives up ownership of the item, and deleting a layout item does not delete its
        // widget, so both are deleted here. The widget goes first because it is reached through
        // the item; a stretch has none, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    // The loader was deleted in the loop above, so its pointer must not be left dangling.
    _loader = nullptr;
    QWidget* parentBody = _body->parentWidget();
    auto* card = new QWidget(parentBody);
    card->setObjectName(QStringLiteral("accessControlCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("Ações"), card);
    heading->setObjectName(QStringLiteral("accessControlHeading"));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    heading->setFont(robotoBold(16));
    column->addWidget(heading);
    auto* note = new QLabel(
        _isOwner
            ? QStringLiteral("Em quais dessas ações suas credenciais podem ser usadas pra "
                             "autorizar outra pessoa.")
            : QStringLiteral("O restaurante configura, no seu cadastro de funcionário, quais "
                             "dessas ações suas credenciais podem autorizar pra outra pessoa."),
        card);
    note->setObjectName(QStringLiteral("accessControlNote"));
    note->setProperty("themeRole", QStringLiteral("hint"));
    note->setFont(robotoRegular(12));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    column->addWidget(note);
    column->addSpacing(4);

    // The callback replaces _edited as a whole, so it holds the full set of flags that save()
    // sends.
    _checklist = new AccessControlChecklist(
        _edited, !_isOwner,
        [this](const AccessControlSettingsModel& settings) { _edited = settings; }, card);
    column->addWidget(_checklist);

    // An employee's card gets neither button nor spinner, which is why refreshSaveArea() tests for
    // the button.
    if (_isOwner) {
        column->addSpacing(8);
        _saveButton = new QPushButton(QStringLiteral("Salvar"), card);
        _saveButton->setObjectName(QStringLiteral("accessControlSave"));
        _saveButton->setProperty("themeRole", QStringLiteral("primaryButton"));
        _saveButton->setFont(robotoBold(14));
        _saveButton->setFixedHeight(44);
        _saveButton->setCursor(Qt::PointingHandCursor);
        connect(_saveButton, &QPushButton::clicked, this, [this] { save(); });
        column->addWidget(_saveButton);
        _saveSpinner = new CircularProgressWidget(card);
        _saveSpinner->setObjectName(QStringLiteral("accessControlSaveSpinner"));
        column->addWidget(_saveSpinner, 0, Qt::AlignCenter);
    }
    _body->addWidget(card);
    // Takes up the spare height, so the card stays at the top of the page.
    _body->addStretch(1);
    // Sets the first state of the pair: without it the button and the spinner would both show
    // until the next changed signal. It also covers a save still running in the controller when
    // the card appears.
    refreshSaveArea();
}

void AccessControlScreen::save() {
    // The isSaving() test drops a second click while a save is running.
    if (!_isOwner || _loading || _controller.isSaving()) return;
    runDetached(runSave(_edited), QStringLiteral("access control screen save"));
    // The save has already entered the controller by now, so a saving state set there shows at
    // once.
    refreshSaveArea();
}

// The settings are passed by value, so boxes ticked during the request do not alter what is sent.
// No member is used after the await, so this needs no QPointer as load() does.
QCoro::Task<> AccessControlScreen::runSave(AccessControlSettingsModel settings) {
    const bool saved = co_await _controller.saveMySettings(settings);
    // The message belongs to the save, shown even when the screen was left meanwhile.
    if (saved)
        showCustomSnackBar(QStringLiteral("Configuração salva."), false);
    else
        showCustomSnackBar(QStringLiteral("Não foi possível salvar. Tente de novo."), true);
}

void AccessControlScreen::refreshSaveArea() {
    // The spinner is created together with the button, so this one test covers both.
    if (!_saveButton) return;
    const bool saving = _controller.isSaving();
    // Exactly one of the two is shown: the button while idle, the spinner while saving.
    _saveButton->setVisible(!saving);
    _saveSpinner->setVisible(saving);
}
