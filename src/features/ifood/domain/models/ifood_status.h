#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json.h"

// One of the back end's readiness checks of the iFood store.
struct IfoodValidation final {
    bool ok = false;
    QString titulo;
    QString texto;

    bool operator==(const IfoodValidation&) const = default;
};

// The back end's view of the link to the iFood marketplace. Its flags are on only for a JSON
// true: an answer that leaves one out, or sends it in another form, counts as off.
struct IfoodStatus final {
    bool connected = false;
    // Copies of the answer's "link" and "loja" objects; none when absent or not objects.
    std::optional<Json> link;
    std::optional<Json> loja;
    // The back end could reach iFood; true until an answer says otherwise.
    bool apiOk = true;
    qint64 ordersCount = 0;

    // Reads a status answer's object; any value of another type reads as absent.
    static IfoodStatus fromJson(const Json& json);

    // The link record's fields.
    QString linkName() const;
    bool autoAccept() const;
    bool isTest() const;
    // The menu is published on iFood.
    bool syncCatalog() const;
    // The iFood store record: present and not empty, its "aberta", its "titulo" (none when it has
    // none) and its checks in their order.
    bool hasLoja() const;
    bool lojaAberta() const;
    std::optional<QString> lojaTitulo() const;
    QList<IfoodValidation> validacoes() const;
};
