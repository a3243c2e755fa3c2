/*
 * Shows the payout report held by DisbursementController and asks for a fresh one on opening. The
 * controller's changes lead to refresh(), which picks the spinner or rebuilds the whole report
 * column; the profile's changes lead to refreshPicture(), which touches only the picture in the
 * bar. Rows carry just their position, and openPayout() looks that up in the controller's current
 * report before it shows a dialog.
 */
#include "features/disbursement/screens/disbursement_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/widgets/disbursement_row_widget.h"
#include "features/disbursement/widgets/disbursement_status_card_widget.h"
#include "features/disbursement/widgets/payment_information_dialog_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

namespace {

constexpr int ownerPictureSide = 36;

// Drops the dialog's result and keeps its task alive in this frame until the dialog is done.
QCoro::Task<> awaitPayoutDialog(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

// Makes the strip of totals. The cards have a fixed width, so the strip's minimum width can exceed
// the window's and the area then scrolls sideways: with cards of 600 the strip needs 3 * 600 + 2 *
// 12 = 1824 pixels. A total missing from the report is shown as 0.
QWidget* payoutStatusCards(const DisbursementReportModel& report, QWidget* parent, int cardWidth) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("payoutStatusCardsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, because setWidget() below takes ownership of it.
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const struct {
        double amount;
        const char* title;
        bool pending;
        bool completed;
    } cards[] = {
        {report.pending.value_or(0), "pending_disbursements", true, false},
        {report.completed.value_or(0), "completed_disbursements", false, true},
        {report.canceled.value_or(0), "canceled_transactions", false, false},
    };
    for (const auto& card : cards) {
        auto* widget = new DisbursementStatusCardWidget(
            card.amount, Messages::text(QString::fromLatin1(card.title)), card.pending,
            card.completed, strip);
        widget->setFixedWidth(cardWidth);
        row->addWidget(widget);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // Measured after the cards were added, since the strip's size hint comes from them. The extra
    // 16 leaves height beyond the cards, as the area has no vertical scroll bar to reach what does
    // not fit.
    scroll->setFixedHeight(strip->sizeHint().height() + 16);
    return scroll;
}

}  // namespace

DisbursementScreen::DisbursementScreen(DisbursementScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("disbursementScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar gets this box once and for all; refreshPicture() later swaps only what is inside it.
    auto* pictureBox = new QWidget;
    pictureBox->setFixedSize(ownerPictureSide, ownerPictureSide);
    _pictureHolder = new QVBoxLayout(pictureBox);
    _pictureHolder->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("disbursement")), true,
                                            {}, pictureBox));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("disbursementBody"));
    auto* waiting = new QWidget(_body);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
    // The order of adding sets the page numbers that refresh() uses: the spinner is 0 and the
    // report is 1.
    _body->addWidget(waiting);
    auto* scroll = new QScrollArea(_body);
    scroll->setObjectName(QStringLiteral("disbursementScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* report = new QWidget;
    _reportColumn = new QVBoxLayout(report);
    _reportColumn->setContentsMargins(16, 16, 16, 16);
    _reportColumn->setSpacing(12);
    scroll->setWidget(report);
    _body->addWidget(scroll);
    outer->addWidget(_body, 1);

    // The followers are set up before the load starts, because a QCoro task begins running as soon
    // as it is called. The direct calls at the end then show whatever the controllers already
    // hold, without waiting for a change. Both need the layouts made above.
    new ControllerFollower(this, {_d.disbursement}, [this] { refresh(); });
    if (_d.profile) new ControllerFollower(this, {_d.profile}, [this] { refreshPicture(); });
    runDetached(_d.disbursement->getDisbursementReport(),
                QStringLiteral("carregar o relatório de repasses"));
    refresh();
    refreshPicture();
}

DisbursementScreen::~DisbursementScreen() = default;

// Joins the base address and the image name with a slash: "base" and "a.png" give "base/a.png".
// When nobody is signed in, or the profile or its image is missing, the name stays empty and the
// result is "base/".
QString DisbursementScreen::pictureAddress() const {
    const QString base = _d.vendorImageBase ? _d.vendorImageBase() : QString();
    QString image;
    const bool loggedIn = _d.isLoggedIn && _d.isLoggedIn();
    if (loggedIn && _d.profile && _d.profile->profileModel())
        image = _d.profile->profileModel()->image.value_or(QString());
    return base + QStringLiteral("/") + image;
}

void DisbursementScreen::refreshPicture() {
    const QString address = pictureAddress();
    // A profile change that leaves the address as it was keeps the present picture widget instead
    // of making a new one.
    if (address == _shownPicture && _pictureHolder->count() > 0) return;
    _shownPicture = address;
    clearLayout(_pictureHolder);
    auto* picture =
        new CustomImageWidget(address, ownerPictureSide, ownerPictureSide, BoxFit::cover);
    picture->setObjectName(QStringLiteral("ownerPicture"));
    picture->setCircular(true);
    _pictureHolder->addWidget(picture);
}

// Without a report it shows the spinner and leaves the column alone. With one it empties the
// column first, since everything is added again below and would otherwise pile up under the old
// rows.
void DisbursementScreen::refresh() {
    const std::optional<DisbursementReportModel>& report =
        _d.disbursement->disbursementReportModel();
    if (!report) {
        _body->setCurrentIndex(0);
        return;
    }
    clearLayout(_reportColumn);
    QWidget* page = _reportColumn->parentWidget();
    // Two thirds of the window, but at least 220: a window 900 wide gives 600, while one 300 wide
    // would give 200 and so gets 220.
    const int cardWidth = qMax(220, window()->width() * 2 / 3);
    _reportColumn->addWidget(payoutStatusCards(*report, page, cardWidth));
    _reportColumn->addWidget(themedLabel(Messages::text(QStringLiteral("disbursement_history")),
                                         {"bodyText", 16, QFont::Bold}, page,
                                         QStringLiteral("disbursementHistoryTitle")));
    // A report without a list is treated like one with an empty list: the totals still show, with
    // the "no history" text below them.
    const QList<Disbursements> payouts = report->disbursements.value_or(QList<Disbursements>());
    if (payouts.isEmpty()) {
        QLabel* none = themedLabel(Messages::text(QStringLiteral("no_history_available")),
                                   {"bodyText", 14}, page, QStringLiteral("noHistoryAvailable"));
        none->setAlignment(Qt::AlignCenter);
        _reportColumn->addWidget(none);
    }
    for (int i = 0; i < int(payouts.size()); ++i) {
        auto* row = new DisbursementRowWidget(
            payouts.at(i), [this, i] { openPayout(i); }, page);
        row->setObjectName(QStringLiteral("payoutRow_%1").arg(i));
        _reportColumn->addWidget(row);
    }
    _reportColumn->addStretch(1);
    _body->setCurrentIndex(1);
}

// The position counts in the report held now, which may not be the one the row was made from, so
// it is checked against the current list; a position outside it does nothing.
void DisbursementScreen::openPayout(int index) {
    const std::optional<DisbursementReportModel>& report =
        _d.disbursement->disbursementReportModel();
    if (!report || !report->disbursements || index < 0 || index >= report->disbursements->size())
        return;
    // A copy, which the factory then holds itself, so the dialog does not depend on the controller
    // keeping this report.
    const Disbursements payout = report->disbursements->at(index);
    ViewFactory dialog = [payout] { return new PaymentInformationDialogWidget(payout); };
    runDetached(awaitPayoutDialog(Navigation::showView(ViewKind::dialog, std::move(dialog))),
                QStringLiteral("mostrar o repasse"));
}
