#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A sales document the back end has not authorised yet. Only the archived flag changes after it
// is read: the archive switch writes it in place.
struct FiscalPendingDocumentModel final {
    qint64 id = 0;
    qint64 orderId = 0;
    QString status = QStringLiteral("created");
    std::optional<QString> errorMessage;
    bool arquivada = false;
    std::optional<QString> createdAt;
    std::optional<double> orderAmount;
    std::optional<QString> orderType;
    std::optional<QString> tableNumber;
    std::optional<QString> canal;

    // Throws JsonReadError for a missing id or order id, or a key of another type.
    static FiscalPendingDocumentModel fromJson(const Json& json);

    // The pending list's own vocabulary, apart from the fiscal report's.
    QString statusLabel() const;
    QString canalLabel() const;
    // Drawn in the theme's error colour.
    bool isErrorTone() const;

    bool operator==(const FiscalPendingDocumentModel&) const = default;
};

// One item of a pending document's sale, with the codes the document was built with.
struct FiscalPendingDocumentItemModel final {
    std::optional<qint64> produtoId;
    QString nome;
    qint64 quantidade = 1;
    std::optional<QString> ncm;
    std::optional<QString> cfop;
    std::optional<QString> csosnCst;

    static FiscalPendingDocumentItemModel fromJson(const Json& json);
    bool operator==(const FiscalPendingDocumentItemModel&) const = default;
};

struct FiscalPendingDocumentDetailModel final {
    FiscalPendingDocumentModel document;
    QList<FiscalPendingDocumentItemModel> itens;

    static FiscalPendingDocumentDetailModel fromJson(const Json& json);
};

// The creation time as "dd/MM/yyyy HH:mm", read as the back end wrote it and not moved to this
// PC's zone (a time with an offset is shown in UTC); a text that is not a date comes back as it is.
QString pendingCreatedAtText(const QString& createdAt);
