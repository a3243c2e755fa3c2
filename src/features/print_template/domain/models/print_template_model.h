#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The two template groups: the comanda models are one setting for the whole restaurant, the
// conferência models belong to each user.
enum class PrintTemplateGroup { comanda, conferencia };

// One section of a template model. The store changes `enabled`, `sizeLevel` and the order of the
// sections in place.
struct PrintSectionDef final {
    QString key;
    QString label;
    bool enabled = true;
    // 1 normal, 2 double height, 3 double width and height; any other value prints as 1.
    int sizeLevel = 1;

    // "key", "enabled", "sizeLevel"; the label is the program's own and is never written.
    Json toJson() const;

    bool operator==(const PrintSectionDef&) const = default;
};

// One of the eight template models.
struct PrintTemplateConfig final {
    QString key;
    QString title;
    QString description;
    // A glyph of the icon font.
    QString icon;
    PrintTemplateGroup group = PrintTemplateGroup::comanda;
    // The kind of document the model drives ("partial_receipt", "full_receipt", ...).
    QString type;
    bool onlyWithTables = false;
    QList<PrintSectionDef> sections;
    // Who last changed the model and when (local time), as the server reports it; comanda models
    // only.
    std::optional<QString> autorNome;
    std::optional<QDateTime> alteradoEm;

    // The eight models in their fixed order, every one with section objects of its own, new on
    // every call.
    static QList<PrintTemplateConfig> defaults();

    static QList<PrintSectionDef> _secoesComanda();
    static QList<PrintSectionDef> _secoesComandaMesa();
    static QList<PrintSectionDef> _secoesConferencia();
    static QList<PrintSectionDef> _secoesConferenciaMesa();
    static QList<PrintSectionDef> _secoesCancelamento();
    static QList<PrintSectionDef> _secoesMovimento();

    bool operator==(const PrintTemplateConfig&) const = default;
};
