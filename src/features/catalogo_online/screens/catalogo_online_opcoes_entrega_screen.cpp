/*
 * Lets the user choose whether customers may collect orders, have them delivered, or both. The two
 * rows write each flip into _options, which refresh() fills from the first restaurant record it
 * finds. save() lays those options over the record that is current at that moment and sends it
 * through the settings store. The catalogue controller's loading flag governs both the save button
 * and save() itself.
 */
#include "features/catalogo_online/screens/catalogo_online_opcoes_entrega_screen.h"

#include <QFrame>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/form_section_widget.h"
#include "features/catalogo_online/widgets/catalogue_option_row.h"
#include "features/catalogo_online/widgets/catalogue_options_page.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"

CatalogoOnlineOpcoesEntregaScreen::CatalogoOnlineOpcoesEntregaScreen(CatalogoOnlineScreenDeps deps,
                                                                     QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("catalogoOnlineOpcoesEntregaScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _page = new CatalogueOptionsPage(
        QStringLiteral("Opções de entrega"), [this] { save(); }, this);
    layout->addWidget(_page);
    // receivingCard() sets _takeAway and _delivery, so it has to run before the first refresh(),
    // which may write to both rows.
    _page->setCards({receivingCard()}, /*sideBySide=*/false);
    new ControllerFollower(this, {_d.profile, _d.catalogue}, [this] { refresh(); });
    refresh();
}

CatalogoOnlineOpcoesEntregaScreen::~CatalogoOnlineOpcoesEntregaScreen() = default;

// Builds the card with both rows showing the default values of _options; refresh() replaces them
// when a store record is there.
QWidget* CatalogoOnlineOpcoesEntregaScreen::receivingCard() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _takeAway = new CatalogueOptionRow(
        QStringLiteral("Retirada no local"),
        QStringLiteral("O cliente terá a opção de retirada no estabelecimento."), _options.takeAway,
        false, body);
    _takeAway->setObjectName(QStringLiteral("catalogueTakeAway"));
    _delivery = new CatalogueOptionRow(
        QStringLiteral("Entrega"),
        QStringLiteral("O cliente terá a opção de receber o pedido no endereço informado."),
        _options.delivery, false, body);
    _delivery->setObjectName(QStringLiteral("catalogueDelivery"));
    // Each flip goes straight into _options, so save() never has to read the rows.
    connect(_takeAway, &CatalogueOptionRow::valueChanged, this,
            [this](bool on) { _options.takeAway = on; });
    connect(_delivery, &CatalogueOptionRow::valueChanged, this,
            [this](bool on) { _options.delivery = on; });
    auto* line = new QFrame(body);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    column->addWidget(_takeAway);
    column->addWidget(line);
    column->addWidget(_delivery);
    auto* card = new FormSectionWidget(
        MaterialIcons::localShipping, QStringLiteral("Como o cliente recebe"), body,
        QStringLiteral("Marque as formas que o catálogo oferece ao cliente"));
    card->setObjectName(QStringLiteral("catalogueReceivingCard"));
    return card;
}

void CatalogoOnlineOpcoesEntregaScreen::refresh() {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    // Taken once, so later profile changes leave the user's edits alone. If delivery is switched
    // off and the profile then reloads with it on, _initialised is already true and
    // _options.delivery stays false.
    if (store && !_initialised) {
        _options = CatalogueDeliveryOptions::of(*store);
        _initialised = true;
        // _options is filled before the rows, so a change signal raised by setValue() could only
        // write back the value already there.
        _takeAway->setValue(_options.takeAway);
        _delivery->setValue(_options.delivery);
    }
    _page->showCards(_initialised);
    // Outside the block above because the loading flag changes many times, while the options are
    // taken once.
    _page->saveButton()->setEnabled(!_d.catalogue->isLoading());
}

void CatalogoOnlineOpcoesEntregaScreen::save() {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    // save() is public and can be called without the button, so it repeats the loading check. It
    // also needs a record to apply the options to.
    if (!store || _d.catalogue->isLoading()) return;
    // The store's own characteristics go with the update, and no picture picked in the store
    // settings.
    _d.store->initRestaurantData(*store);
    // The record was read at the top of this call, not when the page opened, so the options are
    // applied to the restaurant as the profile now holds it. Cuisines and translations come from
    // that same record.
    runDetached(_d.store->updateRestaurant(_options.appliedTo(*store),
                                           CatalogueDeliveryOptions::cuisineIds(*store),
                                           CatalogueDeliveryOptions::translations(*store)),
                QStringLiteral("salvar as opções de entrega"));
}
