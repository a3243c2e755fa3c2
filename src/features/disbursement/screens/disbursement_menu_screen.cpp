/*
 * Builds a fixed page with an app bar and a one-row grid of two cards, each of which opens another
 * route when it is tapped. Everything is made in the constructor; the page keeps no state and
 * follows no controller.
 */
#include "features/disbursement/screens/disbursement_menu_screen.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/widgets/sub_menu_card_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "util/messages.h"

DisbursementMenuScreen::DisbursementMenuScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("disbursementMenuScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("disbursement"))));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    auto* history = new SubMenuCardWidget(
        Messages::text(QStringLiteral("view_disbursement_history")),
        QStringLiteral("assets/image/disbursement.png"),
        [] { Navigation::toNamed(RouteHelper::disbursement); }, this);
    history->setObjectName(QStringLiteral("disbursementHistoryCard"));
    grid->addWidget(history, 0, 0);
    // This route takes a flag, so a call builds it, while the history card uses a plain constant.
    auto* methods = new SubMenuCardWidget(
        Messages::text(QStringLiteral("disbursement_method_setup")),
        QStringLiteral("assets/image/transaction_report.png"),
        [] { Navigation::toNamed(RouteHelper::getWithdrawMethodRoute(false)); }, this);
    methods->setObjectName(QStringLiteral("disbursementMethodCard"));
    grid->addWidget(methods, 0, 1);
    outer->addLayout(grid);
    // Takes up the spare height, so the cards stay at the top under the bar.
    outer->addStretch(1);
}

DisbursementMenuScreen::~DisbursementMenuScreen() = default;
