/*
 * Shows the online catalogue's state, its public address and the entries to its settings, all read
 * from the profile and auth controllers. The constructor builds the cards, places them and then
 * fills them through refresh(), which the follower on the profile runs again later. Taps do not
 * write the shown state themselves: flipping the status starts a server command, and the display
 * follows from the profile. The address is worked out anew for showing, copying and opening, so
 * the three agree on the same rule.
 */
#include "features/catalogo_online/screens/catalogo_online_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/theme_role_colors.h"
#include "common/widgets/toggle_switch.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/catalogo_online/helpers/catalogue_link.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/payment_methods_module.h"
#include "platform/external_browser.h"

namespace {

constexpr int linkCopiedMs = 4000;

// The switch is awaited before the load, because the two steps depend on each other in that order.
// A module that is already on skips the toggle, which would otherwise turn it off.
QCoro::Task<> paymentMethodsReloaded(PaymentMethodsModule* module) {
    // Switched on first, so the methods come back whatever the switch was.
    if (!module->moduleEnabled()) co_await module->toggleModule();
    co_await module->load();
}

QCoro::Task<> paymentMethodsPageShown() {
    co_await Navigation::showView(ViewKind::page,
                                  MenuDirectScreens::factoryOf(MenuDirectScreen::paymentMethods));
}

}  // namespace

// The cards must exist before placeCards() puts them into the columns, and the switch, labels and
// link field before refresh() writes to them. Keep the three section calls ahead of both.
CatalogoOnlineScreen::CatalogoOnlineScreen(CatalogoOnlineScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("catalogoOnlineScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints a style sheet background only with this attribute, so the scaffold
    // role would have no visible background without it.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Catálogo Online"), true, {}, nullptr, this));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("catalogoOnlineScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("catalogoOnlineBody"));
    _columns = new QHBoxLayout(body);
    _columns->setContentsMargins(16, 16, 16, 16);
    _columns->setSpacing(16);
    // The two columns have no parent here; addLayout() below hands them to the row layout, which
    // then owns them.
    _left = new QVBoxLayout;
    _right = new QVBoxLayout;
    _left->setSpacing(0);
    _right->setSpacing(0);
    _columns->addLayout(_left, 1);
    _columns->addLayout(_right, 1);
    _status = statusSection();
    _linkCard = linkSection();
    _settings = settingsSection();
    // The width is only provisional before the page is laid out. resizeEvent() corrects the
    // arrangement once the real size arrives.
    placeCards(twoColumnsAt(width()));
    _scroll->setWidget(body);
    _scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    page->addWidget(_scroll, 1);

    auto* follower = new ControllerFollower(this, {_d.profile}, [this] { refresh(); });
    Q_UNUSED(follower)
    refresh();
}

CatalogoOnlineScreen::~CatalogoOnlineScreen() = default;

bool CatalogoOnlineScreen::isOn() const {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    return store ? store->catalogOnlineActive : true;
}

// Gives the store id from the profile and the restaurant id of the employee to CatalogueLink,
// which settles on one of them. Either may be absent, since a missing controller counts as a
// missing id.
QString CatalogoOnlineScreen::link() const {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    const std::optional<qint64> employee =
        _d.auth ? _d.auth->getEmployeeRestaurantId() : std::nullopt;
    return CatalogueLink::link(_d.siteAddress,
                               CatalogueLink::storeId(store ? store->id : std::nullopt, employee));
}

// Rebuilds both columns from nothing, so it can run any number of times. Taking a widget out of a
// layout neither deletes nor reparents it; the loops then delete the leftover layout items, the
// stretches of the previous run, which would otherwise pile up. At 900 pixels the settings card
// goes under the link card, at 901 it moves to the right column.
void CatalogoOnlineScreen::placeCards(bool twoColumns) {
    _twoColumns = twoColumns;
    for (FormSectionWidget* card : {_status, _linkCard, _settings}) {
        _left->removeWidget(card);
        _right->removeWidget(card);
    }
    while (QLayoutItem* item = _left->takeAt(0)) delete item;
    while (QLayoutItem* item = _right->takeAt(0)) delete item;
    _left->addWidget(_status);
    _left->addWidget(_linkCard);
    (twoColumns ? _right : _left)->addWidget(_settings);
    // Both columns start at the top, whatever the other holds.
    _left->addStretch(1);
    _right->addStretch(1);
    // In one column the right side holds nothing but its stretch. Zero stretch and zero spacing
    // give its width and the gap to the left column.
    _columns->setStretch(1, twoColumns ? 1 : 0);
    _columns->setSpacing(twoColumns ? 16 : 0);
}

void CatalogoOnlineScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool two = twoColumnsAt(event->size().width());
    // Cards are moved only when the width crosses the limit: going from 950 to 1000 pixels changes
    // nothing, from 950 to 880 rebuilds the columns.
    if (two != _twoColumns) placeCards(two);
}

