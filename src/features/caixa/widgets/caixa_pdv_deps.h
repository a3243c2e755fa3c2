#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "features/caixa/widgets/caixa_screen_deps.h"
#include "features/table/domain/models/restaurant_table_model.h"

class AudioPlayerFactory;
class CaixaOrderTaking;
class CaixaProductCustomization;
class CardTerminalCharge;
class CategoryController;
class CreditAccounts;
class PixPaymentSheet;
class RestaurantController;
class SaleFinishing;

// What the counter sale and its payment page work with, as the container holds it when the screen
// is built. A missing neighbour leaves out what needs it.
struct CaixaPdvDeps final {
    // The cash register itself and the pages of its menu.
    CaixaScreenDeps caixa;
    RestaurantController* restaurant = nullptr;
    CategoryController* categories = nullptr;
    CaixaOrderTaking* orderTaking = nullptr;
    CaixaProductCustomization* customization = nullptr;
    SaleFinishing* saleFinishing = nullptr;
    CardTerminalCharge* terminal = nullptr;
    CreditAccounts* credit = nullptr;
    PixPaymentSheet* pix = nullptr;
    AudioPlayerFactory* audio = nullptr;
    // Where the products' pictures are, without the trailing "/".
    QString productImageBase;
    // The dine-in floor's tables, in floor order.
    std::function<QList<RestaurantTableModel>()> mesas;
    // True for an employee whose role lacks the cash register's module.
    std::function<bool()> semAcessoAoCaixa;
    // Loads the add-on and flavour groups the customisation sheet reads.
    std::function<void()> carregarGrupos;
    // The card terminal's pre-sale queue and its own sales, as pages.
    std::function<void()> abrirPreVendas;
    std::function<void()> abrirVendasNaMaquininha;
};
