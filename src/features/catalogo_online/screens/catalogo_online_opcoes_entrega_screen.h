#pragma once

#include <QWidget>

#include "features/catalogo_online/helpers/catalogue_delivery_options.h"
#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

class CatalogueOptionRow;
class CatalogueOptionsPage;

// "/catalogo-online-opcoes-entrega": whether the catalogue's customers may collect their orders
// and have them delivered. Both are flags of the store record, taken once from it and saved
// through the store's own update, which sends the record with its own cuisines and translations
// and no picked picture.
class CatalogoOnlineOpcoesEntregaScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineOpcoesEntregaScreen)

public:
    explicit CatalogoOnlineOpcoesEntregaScreen(CatalogoOnlineScreenDeps deps,
                                               QWidget* parent = nullptr);
    ~CatalogoOnlineOpcoesEntregaScreen() override;

    const CatalogueDeliveryOptions& options() const { return _options; }
    bool isInitialised() const { return _initialised; }
    CatalogueOptionsPage* page() const { return _page; }
    CatalogueOptionRow* takeAwayRow() const { return _takeAway; }
    CatalogueOptionRow* deliveryRow() const { return _delivery; }

    void save();

private:
    QWidget* receivingCard();
    void refresh();

    CatalogoOnlineScreenDeps _d;
    CatalogueDeliveryOptions _options;
    bool _initialised = false;
    CatalogueOptionsPage* _page = nullptr;
    CatalogueOptionRow* _takeAway = nullptr;
    CatalogueOptionRow* _delivery = nullptr;
};
