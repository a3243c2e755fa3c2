/*
 * Turns the lines of a read invoice into editable choices, and those choices into the items to
 * confirm. prefilled() fills the texts, the user links products and edits them, and confirmItems()
 * reads the texts back and drops the lines that cannot enter stock. The other functions write the
 * texts shown around them.
 */
#include "features/stock/helpers/fiscal_import_lines.h"

#include <cmath>

#include "util/money_input_formatter.h"
#include "util/money_rounding.h"
#include "util/money_text.h"

namespace FiscalImportLines {

FiscalImportLineChoice prefilled(const FiscalImportItemModel& line) {
    FiscalImportLineChoice choice;
    // 2.5 becomes "3", while 0.4 becomes "0", a quantity confirmItems() skips unless the user
    // changes it.
    choice.quantityText =
        QString::number(static_cast<qint64>(roundHalfAwayFromZero(line.quantidade)));
    choice.costText = MoneyInputFormatter::format(line.valorUnitario);
    return choice;
}

QList<FiscalImportLineChoice> prefilled(const FiscalPurchaseImportPreviewModel& preview) {
    QList<FiscalImportLineChoice> lines;
    lines.reserve(preview.items.size());
    // Appended in the preview's order, so an index means the same line in both lists.
    for (const FiscalImportItemModel& line : preview.items) lines.append(prefilled(line));
    return lines;
}

QString quantityText(double quantidade) {
    // The finite test and the size limit come before the cast, which is undefined for a value that
    // does not fit a qint64.
    if (std::isfinite(quantidade) && quantidade == std::trunc(quantidade) &&
        std::fabs(quantidade) < 1e15)
        return QString::number(static_cast<qint64>(quantidade));
    return QString::number(quantidade, 'f', 2);
}

QString detailLine(const FiscalImportItemModel& line) {
    return QStringLiteral("Cód. ") + line.codigo + QStringLiteral(" • NCM ") + line.ncm +
           QStringLiteral(" • ") + quantityText(line.quantidade) + u' ' + line.unidade +
           QStringLiteral(" × ") + brazilianMoney(line.valorUnitario);
}

qint64 readQuantity(const QString& text) {
    bool ok = false;
    // Spaces around the number are accepted, but "2,5" does not read as an integer and gives 0.
    const qint64 quantity = text.trimmed().toLongLong(&ok);
    return ok ? quantity : 0;
}

double readCost(const QString& text) {
    return MoneyInputFormatter::parse(text);
}

QList<FiscalImportConfirmItem> confirmItems(const QList<FiscalImportLineChoice>& lines) {
    QList<FiscalImportConfirmItem> items;
    for (const FiscalImportLineChoice& line : lines) {
        if (!line.productId) continue;
        const qint64 quantity = readQuantity(line.quantityText);
        // Drops unreadable texts too, since readQuantity() answers 0 for them. Two lines linked to
        // the same product are not merged.
        if (quantity < 1) continue;
        items.append({*line.productId, quantity, readCost(line.costText)});
    }
    return items;
}

QString confirmedText(qsizetype count) {
    return QString::number(count) + QStringLiteral(" item(ns) deram entrada no estoque.");
}

}  // namespace FiscalImportLines
