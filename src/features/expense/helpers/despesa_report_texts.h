#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "features/expense/domain/models/despesa_report_result_model.h"

// How the expense report words and colours its rows, chips and actions.
namespace DespesaReportTexts {

// The report's colour: its screen, its sheets and its exports.
inline constexpr QRgb accent = 0xFFC62828;

// The icon and colour of a kind; a kind the report does not know, or none, has the receipt.
struct KindLook final {
    QString glyph;
    QRgb colour = 0;
};
KindLook kindLook(const std::optional<QString>& kind);

// What one row's card shows, worked out once when the row comes.
struct CardFace final {
    std::optional<QString> uid;
    KindLook look;
    QString label;
    // Through the configured money format; an absent amount is 0.
    QString amount;
    // "#" + the order, when there is one.
    QString order;
    QString dateTime;
    std::optional<QString> description;
    // The back end did not count the row in its total: "Não soma no total".
    bool notCounted = false;
};
CardFace cardFace(const DespesaItem& row);

// The row's moment in local time as "dd/MM/yyyy HH:mm"; empty when absent or unreadable.
QString cardDateTime(const std::optional<QString>& createdAt);
// "Caixa", "Caixa #7" for one session, "3 caixas" for several.
QString sessionChip(const QList<qint64>& sessionIds);
// The filters the header's badge counts: the kinds when narrowed, the sessions when chosen.
int activeFilterCount(qsizetype chosenKinds, bool sessionMode);
// The export button's tip: "Exportar (filtro atual)" or "Exportar 3 selecionado(s)".
QString exportTip(qsizetype selected);
// What the selection bar says.
QString selectionText(qsizetype selected);

}  // namespace DespesaReportTexts
