/*
 * Declares an adapter that lets code written against CategoryDirectory use a CategoryController
 * without including its header. It stores no entries of its own.
 */
#pragma once

#include "interface/category_directory.h"

class CategoryController;

// The category controller's tree as the product screens see it.
class CategoryDirectoryAdapter final : public CategoryDirectory {
public:
    explicit CategoryDirectoryAdapter(CategoryController& controller);

    std::optional<QList<CategoryDirectoryEntry>> categories() const override;
    std::optional<QList<CategoryDirectoryEntry>> subCategories() const override;
    std::optional<QList<CategoryDirectoryEntry>> flatCategories() const override;
    QCoro::Task<> loadCategories() override;
    QCoro::Task<> loadSubCategories(qint64 categoryId) override;
    QCoro::Task<> loadFlatCategories() override;
    Controller& notifier() override;

private:
    // Not owned. It must outlive the adapter, and also any user of the reference notifier()
    // returns.
    CategoryController& _controller;
};
