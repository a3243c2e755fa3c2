/*
 * Shows the controller's campaigns as a column of cards under an app bar with a filter menu. The
 * constructor builds the fixed frame, draws what the controller holds at that moment and then
 * starts a load. Later redraws come through the follower, which runs rebuild(). Filter choices and
 * pulls go to the controller, and the screen keeps no list of its own, so what it draws is what
 * the controller holds.
 */
#include "features/campaign/screens/campaign_screen.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/pull_to_refresh.h"
#include "common/widgets/themed_label.h"
#include "features/campaign/controllers/campaign_controller.h"
#include "features/campaign/helpers/campaign_standing.h"
#include "features/campaign/screens/campaign_confirmation.h"
#include "features/campaign/widgets/campaign_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The controller is a parameter, which a coroutine copies into its own frame, so the load uses
// nothing of the screen and can go on after the screen is gone.
QCoro::Task<> campaignListLoad(CampaignController* controller) {
    co_await controller->getCampaignList();
}

}  // namespace

CampaignScreen::CampaignScreen(CampaignScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("campaignScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints no style sheet background by itself; without this attribute the
    // role set above would give the page no fill.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _filter = glyphToolButton(MaterialIcons::arrowDropDown, "iconButton", 28, this,
                              QStringLiteral("campaignFilterButton"));
    connect(_filter, &QToolButton::clicked, this, &CampaignScreen::openMenu);
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("campaign")), true, {},
                                           _filter, this));
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, so cards widen and narrow with the window
    // instead of keeping their own size.
    _scroll->setWidgetResizable(true);
    // A local copy of the pointer lets the lambda below capture the controller alone and not the
    // screen. The lambda is a plain function that returns the task: were it a coroutine itself,
    // its captures would be lost with the lambda object.
    CampaignController* controller = _deps.controller;
    _pull = new PullToRefresh(
        _scroll, [controller] { return campaignListLoad(controller); }, QStringLiteral("campanhas"),
        this);
    _pull->pullOnF5(this);
    page->addWidget(_pull);
    auto* content = new QWidget(_scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    _list = new QVBoxLayout(content);
    _list->setContentsMargins(16, 16, 16, 16);
    _list->setSpacing(14);
    _scroll->setWidget(content);
    page->addWidget(_scroll, 1);
    // The order of these last steps counts. rebuild() uses _list and the scroll area's widget, so
    // both exist by now, and the follower is in place before the load starts, so that what the
    // load changes gets drawn.
    new ControllerFollower(this, {_deps.controller}, [this] { rebuild(); });
    rebuild();
    runDetached(campaignListLoad(controller), QStringLiteral("campanhas"));
}

CampaignScreen::~CampaignScreen() = default;

// rebuild() creates the cards with the scroll area's content as their parent, so a search of its
// direct children finds them.
QList<CampaignWidget*> CampaignScreen::cards() const {
    return _scroll->widget()->findChildren<CampaignWidget*>(Qt::FindDirectChildrenOnly);
}

// Nothing is redrawn here: the controller changes its list and the follower brings the change back
// to rebuild().
void CampaignScreen::filter(const QString& type) {
    _deps.controller->filterCampaign(type);
}

void CampaignScreen::openMenu() {
    auto* menu = new QMenu(_filter);
    menu->setObjectName(QStringLiteral("campaignFilterMenu"));
    // Each click builds a new menu. Without deletion on close, the closed ones would pile up as
    // children of the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* all = menu->addAction(Messages::text(QStringLiteral("all")));
    all->setObjectName(QStringLiteral("campaignFilterAll"));
    connect(all, &QAction::triggered, this, [this] { filter(QStringLiteral("all")); });
    menu->addSeparator();
    QAction* joined = menu->addAction(Messages::text(QStringLiteral("joined")));
    joined->setObjectName(QStringLiteral("campaignFilterJoined"));
    connect(joined, &QAction::triggered, this, [this] { filter(QStringLiteral("joined")); });
    // popup() returns at once, so the menu has to live on the heap past this function. The point
    // (0, height) is the button's lower left corner, which opens the menu right beneath it.
    menu->popup(_filter->mapToGlobal(QPoint(0, _filter->height())));
}

void CampaignScreen::rebuild() {
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    QWidget* box = _scroll->widget();
    const std::optional<QList<CampaignModel>>& campaigns = _deps.controller->campaignList();
    // The two cases differ: no value means there is no list yet and shows the spinner, while a
    // list without entries shows the text.
    if (!campaigns || campaigns->isEmpty()) {
        if (!campaigns) {
            auto* spinner = new CircularProgressWidget(box);
            spinner->setObjectName(QStringLiteral("campaignLoading"));
            spinner->setFixedSize(32, 32);
            _list->addWidget(spinner, 0, Qt::AlignCenter);
        } else {
            _list->addWidget(themedLabel(Messages::text(QStringLiteral("no_campaign_available")),
                                         {"hint", 15, QFont::Normal, TextWrap::words}, box,
                                         QStringLiteral("campaignEmpty")),
                             0, Qt::AlignCenter);
        }
        // Leaving before the stretch is added lets the lone spinner or text have the whole column
        // and sit in its middle.
        return;
    }
    // Read anew at each rebuild, so a configuration that arrives later counts from the next one.
    // An unset function gives an empty address.
    const QString base = _deps.imageBase ? _deps.imageBase() : QString();
    CampaignController* controller = _deps.controller;
    for (const CampaignModel& campaign : *campaigns) {
        auto* card = new CampaignWidget(campaign, base, box);
        const qint64 id = campaign.id.value_or(0);
        // The campaign is captured as a copy, because the loop's reference points into the
        // controller's list, which may be replaced before the tap comes. A campaign without an id
        // opens its route with 0.
        connect(card, &CampaignWidget::tapped, this, [campaign, id] {
            Navigation::toNamed(RouteHelper::getCampaignDetailsRoute(id),
                                QVariant::fromValue(campaign));
        });
        connect(card, &CampaignWidget::chipTapped, this, [controller, campaign, id] {
            // The standing is worked out at the tap from the copied campaign. With no action open,
            // the chip does nothing; otherwise the flag passed on is true for joining and false
            // for anything else.
            const CampaignStanding standing = campaignStanding(campaign);
            if (standing.action == CampaignStanding::Action::none) return;
            runDetached(
                confirmCampaignChange(controller, id, standing.questionKey,
                                      standing.action == CampaignStanding::Action::join, false),
                QStringLiteral("campanha"));
        });
        _list->addWidget(card);
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading over the
    // page.
    _list->addStretch(1);
}
