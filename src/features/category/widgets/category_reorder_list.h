#pragma once

#include <QList>
#include <QListWidget>

#include "features/category/domain/models/category_model.h"

// The categories of one level while they are put in a new order: a card each with a drag handle,
// the name and the place counted from 1. A drop moves the row in the list's own model, and the
// list reports the order it shows.
class CategoryReorderList final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryReorderList)

public:
    explicit CategoryReorderList(QList<CategoryModel> entries, QWidget* parent = nullptr);
    ~CategoryReorderList() override;

    // The categories in the order shown.
    const QList<CategoryModel>& entries() const { return _entries; }
    // What a drag of one card to another place does.
    void moveEntry(int from, int to);

Q_SIGNALS:
    void reordered();

private:
    QList<CategoryModel> _entries;
};
