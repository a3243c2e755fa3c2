/*
 * Shows the restaurant's bank details, or an invitation to add them, and opens the sheet that
 * edits them. A stacked widget holds a waiting page and a scrolling page; the waiting page stays
 * until the profile is there. Each profile change reported by the follower runs the refresh, which
 * throws away the scrolling page's content and builds it again. The sheet receives copies of the
 * current values, and a changed profile reaches the screen through the same refresh.
 */
#include "features/payment/screens/bank_info_screen.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/asset_picture.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/widgets/add_bank_bottom_sheet_widget.h"
#include "features/payment/widgets/info_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

const QString bankInfoPicture = QStringLiteral("assets/image/bank_info.png");

QString bankText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Drops the sheet's result, so that the showing can run as a detached task without a value. The
// task is taken by value because the coroutine must own it while it waits.
QCoro::Task<> awaitBankSheet(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

}  // namespace

BankInfoScreen::BankInfoScreen(BankInfoScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("bankInfoScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(bankText("bank_info")));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("bankInfoBody"));
    auto* waiting = new QWidget(_body);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
    // The waiting page has to be added first: the refresh selects pages by number, 0 for waiting
    // and 1 for the content.
    _body->addWidget(waiting);

    auto* scroll = new QScrollArea(_body);
    scroll->setObjectName(QStringLiteral("bankInfoScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent, since the scroll area takes ownership of it below.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("bankInfoPage"));
    _pageColumn = new QVBoxLayout(page);
    _pageColumn->setContentsMargins(20, 20, 20, 20);
    scroll->setWidget(page);
    _body->addWidget(scroll);
    outer->addWidget(_body, 1);

    if (_d.profile) {
        // The follower is in place before the profile is requested, so the answer cannot arrive
        // unnoticed. As it belongs to this screen, its callback does not outlive the screen.
        new ControllerFollower(this, {_d.profile}, [this] { refresh(); });
        // A profile that is already loaded is used as it stands, without another request.
        if (!_d.profile->profileModel())
            runDetached(_d.profile->getProfile(), QStringLiteral("carregar o perfil"));
    }
    // Shows a profile that was already there at once; otherwise it selects the waiting page.
    refresh();
}

BankInfoScreen::~BankInfoScreen() = default;

void BankInfoScreen::refresh() {
    if (!_d.profile || !_d.profile->profileModel()) {
        _body->setCurrentIndex(0);
        return;
    }
    // The old content must go before the new is added, or each profile change would stack another
    // copy below the last.
    clearLayout(_pageColumn);
    QWidget* page = _pageColumn->parentWidget();
    // The bank name alone decides: when it is absent the invitation shows, even if other details
    // are set, while a present but empty name still gives the rows.
    QWidget* content = _d.profile->profileModel()->bankName ? buildRows(page) : buildEmpty(page);
    // Equal stretches above and below centre the content vertically.
    _pageColumn->addStretch(1);
    _pageColumn->addWidget(content);
    _pageColumn->addStretch(1);
    _body->setCurrentIndex(1);
}

QWidget* BankInfoScreen::buildEmpty(QWidget* parent) {
    auto* empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("bankInfoEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(20);
    // The picture's side follows the window's width less 100, held between 100 and 400: a width of
    // 360 gives 260, one of 1280 gives 400. It is worked out when the content is built, so a
    // resize alone does not change it.
    const int side = qBound(100, window()->width() - 100, 400);
    QLabel* picture =
        assetPicture(bankInfoPicture, MaterialIcons::accountBalance, "disabledText", side, empty);
    picture->setObjectName(QStringLiteral("bankInfoPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    QLabel* note = themedLabel(bankText("currently_no_bank_account_added"),
                               {"disabledText", 12, QFont::Normal, TextWrap::words}, empty,
                               QStringLiteral("bankInfoEmptyText"));
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    auto* add = new CustomButtonWidget(
        bankText("add_bank"), [this] { openSheet(false); }, empty);
    add->setObjectName(QStringLiteral("addBankButton"));
    column->addWidget(add);
    return empty;
}

QWidget* BankInfoScreen::buildRows(QWidget* parent) {
    // Needs a loaded profile, which the refresh has checked before it calls this.
    const ProfileModel& profile = *_d.profile->profileModel();
    struct Row {
        const char* title;
        QString icon;
        QString glyph;
        std::optional<QString> value;
    };
    const Row rows[] = {
        {"bank_name", QStringLiteral("assets/image/bank.png"), MaterialIcons::accountBalance,
         profile.bankName},
        {"branch_name", QStringLiteral("assets/image/branch.png"), MaterialIcons::store,
         profile.branch},
        {"holder_name", QStringLiteral("assets/image/user.png"), MaterialIcons::person,
         profile.holderName},
        {"account_no", QStringLiteral("assets/image/credit_card.png"), MaterialIcons::creditCard,
         profile.accountNo},
    };
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("bankInfoRows"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    int index = 0;
    for (const Row& row : rows) {
        // Only the bank name is sure to be present here; a missing branch, holder or account
        // number shows as an empty value.
        auto* info = new InfoWidget(row.icon, row.glyph, bankText(row.title),
                                    row.value.value_or(QString()), box);
        // The rows are named in table order, from bankInfoRow_0 to bankInfoRow_3, so reordering
        // the table changes which detail a name stands for.
        info->setObjectName(QStringLiteral("bankInfoRow_%1").arg(index++));
        column->addWidget(info);
    }
    column->addSpacing(20);
    auto* edit = new CustomButtonWidget(
        bankText("edit"), [this] { openSheet(true); }, box);
    edit->setObjectName(QStringLiteral("editBankButton"));
    column->addWidget(edit);
    return box;
}

// The flag separates editing from adding: without it the sheet starts with no values.
void BankInfoScreen::openSheet(bool withCurrentValues) {
    BankInfoRules::Values given;
    if (withCurrentValues && _d.profile && _d.profile->profileModel()) {
        const ProfileModel& profile = *_d.profile->profileModel();
        // The values are given by position, so their order matters: bank, branch, holder, account
        // number.
        given = {profile.bankName, profile.branch, profile.holderName, profile.accountNo};
    }
    // The factory captures this local pointer and a copy of the values instead of the screen, so
    // it does not depend on the screen when it runs. Without a payment controller the tap does
    // nothing.
    PaymentController* payment = _d.payment;
    if (!payment) return;
    ViewFactory sheet = [payment, given] { return new AddBankBottomSheetWidget(payment, given); };
    runDetached(awaitBankSheet(Navigation::showView(ViewKind::bottomSheet, std::move(sheet))),
                QStringLiteral("editar os dados bancários"));
}
