#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "features/restaurant/domain/models/product.h"

class CategoryController;
class FlavorGroupController;
class ProductCommandController;

// The multi-flavour product editor's state and rules, apart from its widgets: the product's
// pricing rule, the categories whose products become candidate flavours and the optional flavour
// group whose products do too. The editor tests no right: the screen that opens it has.
class MultiSaborProductEditor final {
public:
    static inline const QString noGroupOption = QStringLiteral("Nenhum");
    static inline const QString groupPlaceholder = QStringLiteral("Escolher grupo...");
    static inline const QString noGroupAvailable = QStringLiteral("Nenhuma opção disponível");

    explicit MultiSaborProductEditor(Product product);

    const Product& product() const { return _product; }
    // The product's name; empty without one.
    QString title() const;

    const QString& pricingRule() const { return _pricingRule; }
    void setPricingRule(const QString& rule) { _pricingRule = rule; }

    // In the order they were chosen, without repeats.
    const QList<qint64>& chosenCategories() const { return _categories; }
    std::optional<QString> categoriesLabel(const CategoryController& categories) const;
    // What the category selector answered replaces the choice as a whole; none keeps it.
    void replaceCategories(const std::optional<QList<qint64>>& ids);

    std::optional<qint64> chosenGroupId() const { return _groupId; }
    // "Nenhum", then each loaded group's name ("" without one), in list order.
    static QStringList groupOptionLabels(const std::optional<QList<FlavorGroup>>& groups);
    // "Nenhum" while no group is chosen; a group when its id is the chosen one. A chosen id that
    // the loaded list lacks shows no option as chosen, and is saved unchanged.
    bool isGroupOptionChosen(int option, const std::optional<QList<FlavorGroup>>& groups) const;
    void chooseGroupOption(int option, const std::optional<QList<FlavorGroup>>& groups);

    // The flat category tree the label needs, then the flavour groups when none were ever loaded.
    static QCoro::Task<> loadLookups(CategoryController* categories, FlavorGroupController* groups);

    // Sends the product's rule, categories and group; on success closes the editor. The product
    // controller reports the outcome either way. Answers whether it was saved.
    static QCoro::Task<bool> save(ProductCommandController* products, qint64 productId,
                                  QString pricingRule, QList<qint64> categories,
                                  std::optional<qint64> groupId);

private:
    Product _product;
    QString _pricingRule;
    QList<qint64> _categories;
    std::optional<qint64> _groupId;
};
