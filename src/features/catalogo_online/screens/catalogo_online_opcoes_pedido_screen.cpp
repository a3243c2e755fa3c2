/*
 * Edits five order options of the online catalogue on two cards, one for ordering rules and one
 * for new-order notices. boundRow() ties each row to a field of _options, so a flip is stored at
 * once and save() builds its request from _options alone. refresh() fills the options from the
 * first restaurant record it finds, and showOptions() carries them back to the rows. The sound row
 * also calls showOptions(), since the continuous row's enabled state has to be worked out again
 * after it changes.
 */
#include "features/catalogo_online/screens/catalogo_online_opcoes_pedido_screen.h"

#include <QFrame>
#include <QVBoxLayout>

#include <functional>

#include "common/controller_follower.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/form_section_widget.h"
#include "features/catalogo_online/widgets/catalogue_option_row.h"
#include "features/catalogo_online/widgets/catalogue_options_page.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"

namespace {

QFrame* optionsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

// A row that writes its new value into one of the screen's options.
CatalogueOptionRow* boundRow(const QString& title, const QString& subtitle, bool* value,
                             const char* name, QWidget* parent, std::function<void()> after = {},
                             bool nested = false) {
    // The value is read here for the starting state alone. If the option is changed elsewhere, the
    // row learns of it through setValue() in showOptions().
    auto* row = new CatalogueOptionRow(title, subtitle, *value, nested, parent);
    row->setObjectName(QLatin1String(name));
    // The lambda keeps the raw pointer, so the option must live as long as the row. Here it points
    // into the screen's _options, and the row sits below the screen. With the row as context, the
    // connection ends when the row does.
    QObject::connect(row, &CatalogueOptionRow::valueChanged, row, [value, after](bool on) {
        *value = on;
        // Called after the value is stored, because the callback reads the options and would
        // otherwise work from the old value.
        if (after) after();
    });
    return row;
}

// Wraps a task that yields a bool in one that yields nothing, for runDetached(). The result is
// awaited and dropped, and the task is held by value so that it lives in the coroutine's frame
// until it finishes.
QCoro::Task<> orderOptionsSent(QCoro::Task<bool> sent) {
    co_await std::move(sent);
}

}  // namespace

CatalogoOnlineOpcoesPedidoScreen::CatalogoOnlineOpcoesPedidoScreen(CatalogoOnlineScreenDeps deps,
                                                                   QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("catalogoOnlineOpcoesPedidoScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _page = new CatalogueOptionsPage(
        QStringLiteral("Opções de pedido"), [this] { save(); }, this);
    layout->addWidget(_page);
    // The two card builders set all five row pointers. refresh() comes after them because
    // showOptions() uses every one of those pointers without a null check.
    _page->setCards({rulesCard(), noticesCard()}, /*sideBySide=*/true);
    new ControllerFollower(this, {_d.profile, _d.store}, [this] { refresh(); });
    refresh();
}

CatalogoOnlineOpcoesPedidoScreen::~CatalogoOnlineOpcoesPedidoScreen() = default;

QWidget* CatalogoOnlineOpcoesPedidoScreen::rulesCard() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _login = boundRow(QStringLiteral("Login do usuário"),
                      QStringLiteral("Será obrigatório o login para realizar pedidos e acessar "
                                     "histórico, cartões e endereços."),
                      &_options.requireLoginToOrder, "catalogueRequireLogin", body);
    // Takes no callback: neither rule changes how another row is shown.
    _outsideHours = boundRow(
        QStringLiteral("Bloquear pedidos fora do horário"),
        QStringLiteral("Não será possível realizar pedidos fora do horário de atendimento."),
        &_options.blockOrdersOutsideHours, "catalogueBlockOutsideHours", body);
    column->addWidget(_login);
    column->addWidget(optionsDivider(body));
    column->addWidget(_outsideHours);
    auto* card =
        new FormSectionWidget(MaterialIcons::rule, QStringLiteral("Regras do pedido"), body,
                              QStringLiteral("O que o cliente precisa pra pedir pelo "
                                             "catálogo"));
    card->setObjectName(QStringLiteral("catalogueOrderRulesCard"));
    return card;
}

QWidget* CatalogoOnlineOpcoesPedidoScreen::noticesCard() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _notification = boundRow(QStringLiteral("Notificação"),
                             QStringLiteral("Receberá uma notificação quando um novo pedido for "
                                            "recebido do Catálogo Online."),
                             &_options.newOrderNotificationEnabled, "catalogueNotification", body);
    // The callback runs on a later flip, not during construction, so it may rely on _continuous
    // although that row is created just below. Switching the sound off stores false first, then
    // showOptions() asks continuousEditable() again and enables or disables the nested row.
    _sound =
        boundRow(QStringLiteral("Aviso sonoro"),
                 QStringLiteral("Será emitido um aviso sonoro quando um novo pedido for recebido."),
                 &_options.newOrderSoundEnabled, "catalogueSound", body, [this] { showOptions(); });
    _continuous = boundRow(QStringLiteral("Aviso sonoro contínuo"),
                           QStringLiteral("O aviso sonoro será contínuo até que o pedido do "
                                          "Catálogo Online seja alterado para \"Aberto\" ou "
                                          "excluído."),
                           &_options.newOrderSoundContinuous, "catalogueSoundContinuous", body, {},
                           /*nested=*/true);
    column->addWidget(_notification);
    column->addWidget(optionsDivider(body));
    column->addWidget(_sound);
    column->addWidget(_continuous);
    auto* card = new FormSectionWidget(
        MaterialIcons::notifications, QStringLiteral("Avisos de pedido novo"), body,
        QStringLiteral("Como a loja fica sabendo que chegou um pedido"));
    card->setObjectName(QStringLiteral("catalogueOrderNoticesCard"));
    return card;
}

// Writes all five values to the rows, changed or not. It also runs from inside the sound row's
// change signal, so setValue() must stay silent when given the value a row already has; otherwise
// the signal and this method would call each other without end.
void CatalogoOnlineOpcoesPedidoScreen::showOptions() {
    _login->setValue(_options.requireLoginToOrder);
    _outsideHours->setValue(_options.blockOrdersOutsideHours);
    _notification->setValue(_options.newOrderNotificationEnabled);
    _sound->setValue(_options.newOrderSoundEnabled);
    _continuous->setValue(_options.newOrderSoundContinuous);
    // Only the row's enabled state is touched here; the stored continuous value is kept while the
    // sound is switched off and on.
    _continuous->setRowEnabled(_options.continuousEditable());
}

void CatalogoOnlineOpcoesPedidoScreen::refresh() {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    // The options are taken on the first call that finds a restaurant. Later calls go on to update
    // just the cards and the button.
    if (store && !_initialised) {
        _options = CatalogueOrderOptions::of(*store);
        _initialised = true;
        showOptions();
    }
    _page->showCards(_initialised);
    // Follows the settings store's flag for this one request, which is why the store is among the
    // followed controllers.
    _page->saveButton()->setEnabled(!_d.store->orderOptionsLoading());
}

void CatalogoOnlineOpcoesPedidoScreen::save() {
    // Repeats the button's condition, as save() is public and a second call during a running
    // request must not send again.
    if (_d.store->orderOptionsLoading()) return;
    runDetached(orderOptionsSent(_d.store->updateOrderOptions(_options.toSend())),
                QStringLiteral("salvar as opções de pedido"));
}
