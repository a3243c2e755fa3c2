#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the stock screens draw an item's level, its kind and a movement: a colour role of the
// style sheet, a text and a glyph of the icon font. The texts live here and nowhere else.
struct StockLook final {
    // A text role of the style sheet ("stockGreenText", "primaryText", "disabledText", ...).
    QString role;
    QString text;
    QString icon;
};

// A value of a filter and its label.
struct StockChoice final {
    QString value;
    QString label;
};

namespace StockItemLook {

// The item-type filters of the levels and the history: every type, foods, add-ons, options.
const QList<StockChoice>& itemTypeChoices();

// The level badge of a stockStatus.
StockLook level(const QString& stockStatus);
// The levels' kind label: "Adicional", "Variação", else "Prato".
QString levelTypeLabel(const QString& itemType);
// The picture's icon of an item without one.
QString typeIcon(const QString& itemType);
// The history's kind label: "Adicional", "Variação", else "Produto".
QString historyTypeLabel(const QString& itemType);
// A movement's colour, icon and label; a type the table does not know shows its own text, grey.
StockLook movement(const QString& movementType);
// "+5" above 0, "0", "-3".
QString signedQuantity(qint64 quantity);
// The picture of an item or a movement under the configuration's product pictures; none for no
// file name, or while the configuration is not loaded.
std::optional<QString> pictureAddress(const std::optional<QString>& image);

}  // namespace StockItemLook
