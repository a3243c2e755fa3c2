#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/addon_group/domain/models/addon_group.h"

class AddonController;
class AddonGroupController;
class AuthController;
class CategoryController;

// What the add-on group form's fields hold, as typed.
struct AddonGroupFormInput final {
    QString name;
    QString min;
    QString max;
};

// The add-on group form's state and rules, apart from its widgets: what its fields start with,
// the two selections (add-ons and sub-categories, each in the order ids were added, without
// repeats), the texts of its selector rows and the line under the limits, and how a save turns
// the fields into the group sent. The form checks nothing beyond the name: a min above max and
// empty selections are sent as they are.
class AddonGroupForm final {
public:
    static inline const QString addonPlaceholder = QStringLiteral("Escolher complementos...");
    static inline const QString categoriesSubtitle =
        QStringLiteral("O grupo passa a valer pros produtos das categorias marcadas");

    explicit AddonGroupForm(std::optional<AddonGroup> group);

    // Whether the signed-in account may change add-on groups: an employee needs the module
    // "addon"; the owner always may. Nobody may while no account is known.
    static bool editRight(const AuthController* auth);

    bool isUpdate() const { return _group.has_value(); }
    QString initialName() const;
    // The limits as whole numbers, "0" for a new group or one without a value.
    QString initialMin() const;
    QString initialMax() const;
    QString buttonLabel() const;

    // On from opening until the lookups have been waited for and the selections filled.
    bool isLoading() const { return _loading; }
    // The add-ons, when none were ever loaded, and always the category tree the sub-category
    // label names its ids from.
    static QCoro::Task<> loadLookups(AddonController* addons, CategoryController* categories);
    // The edited group's add-ons and sub-categories become the selections; loading ends.
    void preselect();

    const QList<qint64>& selectedAddonIds() const { return _addonIds; }
    const QList<qint64>& selectedCategoryIds() const { return _categoryIds; }
    // What a picker answered replaces the selection; none (left without confirming) keeps it.
    void replaceAddonSelection(const std::optional<QList<qint64>>& ids);
    void replaceCategorySelection(const std::optional<QList<qint64>>& ids);

    // The selected add-ons by name ("#" and the id for one the list does not name), joined by
    // " • "; none for an empty selection, which shows the placeholder.
    std::optional<QString> addonLabel(const AddonController& addons) const;
    std::optional<QString> categoryLabel(const CategoryController& categories) const;

    // The field trimmed as a whole number; 0 when it is not one ("1.5" included).
    static qint64 wholeNumber(const QString& text);
    // The line under the limits, following the min field as it is typed.
    struct LimitLine final {
        QString text;
        // Red when required, in the hint colour when optional.
        bool required = false;
    };
    static LimitLine limitLine(const QString& minText);

    struct Prepared final {
        // The translation key of the message that stops the save; none when it may go on.
        std::optional<QString> errorKey;
        AddonGroup group;
        bool isUpdate = false;
    };
    Prepared prepare(const AddonGroupFormInput& input) const;
    // Shows the message that stops the save as an error, or sends the group through the
    // controller, which closes the form on success. Answers whether it was sent.
    static QCoro::Task<bool> save(AddonGroupController* controller, Prepared prepared);

private:
    std::optional<AddonGroup> _group;
    QList<qint64> _addonIds;
    QList<qint64> _categoryIds;
    bool _loading = true;
};
