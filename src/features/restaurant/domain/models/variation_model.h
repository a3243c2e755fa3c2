#pragma once

#include <QList>
#include <QString>

#include <optional>

// The product form's editable state of one option: the texts of its inputs. The price is in the
// Brazilian money form of the money input ("5,50").
struct Option final {
    Option(std::optional<QString> id, QString labelController, QString priceController,
           QString stockController, QString extraInfoController = {})
        : id(std::move(id)),
          labelController(std::move(labelController)),
          priceController(std::move(priceController)),
          stockController(std::move(stockController)),
          extraInfoController(std::move(extraInfoController)) {}

    // The stored option's id; none for an option added in the form.
    std::optional<QString> id;
    QString labelController;
    QString priceController;
    QString stockController;
    QString extraInfoController;

    bool operator==(const Option&) const = default;
};

// The product form's editable state of one variation.
struct VariationModel final {
    // The stored variation's id; none for a variation added in the form.
    std::optional<QString> id;
    QString nameController;
    bool required = false;
    bool isSingle = true;
    QString minController;
    QString maxController;
    QList<Option> options;

    bool operator==(const VariationModel&) const = default;
};
