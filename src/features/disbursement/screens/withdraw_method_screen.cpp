/*
 * Lists the saved payout methods as cards and keeps them in step with DisbursementController. Each
 * refresh() picks one of three pages; when the list differs from the one last built, it goes
 * through rebuildCards() to addCards(), which makes the cards in batches over several turns of the
 * event loop. A generation number ties each batch to its list, so that a late batch cannot add
 * cards to a newer one. Making a default and deleting go back through the controller.
 */
#include "features/disbursement/screens/withdraw_method_screen.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/helpers/withdraw_method_rules.h"
#include "features/disbursement/widgets/confirm_dialog_widget.h"
#include "features/disbursement/widgets/saved_method_card_widget.h"
#include "features/payment/controllers/payment_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/payout_method_check.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int methodFabSide = 56;
// About a tall window's worth of cards.
constexpr int cardsPerTurn = 10;
// Also used for the list's bottom margin: 56 + 2 * 20 = 96 pixels, so the last card can be
// scrolled clear of the floating button.
constexpr int methodFabMargin = 20;

// Only sets the load going; nothing here uses a result. The payment controller has to outlive the
// wait.
QCoro::Task<> loadKindsAhead(PaymentController* payment) {
    co_await payment->getWithdrawMethodList();
}

// The check holds nothing the screen owns: it may answer after the screen is gone.
QCoro::Task<> runListCheck(std::shared_ptr<PayoutMethodCheck> check, bool canShowDialog) {
    // The shared pointer was taken by value, so this frame keeps the check alive until it has
    // answered.
    co_await check->enableDisbursementWarningMessage(false, canShowDialog);
}

QCoro::Task<> awaitDeleteQuestion(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

}  // namespace

WithdrawMethodScreen::WithdrawMethodScreen(WithdrawMethodScreenDeps deps, bool isFromDashboard,
                                           QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _isFromDashboard(isFromDashboard) {
    setObjectName(QStringLiteral("withdrawMethodScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(
        new CustomAppBarWidget(Messages::text(QStringLiteral("disbursement_methods"))));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("withdrawMethodBody"));
    auto* waiting = new QWidget(_body);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
    // Pages are numbered in the order they are added, and refresh() relies on it: 0 is the
    // spinner, 1 the "no method" text, 2 the list.
    _body->addWidget(waiting);
    QLabel* none = themedLabel(Messages::text(QStringLiteral("no_method_found")), {"bodyText", 14},
                               _body, QStringLiteral("noMethodFound"));
    none->setAlignment(Qt::AlignCenter);
    _body->addWidget(none);
    auto* scroll = new QScrollArea(_body);
    scroll->setObjectName(QStringLiteral("withdrawMethodScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    _listColumn = new QVBoxLayout(list);
    _listColumn->setContentsMargins(16, 16, 16, methodFabSide + 2 * methodFabMargin);
    _listColumn->setSpacing(12);
    // addCards() inserts before the last item of this column, so the stretch must be there before
    // any card is.
    _listColumn->addStretch(1);
    scroll->setWidget(list);
    _body->addWidget(scroll);
    outer->addWidget(_body, 1);

    // A direct child that is in no layout, so that it can float over the body; resizeEvent() gives
    // it its place.
    _add = new QToolButton(this);
    _add->setObjectName(QStringLiteral("addMethodButton"));
    _add->setProperty("themeRole", QStringLiteral("floatingButton"));
    _add->setText(MaterialIcons::add);
    _add->setFont(AppFonts::iconFont(28));
    _add->setFixedSize(methodFabSide, methodFabSide);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QToolButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::addWithdrawMethod); });

    // Followed before the loads start, so changes they cause are not missed; the closing refresh()
    // shows what the controller already holds.
    new ControllerFollower(this, {_d.disbursement}, [this] { refresh(); });
    if (_d.payment)
        runDetached(loadKindsAhead(_d.payment),
                    QStringLiteral("carregar os tipos de método de saque"));
    if (_d.check)
        runDetached(runListCheck(_d.check, !_isFromDashboard),
                    QStringLiteral("verificar o método de repasse"));
    refresh();
}

WithdrawMethodScreen::~WithdrawMethodScreen() = default;

