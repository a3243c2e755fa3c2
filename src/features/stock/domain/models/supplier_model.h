#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A firm the restaurant buys goods from. The stock screens show only its id, name and document.
struct SupplierModel final {
    qint64 id = 0;
    // The trade name, shown everywhere.
    QString name;
    std::optional<QString> corporateName;
    // A CPF or CNPJ as the back end keeps it.
    QString document;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> ie;
    std::optional<QString> cep;
    std::optional<QString> logradouro;
    std::optional<QString> numero;
    std::optional<QString> complemento;
    std::optional<QString> bairro;
    std::optional<QString> cidade;
    bool status = false;

    // An "id" that is not an integer, or a text field holding anything but a string or null,
    // makes the record unreadable (JsonReadError).
    static SupplierModel fromJson(const Json& json);
};

// What the supplier form sends: the first five always, the others only when filled.
struct NewSupplier final {
    QString name;
    QString corporateName;
    QString document;
    QString phone;
    QString address;
    std::optional<QString> ie;
    std::optional<QString> cep;
    std::optional<QString> logradouro;
    std::optional<QString> numero;
    std::optional<QString> complemento;
    std::optional<QString> bairro;
    std::optional<QString> cidade;

    // The creation's body, every value a string, in the back end's order.
    Json toJson() const;
};
