#pragma once

#include <QWidget>

#include "features/catalogo_online/helpers/catalogue_order_options.h"
#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

class CatalogueOptionRow;
class CatalogueOptionsPage;

// "/catalogo-online-opcoes-pedido": the rules of the orders placed through the online catalogue
// and how the store hears of a new one. The five values are taken once from the store record,
// so a reload of the profile never undoes what the user is changing; "save" sends all five.
class CatalogoOnlineOpcoesPedidoScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineOpcoesPedidoScreen)

public:
    explicit CatalogoOnlineOpcoesPedidoScreen(CatalogoOnlineScreenDeps deps,
                                              QWidget* parent = nullptr);
    ~CatalogoOnlineOpcoesPedidoScreen() override;

    const CatalogueOrderOptions& options() const { return _options; }
    bool isInitialised() const { return _initialised; }
    CatalogueOptionsPage* page() const { return _page; }
    CatalogueOptionRow* loginRow() const { return _login; }
    CatalogueOptionRow* outsideHoursRow() const { return _outsideHours; }
    CatalogueOptionRow* notificationRow() const { return _notification; }
    CatalogueOptionRow* soundRow() const { return _sound; }
    CatalogueOptionRow* continuousRow() const { return _continuous; }

    void save();

private:
    QWidget* rulesCard();
    QWidget* noticesCard();
    void refresh();
    void showOptions();

    CatalogoOnlineScreenDeps _d;
    CatalogueOrderOptions _options;
    bool _initialised = false;
    CatalogueOptionsPage* _page = nullptr;
    CatalogueOptionRow* _login = nullptr;
    CatalogueOptionRow* _outsideHours = nullptr;
    CatalogueOptionRow* _notification = nullptr;
    CatalogueOptionRow* _sound = nullptr;
    CatalogueOptionRow* _continuous = nullptr;
};
