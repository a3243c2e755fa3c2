#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "features/restaurant/helpers/category_chip_choice.h"

class CategoryDirectory;

// The category chips over a product list, and under them, once a category is chosen and has
// children, its sub-category chips: each row a horizontal strip that starts with its "all" chip,
// the chosen chip filled. Nothing shows while the categories are absent or none. A new category
// loads its children; the rows follow the category tree as it changes.
class CategoryChipRows final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryChipRows)

public:
    // allLabel: the text of the two "all" chips.
    CategoryChipRows(CategoryDirectory& categories, QString allLabel, QWidget* parent = nullptr);
    ~CategoryChipRows() override;

    const CategoryChipChoice& choice() const { return _choice; }

    void tapCategory(std::optional<qint64> id);
    void tapAllCategories();
    void tapSubCategory(std::optional<qint64> id);
    void tapAllSubCategories();
    void rebuild();

Q_SIGNALS:
    // A tap changed what is chosen.
    void chosen();

private:
    void afterTap();

    CategoryDirectory& _categories;
    QString _allLabel;
    CategoryChipChoice _choice;
};
