#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "features/restaurant/domain/models/product.h"

class AuthController;
class CategoryController;
class FlavorGroupController;
class RestaurantController;

// What the flavour group form's fields hold, as typed.
struct FlavorGroupFormInput final {
    QString name;
    QString min;
    QString max;
};

// The flavour group form's state and rules, apart from its widgets: what its fields start with,
// the chosen flavours (in the order chosen, without repeats), the categories synchronised in this
// visit and how a save turns the fields into the group sent.
//
// The flavours of an edited group that the loaded product list does not show (a list that loaded
// only in part, or not at all) stay chosen and are saved back with the group: only a product the
// user unticked leaves it.
class FlavorGroupForm final {
public:
    static inline const QString productsPlaceholder = QStringLiteral("Escolher produtos...");
    static inline const QString noProductFound = QStringLiteral("Nenhum produto encontrado");

    // canEdit: the edit right, which the screen reads once with editRight().
    FlavorGroupForm(std::optional<FlavorGroup> group, bool canEdit);

    // An employee needs the module "food"; the owner always may. Nobody may while no account is
    // known.
    static bool editRight(const AuthController* auth);

    bool canEdit() const { return _canEdit; }
    bool isUpdate() const { return _group.has_value(); }
    QString initialName() const;
    // The group's own values, "1" and "4" for a new group or a value it lacks.
    QString initialMin() const;
    QString initialMax() const;
    QString buttonLabel() const;

    const QString& pricingRule() const { return _pricingRule; }
    void setPricingRule(const QString& rule);

    // On from opening until the lookups have been waited for and the flavours preselected.
    bool isLoading() const { return _loading; }
    // The whole catalogue when there is no product list yet, then the category tree the label of
    // the synchronised categories needs.
    static QCoro::Task<> loadLookups(RestaurantController* products,
                                     CategoryController* categories);
    // The edited group's products become chosen, in the product list's order, followed by those of
    // its flavours the list does not show; loading ends.
    void preselect(const std::optional<QList<Product>>& products);

    // The picker's options: the products that are not multi-flavour products, in list order.
    static QList<Product> pickerProducts(const std::optional<QList<Product>>& products);
    // "Calabresa (R$ 39,90)", the price through the configured money format.
    static QString optionLabel(const Product& product);
    bool isChosen(const Product& product) const;
    // Choosing appends the product, unchoosing removes it; without the edit right nothing changes.
    void setChosen(const Product& product, bool chosen);
    // What the group is saved with, in the order chosen.
    const QList<qint64>& foodIds() const { return _chosenIds; }

    const QList<qint64>& syncedCategories() const { return _syncedCategories; }
    std::optional<QString> syncedLabel(const CategoryController& categories) const;
    // What the category selector answered: the synchronised set becomes the answer, and every
    // product of a newly marked category (as its category or sub-category) that is not chosen yet
    // and not a multi-flavour product is appended, once. Reports the count with a snackbar and
    // answers it; none, with no snackbar, when no category was newly marked.
    std::optional<int> aplicarCategoriasSincronizadas(
        const std::optional<QList<qint64>>& answer, const std::optional<QList<Product>>& products);

    struct Prepared final {
        // The message that stops the save; none when it may go on.
        std::optional<QString> error;
        FlavorGroup group;
        bool isUpdate = false;
    };
    Prepared prepare(const FlavorGroupFormInput& input) const;
    // Shows the message that stops the save as an error, or sends the group through the
    // controller, which closes the form on success. Answers whether it was sent.
    static QCoro::Task<bool> save(FlavorGroupController* controller, Prepared prepared);

private:
    int addProductsOfCategory(qint64 categoryId, const QList<Product>& products);

    std::optional<FlavorGroup> _group;
    bool _canEdit = false;
    QString _pricingRule;
    QList<qint64> _chosenIds;
    QList<qint64> _syncedCategories;
    bool _loading = true;
};
