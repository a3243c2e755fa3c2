#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/language.h"
#include "features/restaurant/domain/models/add_ons.h"

class AddonController;
class StockTypeChoice;

// What the add-on sheet's fields hold, as typed.
struct AddonFormInput final {
    // One per language of the form, in its order; the first is the main language.
    QStringList names;
    QString price;
    QString quantity;
    // 0 unlimited, 1 limited, 2 daily.
    int stockTypeIndex = 0;
};

// The add-on sheet's rules, apart from its widgets: what its fields start with, which stock types
// take a quantity, and how a save turns the fields into the add-on sent.
class AddonForm final {
public:
    // languages: the server configuration's, in order. Without any, the form has one name input
    // of no language, and the add-on is sent without translations.
    AddonForm(std::optional<AddOns> addon, QList<Language> languages);

    // The server configuration's languages; none while it has not been fetched.
    static QList<Language> configuredLanguages();

    bool isUpdate() const { return _addon.has_value(); }
    // The name inputs' languages, never empty; the first is the main language.
    const QList<Language>& languages() const { return _languages; }
    QStringList tabLabels() const;

    // What the fields start with: each language's name (its translation of "name" over the
    // add-on's name), the price in the Brazilian money form when editing, the stock unless it is
    // 0, and the stock type's index.
    QStringList initialNames() const;
    QString initialPrice() const;
    QString initialQuantity() const;
    int initialStockTypeIndex() const;
    // Opening sets the stock type the sheet shares with the product form, without a rebuild.
    void open(StockTypeChoice& stockTypes) const;

    // 1 for "limited", 2 for "daily", 0 for anything else; and back.
    static int stockTypeIndexOf(const std::optional<QString>& stockType);
    static QString stockTypeOf(int index);
    // The quantity takes a number only for a counted stock.
    static bool isQuantityReadOnly(int stockTypeIndex);
    static QString quantityHint(int stockTypeIndex);
    QString buttonLabel() const;

    struct Prepared final {
        // The translation key of the message that stops the save; none when it may go on.
        std::optional<QString> errorKey;
        AddOns addon;
        bool isUpdate = false;
    };
    // The save's checks in order (name, price, the quantity of a counted stock) and the add-on
    // built from the fields.
    Prepared prepare(const AddonFormInput& input) const;

    // Shows the message that stops the save as an error, or sends the add-on through the
    // controller, which closes the sheet on success. Answers whether it was sent.
    static QCoro::Task<bool> save(AddonController* controller, Prepared prepared);

private:
    std::optional<AddOns> _addon;
    QList<Language> _languages;
};
