#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class Controller;

// One category or sub-category as the product lists name it.
struct CategoryDirectoryEntry final {
    std::optional<qint64> id;
    std::optional<QString> name;

    bool operator==(const CategoryDirectoryEntry&) const = default;
};

// The category tree as the catalogue's product screens read it. The categories already know the
// products (a category lists and moves them), so the product screens reach the tree through
// this interface in the container instead of including the category feature.
class CategoryDirectory {
public:
    virtual ~CategoryDirectory() = default;

    // None until loaded, as the category controller holds them.
    virtual std::optional<QList<CategoryDirectoryEntry>> categories() const = 0;
    // The children of the category last asked for.
    virtual std::optional<QList<CategoryDirectoryEntry>> subCategories() const = 0;
    // Every category followed by its children.
    virtual std::optional<QList<CategoryDirectoryEntry>> flatCategories() const = 0;

    virtual QCoro::Task<> loadCategories() = 0;
    virtual QCoro::Task<> loadSubCategories(qint64 categoryId) = 0;
    virtual QCoro::Task<> loadFlatCategories() = 0;

    // Notifies (Controller::changed) whenever any of the lists above changes.
    virtual Controller& notifier() = 0;

protected:
    CategoryDirectory() = default;
    CategoryDirectory(const CategoryDirectory&) = default;
    CategoryDirectory& operator=(const CategoryDirectory&) = default;
};
