#include "features/product_form/product_form_registration.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/restaurant/controllers/product_form_menu_options.h"
#include "helper/get_di.h"

namespace {

class MenuOptionsOfProductForm final : public ProductFormMenuOptions {
public:
    std::optional<QList<std::optional<qint64>>> addonIds() const override {
        const AddonController* addons = Get::tryFind<AddonController>();
        if (!addons || !addons->addonList()) return std::nullopt;
        QList<std::optional<qint64>> ids;
        for (const AddOns& addon : *addons->addonList()) ids.append(addon.id);
        return ids;
    }

    QCoro::Task<QList<std::optional<qint64>>> getAddonList() override {
        AddonController* addons = Get::tryFind<AddonController>();
        if (!addons) co_return QList<std::optional<qint64>>();
        co_return co_await addons->getAddonList();
    }

    QCoro::Task<> getAddonGroupList() override {
        AddonGroupController* groups = Get::tryFind<AddonGroupController>();
        if (groups) co_await groups->getAddonGroupList();
    }

    bool hasAddonGroups() const override { return Get::tryFind<AddonGroupController>(); }

    QList<QList<qint64>> addonGroupsForSubcategory(qint64 subcategoryId) const override {
        QList<QList<qint64>> out;
        const AddonGroupController* groups = Get::tryFind<AddonGroupController>();
        if (!groups) return out;
        for (const AddonGroup& group : groups->groupsForSubcategory(subcategoryId))
            out.append(group.addon_ids);
        return out;
    }

    QCoro::Task<> getCategoryList(std::optional<Product> product) override {
        CategoryController* categories = Get::tryFind<CategoryController>();
        if (categories) co_await categories->getCategoryList(std::move(product));
    }
};

}  // namespace

void registerProductForm() {
    Get::put<ProductFormMenuOptions>(std::make_shared<MenuOptionsOfProductForm>());
}
