/*
 * Shows the withdraw requests held by the payment controller and lets the user narrow them by
 * status. The filtering itself happens in the controller: a menu entry or the back control hands
 * it an index, and refresh() then reads the controller's list into the row model. The constructor
 * builds the view, registers refresh() as the follower's callback and calls it once. The page has
 * two states, list or empty notice, and the model's row count alone decides between them.
 */
#include "features/payment/screens/withdraw_request_history_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/screens/wallet_screen_sections.h"
#include "features/payment/widgets/wallet_row_list.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Pending in the accent, approved green, denied in the error colour, "All" as any text.
const char* filterRole(int index) {
    // The index is a position in PaymentController::statusList, as openFilterMenu() passes it, so
    // the order of that list and these cases must agree. Index 0 and anything past 3 take the
    // default.
    switch (index) {
        case 1:
            return "primaryText";
        case 2:
            return "successText";
        case 3:
            return "error";
        default:
            return "bodyText";
    }
}

}  // namespace

WithdrawRequestHistoryScreen::WithdrawRequestHistoryScreen(WalletScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("withdrawRequestHistoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    _filter = new QToolButton;
    _filter->setObjectName(QStringLiteral("withdrawFilterButton"));
    _filter->setProperty("themeRole", QStringLiteral("iconButton"));
    _filter->setText(MaterialIcons::arrowDropDown);
    _filter->setFont(AppFonts::iconFont(24));
    _filter->setFixedSize(34, 34);
    _filter->setCursor(Qt::PointingHandCursor);
    connect(_filter, &QToolButton::clicked, this, [this] { openFilterMenu(); });
    outer->addWidget(new CustomAppBarWidget(
        Messages::text(QStringLiteral("withdraw_request_history")), true, [this] { goBack(); },
        _filter));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("withdrawHistoryBody"));
    _model = new WalletRowModel(this);
    EntityGridView::Options options;
    options.margins = QMargins(16, 8, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<WalletRowDelegate>(*_model, false), options,
                               _body);
    _list->setObjectName(QStringLiteral("withdrawHistoryList"));
    // The order of these two calls fixes the page numbers refresh() uses: the list becomes 0, the
    // notice 1.
    _body->addWidget(_list);
    _body->addWidget(WalletSections::nothingFound(_body));
    outer->addWidget(_body, 1);

    new ControllerFollower(this, {_d.payment}, [this] { refresh(); });
    refresh();
}

WithdrawRequestHistoryScreen::~WithdrawRequestHistoryScreen() = default;

void WithdrawRequestHistoryScreen::refresh() {
    // Opened by its route before the wallet loaded the list, it has nothing to show.
    const auto& list = _d.payment->withdrawList();
    // A list that is not loaded yet counts as an empty one, so both cases give 0 rows and show
    // page 1.
    _model->setRequests(list.value_or(QList<WithdrawModel>()));
    _body->setCurrentIndex(_model->rowCount() > 0 ? 0 : 1);
}

QMenu* WithdrawRequestHistoryScreen::openFilterMenu() {
    auto* menu = new QMenu(_filter);
    menu->setObjectName(QStringLiteral("withdrawFilterMenu"));
    // Each click builds a new menu. Although _filter is its parent, it is deleted as soon as it
    // closes, so a pointer returned from here must not be kept past that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList& labels = PaymentController::statusList;
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0) menu->addSeparator();
        auto* action = new QWidgetAction(menu);
        auto* entry = new TapArea(
            [this, menu, i] {
                // The menu owns this entry and so the running callback too. Deletion on close is
                // deferred to the event loop, which is why chooseFilter() can still run after
                // close().
                menu->close();
                chooseFilter(i);
            },
            menu);
        entry->setObjectName(QStringLiteral("withdrawFilter_%1").arg(i));
        entry->setMinimumSize(140, 36);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(16, 4, 16, 4);
        row->addWidget(themedLabel(Messages::text(labels.at(i).toLower()),
                                   {filterRole(i), 14, QFont::Normal}, entry));
        action->setDefaultWidget(entry);
        menu->addAction(action);
    }
    // The point is the button's lower left corner, 34 pixels below its top. popup() returns at
    // once, unlike exec(), so the caller gets the menu while it is open.
    menu->popup(_filter->mapToGlobal(QPoint(0, _filter->height())));
    return menu;
}

void WithdrawRequestHistoryScreen::chooseFilter(int index) {
    // The model is not touched here; the rows change only when refresh() reads the controller's
    // list again.
    _d.payment->filterWithdrawList(index);
}

void WithdrawRequestHistoryScreen::goBack() {
    // Index 0 is the same choice as the first menu entry. The filter lives in the controller, so
    // it would outlast this screen without this call.
    _d.payment->filterWithdrawList(0);
    Navigation::back();
}
