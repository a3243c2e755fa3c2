#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the table documents print of a table order. The print routing fills these from the table
// floor's records (the open order, its lines and the fees switched on), so the layout does not
// depend on how the floor keeps them.

// One flavour of a multi-flavour line.
struct TableReceiptFlavor final {
    QString name;
    QString note;
};

// One line of a table order.
struct TableReceiptItem final {
    QString productName;
    int quantity = 1;
    // The unit price charged.
    double discountedPrice = 0;
    // The add-ons of all the line's units.
    double totalAddOnPrice = 0;
    QString note;
    // Ready texts, one printed line each.
    QStringList addOnNames;
    QStringList variationNames;
    QList<TableReceiptFlavor> flavorSplit;
    QString flavorSizeLabel;
    // Taken off the order: the bill leaves it out.
    bool removed = false;
};

// A fee applied to the table's bill.
struct TableReceiptFee final {
    enum class Kind { percent, value };

    QString name;
    Kind kind = Kind::value;
    // The rate for a percent fee, the money for a value fee.
    double amount = 0;
};

// The open order of a table.
struct TableReceiptOrder final {
    std::optional<qint64> tableNumber;
    QList<TableReceiptItem> items;
    QString orderNote;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    double deliveryFee = 0;
    QDateTime createdAt;
    // The operator's name.
    QString createdBy;
    // Printed in place of the table number (counter orders printed as table documents).
    QString headerLabel;
    // The change handed back.
    double troco = 0;
};
