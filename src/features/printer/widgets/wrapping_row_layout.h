#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and starts a new row where the width ends, the same spacing
// between items and between rows: the item names of a print point card.
class WrappingRowLayout final : public QLayout {
public:
    explicit WrappingRowLayout(QWidget* parent, int spacing);
    ~WrappingRowLayout() override;
    WrappingRowLayout(const WrappingRowLayout&) = delete;
    WrappingRowLayout& operator=(const WrappingRowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    // The height the items take in `rect`; moves them there when `apply`.
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
    int _gap;
};
