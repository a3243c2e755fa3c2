#pragma once

#include <QList>
#include <QString>

#include <functional>

// The rules of the option picker row and its dialog, free of widgets: which options are chosen,
// what the row's chips say, which options a search shows, and the dialog's texts.
namespace OptionPickerRules {

// Every index whose option is chosen, in index order.
QList<int> selected(int itemCount, const std::function<bool(int)>& isSelected);

// The row's chips: the labels of the first three chosen options, then "+" and the number of the
// others when more than three are chosen.
struct Chips final {
    QStringList labels;
    // "+2"; empty when three or fewer are chosen.
    QString more;
};
Chips chips(const QList<int>& selected, const std::function<QString(int)>& labelOf);

// The options a search shows: all while the normalised query is empty, else those whose label
// matches it, in index order.
QList<int> visible(int itemCount, const std::function<QString(int)>& labelOf,
                   const QString& normalizedQuery);

// "Nenhum selecionado", or the count and " selecionado(s)".
QString countLine(int selectedCount);
// "Filtrar (42)..."
QString searchHint(int itemCount);
// "Nada encontrado para " and the search text as typed, in straight double quotation marks.
QString nothingFound(const QString& typed);

}  // namespace OptionPickerRules