// Keeps the button in the bottom right corner. In a screen of 400 by 800 it goes to x = 400 - 56 -
// 20 = 324 and y = 800 - 56 - 20 = 724. It is raised because the body covers the same area.
void WithdrawMethodScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _add->move(width() - methodFabSide - methodFabMargin,
               height() - methodFabSide - methodFabMargin);
    _add->raise();
}

// No body yet means the spinner, and a body with a missing or empty list means the "no method"
// text. Both return early and leave the built cards as they are, so the same list coming back
// finds them again.
void WithdrawMethodScreen::refresh() {
    const std::optional<DisbursementMethodBody>& body = _d.disbursement->disbursementMethodBody();
    if (!body) {
        _body->setCurrentIndex(0);
        return;
    }
    const QList<Methods> methods = body->methods.value_or(QList<Methods>());
    if (methods.isEmpty()) {
        _body->setCurrentIndex(1);
        return;
    }
    // The cards are made anew only when the list itself changed; the flags only move spinners.
    if (!_built || *_built != methods) rebuildCards(methods);
    // Runs over the cards made so far, which may be fewer than the methods; addCards() sets the
    // same state on those that come later.
    const bool loading = _d.disbursement->isLoading();
    for (qsizetype i = 0; i < _cards.size(); ++i)
        _cards.at(i)->setDefaultInProgress(loading && _d.disbursement->defaultIndex() == i);
    _body->setCurrentIndex(2);
}

// The new list and generation are set before addCards() runs, because it reads both. The card
// pointers are dropped along with the widgets they stood for, and the stretch is put back since
// the column was emptied.
void WithdrawMethodScreen::rebuildCards(const QList<Methods>& methods) {
    _built = methods;
    ++_cardGeneration;
    clearLayout(_listColumn);
    _cards.clear();
    _listColumn->addStretch(1);
    addCards(_cardGeneration);
}

// Makes the next batch, starting after the cards already there: 23 methods come as 0 to 9, 10 to
// 19 and 20 to 22. The timer has the screen as its context, so a waiting batch is dropped if the
// screen is destroyed.
void WithdrawMethodScreen::addCards(int generation) {
    // A newer list replaced the one these cards were for.
    if (generation != _cardGeneration || !_built) return;
    const QList<Methods>& methods = *_built;
    QWidget* list = _listColumn->parentWidget();
    const qsizetype end = qMin(methods.size(), _cards.size() + cardsPerTurn);
    for (qsizetype i = _cards.size(); i < end; ++i) {
        const int index = int(i);
        // Deletion goes by id and making a default by position. The id is copied into the card's
        // action; a method without one gets 0.
        const qint64 id = methods.at(i).id.value_or(0);
        auto* card = new SavedMethodCardWidget(
            methods.at(i), [this, index] { makeDefault(index); }, [this, id] { confirmDelete(id); },
            list);
        card->setObjectName(QStringLiteral("savedMethodCard_%1").arg(i));
        card->setDefaultInProgress(_d.disbursement->isLoading() &&
                                   _d.disbursement->defaultIndex() == index);
        // Before the closing stretch.
        _listColumn->insertWidget(_listColumn->count() - 1, card);
        _cards.append(card);
    }
    // The window's worth first; the rest in the turns that follow, so the list answers at once
    // however many methods the restaurant keeps.
    if (_cards.size() < methods.size())
        QTimer::singleShot(0, this, [this, generation] { addCards(generation); });
}

// Reads the method from the controller's current list, not from the built copy, hence the range
// check. The index goes along because refresh() compares the controller's default index with the
// card positions to place the spinner.
void WithdrawMethodScreen::makeDefault(int index) {
    const std::optional<DisbursementMethodBody>& body = _d.disbursement->disbursementMethodBody();
    if (!body || !body->methods || index < 0 || index >= body->methods->size()) return;
    runDetached(_d.disbursement->makeDefaultMethod(
                    WithdrawMethodRules::makeDefaultBody(body->methods->at(index)), index),
                QStringLiteral("tornar padrão o método de repasse"));
}

void WithdrawMethodScreen::confirmDelete(qint64 id) {
    // Copied to a local so that the factory captures the controller and not this screen.
    DisbursementController* controller = _d.disbursement;
    ViewFactory dialog = [controller, id] { return new ConfirmDialogWidget(controller, id); };
    runDetached(awaitDeleteQuestion(Navigation::showView(ViewKind::dialog, std::move(dialog))),
                QStringLiteral("confirmar a exclusão do método de repasse"));
}
