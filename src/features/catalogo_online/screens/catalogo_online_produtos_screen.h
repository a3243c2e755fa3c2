#pragma once

#include <QString>
#include <QWidget>

#include "features/catalogo_online/helpers/catalogue_product_choice.h"
#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

class CatalogueProductModel;
class CategoryChipRows;
class CircularProgressWidget;
class CustomButtonWidget;
class EntityGridView;
class ListPictureSource;
class QLabel;
class QLineEdit;
class QStackedWidget;

// "/catalogo-online-produtos": which of the store's products the public catalogue shows. Every
// product is listed with its mark; the chips and the search narrow the list, never the choice:
// the save sends the marked ids of the whole list, and the marks stay for the screen's life.
class CatalogoOnlineProdutosScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineProdutosScreen)

public:
    static inline const QString searchHint = QStringLiteral("Buscar item...");
    static inline const QString allChip = QStringLiteral("Todos");

    explicit CatalogoOnlineProdutosScreen(CatalogoOnlineScreenDeps deps, QWidget* parent = nullptr);
    ~CatalogoOnlineProdutosScreen() override;

    const CatalogueProductChoice& choice() const { return _choice; }
    const CatalogueProductModel& rows() const { return *_rows; }
    EntityGridView* view() const { return _view; }
    QLineEdit* searchField() const { return _search; }
    CategoryChipRows* chipRows() const { return _chips; }
    QLabel* emptyLabel() const { return _empty; }
    CustomButtonWidget* saveButton() const { return _save; }
    bool showsProgress() const;
    bool isSaving() const { return _saving; }

    // A tap on a row: its mark turns over.
    void toggleRow(int row);
    void save();

private:
    void opened();
    void reloadProducts();
    void applyFilter();
    void showState();
    void refreshSave();

    CatalogoOnlineScreenDeps _d;
    CatalogueProductChoice _choice;
    QString _query;
    bool _saving = false;
    QLineEdit* _search = nullptr;
    CategoryChipRows* _chips = nullptr;
    QStackedWidget* _stack = nullptr;
    CircularProgressWidget* _progress = nullptr;
    QLabel* _empty = nullptr;
    ListPictureSource* _pictures = nullptr;
    CatalogueProductModel* _rows = nullptr;
    EntityGridView* _view = nullptr;
    CustomButtonWidget* _save = nullptr;
};