// Safe to repeat, since it derives the whole display from isOn() and link() and keeps nothing from
// the previous run.
void CatalogoOnlineScreen::refresh() {
    const bool on = isOn();
    _switch->setChecked(on);
    _word->setText(on ? QStringLiteral("Ativo") : QStringLiteral("Desligado"));
    const char* role = on ? "successText" : "disabledText";
    for (QLabel* label : {_dot, _word}) {
        // Repolishing makes the style work its rules out again, so a label that already has the
        // role is passed over.
        if (label->property("themeRole").toString() == QLatin1String(role)) continue;
        label->setProperty("themeRole", QLatin1String(role));
        // A changed dynamic property does not make a style sheet match its selectors again;
        // unpolish and polish force that.
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
    if (on) {
        _status->setAccentColor(std::nullopt);
    } else {
        const ThemeRoleColors colors(this);
        _status->setAccentColor(colors.text(QStringLiteral("disabledText")));
    }
    _linkText->setText(link());
    // setText() leaves the cursor at the end, which would scroll a long address so that its
    // beginning is out of view.
    _linkText->setCursorPosition(0);
}

// Puts the switch back to the stored state before the command starts. If the command changes
// nothing, or there is no auth controller, the switch is therefore already right.
void CatalogoOnlineScreen::flipStatus() {
    // The switch shows the profile's state, not the tap: the reloaded profile changes it.
    _switch->setChecked(isOn());
    if (_d.auth)
        runDetached(_d.auth->toggleCatalogOnlineStatus(),
                    QStringLiteral("alternar o catálogo online"));
}

void CatalogoOnlineScreen::copyLink() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(link());
    // Told once the clipboard has taken it, and only while the page is still there.
    QTimer::singleShot(0, this, [] {
        AppSnackbarRequest request;
        request.message = QStringLiteral("Link copiado");
        request.durationMs = linkCopiedMs;
        showAppSnackbar(request);
    });
}

void CatalogoOnlineScreen::openLink() {
    if (_d.browser) _d.browser->openUrl(QUrl(link()));
}

// Starts two separate tasks and awaits neither, so the page does not wait for the methods to be
// reloaded. Without the module only the page is opened.
void CatalogoOnlineScreen::openPaymentMethods() {
    if (_d.paymentMethods)
        runDetached(paymentMethodsReloaded(_d.paymentMethods),
                    QStringLiteral("recarregar as formas de pagamento"));
    runDetached(paymentMethodsPageShown(), QStringLiteral("formas de pagamento"));
}

// Payment is the one entry without a route name here; it opens through a view factory. There is no
// default case, so a compiler that checks enum switches can point out an option added later.
void CatalogoOnlineScreen::openOption(Option option) {
    switch (option) {
        case Option::produtos:
            Navigation::toNamed(RouteHelper::catalogoOnlineProdutos);
            break;
        case Option::horario:
            Navigation::toNamed(RouteHelper::catalogoOnlineHorario);
            break;
        case Option::pagamento:
            openPaymentMethods();
            break;
        case Option::entrega:
            Navigation::toNamed(RouteHelper::catalogoOnlineOpcoesEntrega);
            break;
        case Option::pedido:
            Navigation::toNamed(RouteHelper::catalogoOnlineOpcoesPedido);
            break;
    }
}
