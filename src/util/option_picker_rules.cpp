#include "util/option_picker_rules.h"

#include "util/text_normalize_helper.h"

namespace OptionPickerRules {

QList<int> selected(int itemCount, const std::function<bool(int)>& isSelected) {
    QList<int> out;
    for (int i = 0; i < itemCount; ++i)
        if (isSelected && isSelected(i)) out.append(i);
    return out;
}

Chips chips(const QList<int>& selected, const std::function<QString(int)>& labelOf) {
    constexpr qsizetype shown = 3;
    Chips out;
    for (qsizetype i = 0; i < selected.size() && i < shown; ++i)
        out.labels.append(labelOf ? labelOf(selected[i]) : QString());
    if (selected.size() > shown) out.more = u'+' + QString::number(selected.size() - shown);
    return out;
}

QList<int> visible(int itemCount, const std::function<QString(int)>& labelOf,
                   const QString& normalizedQuery) {
    // Parsed once: the dialog filters at every keystroke.
    const SearchTerms terms = SearchTerms::parse(normalizedQuery);
    QList<int> out;
    for (int i = 0; i < itemCount; ++i) {
        if (normalizedQuery.isEmpty() || (labelOf && terms.matches(labelOf(i)))) out.append(i);
    }
    return out;
}

QString countLine(int selectedCount) {
    if (selectedCount == 0) return QStringLiteral("Nenhum selecionado");
    return QString::number(selectedCount) + QStringLiteral(" selecionado(s)");
}

QString searchHint(int itemCount) {
    return QStringLiteral("Filtrar (") + QString::number(itemCount) + QStringLiteral(")...");
}

QString nothingFound(const QString& typed) {
    return QStringLiteral("Nada encontrado para \"") + typed + u'"';
}

}  // namespace OptionPickerRules
