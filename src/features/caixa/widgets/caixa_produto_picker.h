#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "features/caixa/helpers/scale_barcode.h"
#include "features/caixa/widgets/caixa_pdv_deps.h"

class AudioPlayer;
class CaixaProdutoModel;
class EntityGridView;
class ListPictureSource;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The product side of the counter sale: the search field that the barcode reader types into,
// the category filters, the products as a grid or a list, and the multiplier. Adds to the cart
// held by the cash register; a product with options goes through the customisation sheet.
class CaixaProdutoPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaProdutoPicker)

public:
    explicit CaixaProdutoPicker(CaixaPdvDeps deps, QWidget* parent = nullptr);
    ~CaixaProdutoPicker() override;

    // The narrow layout puts the search in a toolbar with the multiplier and the view switch.
    void setNarrow(bool narrow);
    QLineEdit* searchField() const { return _search; }
    int multiplicador() const { return _multiplicador; }
    void setMultiplicador(int value);
    bool isGrid() const { return _grid; }
    void setGrid(bool grid);
    bool busy() const { return _busy; }
    EntityGridView* productView() const { return _view; }
    CaixaProdutoModel* productModel() const { return _model; }

    // What Enter in the search field does; a code of four digits or more is looked up.
    void _onSearchSubmitted(const QString& text);
    QCoro::Task<> _processarCodigoLido(QString code);
    void _adicionarComMultiplicador(const Product& product);

private:
    QCoro::Task<> _adicionarItemPesado(ScaleBarcode label);
    void refreshProducts();
    // The units of each product in the cart, on its card.
    void refreshUnits();
    void refreshCategories();
    void selectCategory(std::optional<qint64> id);
    void selectSubCategory(std::optional<qint64> id);
    void onTriggered(int row);
    void maybeLoadNextPage();
    void playSound(const QString& asset);
    void codeDone();
    QCoro::Task<> askMultiplier();

    CaixaPdvDeps _deps;
    int _multiplicador = 1;
    bool _grid = true;
    bool _busy = false;
    bool _narrow = false;
    CaixaPdvRules::Filtro _filtro;
    QLineEdit* _search = nullptr;
    QVBoxLayout* _wideSearch = nullptr;
    QWidget* _categorias = nullptr;
    QHBoxLayout* _categoriaRow = nullptr;
    QWidget* _subCategorias = nullptr;
    QHBoxLayout* _subCategoriaRow = nullptr;
    QWidget* _divider = nullptr;
    QWidget* _toolbar = nullptr;
    QHBoxLayout* _toolbarRow = nullptr;
    QPushButton* _multiplierChip = nullptr;
    QToolButton* _gridButton = nullptr;
    QToolButton* _listButton = nullptr;
    QLabel* _vazio = nullptr;
    QLabel* _carregando = nullptr;
    ListPictureSource* _pictures = nullptr;
    CaixaProdutoModel* _model = nullptr;
    EntityGridView* _view = nullptr;
    QList<qint64> _categoriaIds;
    std::unique_ptr<AudioPlayer> _player;
};
