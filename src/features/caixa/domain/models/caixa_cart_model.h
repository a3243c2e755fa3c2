#pragma once

#include <QList>
#include <QString>

#include <optional>

// The customised order line the product customisation sheet builds, with the fields the cash
// register reads of it. Order taking owns the line itself; until its cart model is part of the
// program, the counter sale carries these fields and hands the line back to order taking (through
// CaixaOrderTaking) to write its order-item JSON.
struct CaixaCartModel final {
    struct Variation final {
        QString name;
        // The chosen option labels as one text.
        QString type;
        bool operator==(const Variation&) const = default;
    };
    struct AddOnChoice final {
        qint64 id = 0;
        std::optional<int> quantity;
        bool operator==(const AddOnChoice&) const = default;
    };
    struct AddOn final {
        qint64 id = 0;
        QString name;
        std::optional<double> price;
        bool operator==(const AddOn&) const = default;
    };
    struct Product final {
        std::optional<qint64> id;
        std::optional<QString> name;
        bool operator==(const Product&) const = default;
    };

    std::optional<double> price;
    // The discounted unit price, add-ons not included.
    std::optional<double> discountedPrice;
    QList<Variation> variation;
    std::optional<double> discountAmount;
    std::optional<int> quantity;
    QList<AddOnChoice> addOnIds;
    QList<AddOn> addOns;
    bool isCampaign = false;
    std::optional<QString> note;
    QList<QString> flavors;
    std::optional<Product> product;

    // The add-ons of one unit: each chosen add-on's price (0 when unknown) times its quantity (1
    // when not given).
    double addOnsTotal() const;
    // The chosen quantity of an add-on, 1 when it was not chosen with one.
    int addOnQuantity(qint64 addOnId) const;

    bool operator==(const CaixaCartModel&) const = default;
};
