#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>

#include <optional>

#include "features/printer/helpers/print_point_items.h"

// One product row of a print point's items tab.
struct PrintPointItemRow final {
    // None: a product without an id, drawn as an empty row.
    std::optional<qint64> id;
    QString title;
    // The product's category; empty when it has none to show.
    QString category;
    // The other point that already prints it; empty when none does.
    QString otherPoint;
};

// The rows as the view draws them; the ticks are read from the form's selection at each paint,
// so ticking many rows at once only repaints.
class PrintPointItemModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPointItemModel)

public:
    enum Role { categoryRole = Qt::UserRole + 1, otherPointRole, idRole };

    PrintPointItemModel(const ProductIdSet& selected, QObject* parent = nullptr);
    ~PrintPointItemModel() override;

    void setRows(QList<PrintPointItemRow> rows);
    const QList<PrintPointItemRow>& rows() const { return _rows; }
    // The ticks changed: every row is drawn again.
    void ticksChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ProductIdSet& _selected;
    QList<PrintPointItemRow> _rows;
};

// The product checklist: name, category and "Já em:" under it, a check box at the right; a row
// is built only as it scrolls into view.
class PrintPointItemList final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPointItemList)

public:
    explicit PrintPointItemList(const ProductIdSet& selected, QWidget* parent = nullptr);
    ~PrintPointItemList() override;

    PrintPointItemModel& items() { return *_model; }
    // What a tap on the row does, as a test presses it.
    void tapRow(int row);

Q_SIGNALS:
    void toggled(qint64 productId);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PrintPointItemModel* _model;
};
