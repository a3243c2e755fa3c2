#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "common/widgets/theme_role_colors.h"
#include "features/restaurant/domain/models/product.h"

class ListPictureSource;

// The products the counter sale's picker shows: positions into the catalogue's loaded list, so a
// filter over a thousand products copies none, and one more row at the end while further pages
// are on their way.
class CaixaProdutoModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaProdutoModel)

public:
    explicit CaixaProdutoModel(QObject* parent = nullptr);
    ~CaixaProdutoModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list is the catalogue's, alive as long as it is not reloaded; rows index into it.
    void setRows(const QList<Product>* produtos, QList<int> rows, bool carregandoMais);
    // Units in the cart by product id.
    void setUnidades(QHash<qint64, int> unidades);
    // The product of a row; null for the loading row.
    const Product* product(int row) const;
    bool isLoadingRow(int row) const;
    int unidades(qint64 productId) const { return _unidades.value(productId); }
    bool disponivel(int row) const;

private:
    const QList<Product>* _produtos = nullptr;
    QList<int> _rows;
    // Judged when a card is first painted: a scan must not wait for a thousand selling windows.
    mutable QList<qint8> _disponiveis;
    bool _carregandoMais = false;
    QHash<qint64, int> _unidades;
};

// A product of the picker painted as a grid cell (picture, badge, name, price, "+") or as a list
// row (picture, name, description, prices, tags, "+" button); unavailable products dimmed.
class CaixaProdutoDelegate final : public EntityCardDelegate {
public:
    static inline const QString addAction = QStringLiteral("add");

    CaixaProdutoDelegate(const CaixaProdutoModel& model, ListPictureSource& pictures,
                         QString imageBase);
    ~CaixaProdutoDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    void paintPicture(QPainter& p, const QRect& box, const Product& product) const;
    void paintBadge(QPainter& p, QPoint corner, int units, bool right) const;
    void paintGrid(QPainter& p, const QRect& card, const Product& product, int row) const;
    void paintList(QPainter& p, const QRect& card, const Product& product, int row) const;
    void paintLoading(QPainter& p, const QRect& card) const;
    // The round "+" of an available product.
    void paintPlus(QPainter& p, const QRect& plus) const;
    QRect plusRect(const QRect& card, bool grid) const;
    // Where a grid cell's picture is: as tall as the texts under it let it be.
    QRect gridPicture(const QRect& card) const;

    const CaixaProdutoModel& _model;
    ListPictureSource& _pictures;
    QString _imageBase;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    QFont _smallFont;
    QFont _priceFont;
};
