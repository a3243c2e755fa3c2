/*
 * Presents the category controller's lists as plain id and name entries and forwards load requests
 * to that same controller. The getters copy whatever the controller holds at that moment, so a
 * caller awaits a load first and reads the entries afterwards.
 */
#include "features/category/helpers/category_directory_adapter.h"

#include "features/category/controllers/category_controller.h"

namespace {

std::optional<QList<CategoryDirectoryEntry>> directoryEntries(
    const std::optional<QList<CategoryModel>>& list) {
    // None is passed on as none and not as an empty list, so a list the controller does not hold
    // stays distinct from one without categories.
    if (!list) return std::nullopt;
    QList<CategoryDirectoryEntry> out;
    out.reserve(list->size());
    for (const CategoryModel& c : *list) out.append({c.id, c.name});
    return out;
}

}  // namespace

CategoryDirectoryAdapter::CategoryDirectoryAdapter(CategoryController& controller)
    : _controller(controller) {}

std::optional<QList<CategoryDirectoryEntry>> CategoryDirectoryAdapter::categories() const {
    return directoryEntries(_controller.categoryList());
}

std::optional<QList<CategoryDirectoryEntry>> CategoryDirectoryAdapter::subCategories() const {
    return directoryEntries(_controller.subCategoryList());
}

std::optional<QList<CategoryDirectoryEntry>> CategoryDirectoryAdapter::flatCategories() const {
    return directoryEntries(_controller.flatCategories());
}

QCoro::Task<> CategoryDirectoryAdapter::loadCategories() {
    // The controller's own task is returned directly; this method is not a coroutine.
    return _controller.getCategoryList();
}

QCoro::Task<> CategoryDirectoryAdapter::loadSubCategories(qint64 categoryId) {
    return _controller.getSubCategoryList(categoryId);
}

QCoro::Task<> CategoryDirectoryAdapter::loadFlatCategories() {
    return _controller.getAllSubCategoriesFlat();
}

Controller& CategoryDirectoryAdapter::notifier() {
    // Whoever follows this notifier follows the very object the lists are read from.
    return _controller;
}
