#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/expense/helpers/despesa_report_texts.h"

class ThemeRoleColors;

// The expense rows loaded so far as painted cards, with the selection they show. A further page
// adds its cards under the others; only a new list makes them all again.
class DespesaItemListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DespesaItemListModel)

public:
    explicit DespesaItemListModel(QObject* parent = nullptr);
    ~DespesaItemListModel() override;

    // The rows now loaded: those that follow the cards already made are added, a list that
    // does not begin with them replaces them.
    void setRows(const QList<DespesaItem>& rows);
    void setSelection(bool selectionMode, QSet<QString> selected);
    const DespesaReportTexts::CardFace& face(int row) const { return _faces.at(row); }
    bool selectionMode() const { return _selectionMode; }
    bool isSelected(int row) const;
    // How many cards were made since the model was: a page of rows costs its own cards only.
    int cardsMade() const { return _cardsMade; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<DespesaReportTexts::CardFace> _faces;
    bool _selectionMode = false;
    QSet<QString> _selected;
    int _cardsMade = 0;
};

// One card: in selection mode the tick box; the kind's round badge, its label and the amount in
// the kind's colour; the order and the moment; the description; "Não soma no total" for a row
// the back end did not count. A picked card has a thicker border in the report's colour.
class DespesaItemCardDelegate final : public EntityCardDelegate {
public:
    explicit DespesaItemCardDelegate(const DespesaItemListModel& model);
    ~DespesaItemCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    // Where the texts begin, after the tick box and the badge.
    int textLeft() const;

    const DespesaItemListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
