#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The two questions of a document's cancellation.
namespace FiscalCancelDialogs {

inline const QString documento = QStringLiteral("documento");
inline const QString documentoVenda = QStringLiteral("documento_venda");

// "documento_venda", "documento", or none for "Voltar" and a tap outside.
QCoro::Task<std::optional<QString>> askWhatToCancel();
// The justification trimmed, at least 15 characters; none when the user went back.
QCoro::Task<std::optional<QString>> askJustification(bool withSale);

}  // namespace FiscalCancelDialogs
