/*
 * Shows the controller's coupons as cards and runs the actions on them: adding, editing, deleting,
 * switching the status and showing details. rebuild() redraws the whole list from the controller,
 * at construction and whenever the follower fires. Signals from the cards and the dialog start
 * detached coroutines, which call the controller and reload the list after a successful change.
 * Because those coroutines can outlast the screen or the list they began with, they work on ids,
 * copies and guarded pointers.
 */
#include "features/coupon/screens/coupon_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/progress_dialog.h"
#include "common/widgets/pull_to_refresh.h"
#include "common/widgets/themed_label.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_card_dialogue_widget.h"
#include "features/coupon/widgets/coupon_card_widget.h"
#include "features/language/controllers/localization_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The controller is a parameter so that the coroutine's own frame holds the pointer; the task does
// not depend on the lambda that started it.
QCoro::Task<> couponListLoad(CouponController* controller) {
    co_await controller->getCouponList();
}

}  // namespace

CouponScreen::CouponScreen(CouponScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("couponScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(Messages::text(QStringLiteral("coupon")), true, {}, nullptr, this));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("couponScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    CouponController* controller = _deps.controller;
    _pull = new PullToRefresh(
        _scroll, [controller] { return couponListLoad(controller); }, QStringLiteral("cupons"),
        this);
    _pull->pullOnF5(this);
    page->addWidget(_pull);
    auto* content = new QWidget(_scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    _list = new QVBoxLayout(content);
    // The bottom margin leaves room for the floating add button: 56 for its height and 16 for its
    // distance from the edge make 72, and 16 more separate it from the last card.
    _list->setContentsMargins(16, 16, 16, 88);
    _list->setSpacing(12);
    _scroll->setWidget(content);
    page->addWidget(_scroll, 1);

    // Belongs to no layout, so that it can float over the list; resizeEvent() places it.
    _add = new QPushButton(MaterialIcons::addCircle, this);
    _add->setObjectName(QStringLiteral("couponAddButton"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(28));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this,
            [this] { runDetached(openForm(std::nullopt), QStringLiteral("novo cupom")); });

    // The follower is attached before the load starts, so the arriving list triggers a redraw. The
    // direct rebuild() shows what the controller already holds, or the spinner, in the meantime.
    new ControllerFollower(this, {_deps.controller}, [this] { rebuild(); });
    rebuild();
    runDetached(couponListLoad(controller), QStringLiteral("cupons"));
}

CouponScreen::~CouponScreen() = default;

// Without a localization controller the cards are laid out left to right.
bool CouponScreen::rightToLeft() const {
    return _deps.localization && !_deps.localization->isLtr();
}

void CouponScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the button 16 from the right and bottom edges: in a screen of 400 by 800 its corner
    // goes to 328, 728. raise() keeps it above the scroll area.
    _add->move(width() - _add->width() - 16, height() - _add->height() - 16);
    _add->raise();
}

QList<CouponCardWidget*> CouponScreen::cards() const {
    return _scroll->widget()->findChildren<CouponCardWidget*>(Qt::FindDirectChildrenOnly);
}

void CouponScreen::rebuild() {
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    QWidget* box = _scroll->widget();
    const std::optional<QList<CouponBodyModel>>& coupons = _deps.controller->couponList();
    // No list at all and an empty list are different states: the first shows a spinner, the second
    // the "no coupon" text.
    if (!coupons) {
        auto* spinner = new CircularProgressWidget(box);
        spinner->setObjectName(QStringLiteral("couponLoading"));
        spinner->setFixedSize(32, 32);
        _list->addWidget(spinner, 0, Qt::AlignHCenter);
        _list->addStretch(1);
        return;
    }
    if (coupons->isEmpty()) {
        QLabel* empty = themedLabel(Messages::text(QStringLiteral("no_coupon_found")),
                                    {"hint", 15, QFont::Normal, TextWrap::words}, box,
                                    QStringLiteral("couponEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _list->addWidget(empty);
        _list->addStretch(1);
        return;
    }
    const bool rtl = rightToLeft();
    for (int i = 0; i < coupons->size(); ++i) {
        // This reference is good only during the loop, as a reload may replace the list. The
        // handlers below therefore capture the id or the index by value.
        const CouponBodyModel& coupon = coupons->at(i);
        auto* card = new CouponCardWidget(coupon, rtl, box);
        card->setObjectName(QStringLiteral("couponCard_") + QString::number(i));
        const qint64 id = coupon.id.value_or(0);
        connect(card, &CouponCardWidget::statusToggled, this, [this, id](bool on) {
            runDetached(toggleStatus(id, on), QStringLiteral("status do cupom"));
        });
        connect(card, &CouponCardWidget::deleteRequested, this,
                [this, id] { runDetached(confirmDelete(id), QStringLiteral("excluir cupom")); });
        connect(card, &CouponCardWidget::editRequested, this,
                [this, id] { runDetached(editFetched(id), QStringLiteral("editar cupom")); });
        // Details go by position, not by id, so showDetails() checks the index again against the
        // list of that moment.
        connect(card, &CouponCardWidget::tapped, this,
                [this, i] { runDetached(showDetails(i), QStringLiteral("cupom")); });
        _list->addWidget(card);
    }
    _list->addStretch(1);
}

QCoro::Task<> CouponScreen::toggleStatus(qint64 couponId, bool active) {
    CouponController* controller = _deps.controller;
    const bool changed = co_await controller->changeStatus(couponId, active);
    // The list is fetched again only when the controller reports success.
    if (changed) co_await controller->getCouponList();
}

QCoro::Task<> CouponScreen::confirmDelete(qint64 couponId) {
    CouponController* controller = _deps.controller;
    ConfirmationDialogWidget::Options question;
    question.icon = QStringLiteral("assets/image/warning.png");
    question.title = Messages::text(QStringLiteral("are_you_sure_to_delete"));
    question.description = Messages::text(QStringLiteral("you_want_to_delete_this_coupon"));
    // Captures the controller and the id but not the screen, so a confirmed deletion goes through
    // even if the screen has closed by then.
    question.onYes = [controller, couponId] {
        // The inner lambda captures nothing and takes its values as parameters. A coroutine's
        // parameters are copied into its frame, while captures would vanish with the temporary
        // lambda at the first suspension.
        runDetached(
            [](CouponController* c, qint64 id) -> QCoro::Task<> {
                if (co_await c->deleteCoupon(id)) co_await c->getCouponList();
            }(controller, couponId),
            QStringLiteral("excluir cupom"));
    };
    QCoro::Task<QVariant> asking = ConfirmationDialogWidget::show(std::move(question), false);
    co_await std::move(asking);
}

QCoro::Task<> CouponScreen::editFetched(qint64 couponId) {
    QPointer<CouponScreen> self(this);
    CouponController* controller = _deps.controller;
    std::optional<CouponBodyModel> coupon;
    {
        // The inner block ends the progress dialog's life before the form opens; without it the
        // overlay would last until the form's task had finished.
        const ProgressDialog overlay;
        coupon = co_await controller->getCouponDetails(couponId);
    }
    // The screen may have been destroyed during the request, and openForm() needs its members. A
    // failed fetch gives no coupon and opens nothing.
    if (!self || !coupon) co_return;
    co_await openForm(std::move(coupon));
}

QCoro::Task<> CouponScreen::openForm(std::optional<CouponBodyModel> coupon) {
    // Asked for anew at every opening. Without a provider the form gets defaults, and this
    // screen's controller fills in when none was supplied.
    AddCouponScreenDeps form = _deps.formDeps ? _deps.formDeps() : AddCouponScreenDeps();
    if (!form.controller) form.controller = _deps.controller;
    // The factory holds its own copies, so it needs neither this screen nor the caller's coupon
    // when it runs.
    ViewFactory factory = [form, coupon]() -> QWidget* {
        return new AddCouponScreen(form, coupon);
    };
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

QCoro::Task<> CouponScreen::showDetails(int index) {
    const std::optional<QList<CouponBodyModel>>& coupons = _deps.controller->couponList();
    // The list may have shrunk or gone since the card was drawn, so a stale index ends here.
    if (!coupons || index < 0 || index >= coupons->size()) co_return;
    QPointer<CouponScreen> self(this);
    CouponController* controller = _deps.controller;
    // A copy, because the dialog can stay open across a reload that replaces the list.
    const CouponBodyModel coupon = coupons->at(index);
    ViewFactory factory = [self, coupon, index, controller]() -> QWidget* {
        auto* dialog = new CouponCardDialogueWidget(coupon, index, *controller);
        QPointer<CouponCardDialogueWidget> shown(dialog);
        // With the dialog as context object the connection ends with the dialog, while self covers
        // the screen going first. Switching the status leaves the dialog open, unlike editing and
        // deleting.
        QObject::connect(
            dialog, &CouponCardDialogueWidget::statusToggled, dialog, [self](qint64 id, bool on) {
                if (self)
                    runDetached(self->toggleStatus(id, on), QStringLiteral("status do cupom"));
            });
        QObject::connect(dialog, &CouponCardDialogueWidget::editRequested, dialog,
                         [self, shown](const CouponBodyModel& record) {
                             if (shown) Navigation::closeView(shown);
                             if (self)
                                 runDetached(self->openForm(record),
                                             QStringLiteral("editar cupom"));
                         });
        QObject::connect(
            dialog, &CouponCardDialogueWidget::deleteRequested, dialog, [self, shown](qint64 id) {
                // The dialog is closed first, so the confirmation does not stack on the details of
                // the coupon being deleted.
                if (shown) Navigation::closeView(shown);
                if (self) runDetached(self->confirmDelete(id), QStringLiteral("excluir cupom"));
            });
        return dialog;
    };
    co_await Navigation::showView(ViewKind::dialog, std::move(factory));
}
