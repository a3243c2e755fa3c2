/*
 * Asks where a reprint goes through a bottom sheet with three tiles. A tile closes the view with
 * its destination as an int, and a long enough drag down closes it with an empty QVariant.
 * askPrintDestination awaits that result and turns it back into an optional, so both ends must
 * agree on the int form. The press, move and release handlers share _dragStartY, which holds a
 * value only during a drag.
 */
#include "features/printer/widgets/print_destination_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/printer/widgets/sheet_entry_tile.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// How far the sheet must be dragged down before letting go closes it.
constexpr int printSheetDragToClose = 60;

}  // namespace

PrintDestinationSheet::PrintDestinationSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printDestinationSheet"));
    const SheetPanel parts = sheetPanel(this, "printDestinationPanel");
    QFrame* panel = parts.panel;
    _panel = panel;
    QVBoxLayout* column = parts.column;
    column->addSpacing(12);
    auto* title = new QLabel(QStringLiteral("Reimprimir pedido — onde?"), panel);
    title->setObjectName(QStringLiteral("printDestinationTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    title->setContentsMargins(20, 0, 20, 8);
    column->addWidget(title);

    const struct {
        const QString& glyph;
        QString text;
        const char* name;
        PrintDestination answer;
    } tiles[] = {
        {MaterialIcons::print, QStringLiteral("Conferência (Impressora)"),
         "printDestination_printerOnly", PrintDestination::printerOnly},
        {MaterialIcons::storefront, QStringLiteral("Comanda (Pnts de Impressão)"),
         "printDestination_pointsOnly", PrintDestination::pointsOnly},
        {MaterialIcons::doneAll, QStringLiteral("Ambos"), "printDestination_both",
         PrintDestination::both},
    };
    for (const auto& t : tiles) {
        QPushButton* tile = sheetEntryTile(t.glyph, t.text, t.name, "printDestinationLabel", panel);
        const PrintDestination destination = t.answer;
        connect(tile, &QPushButton::clicked, this, [this, destination] { answer(destination); });
        column->addWidget(tile);
    }
}

PrintDestinationSheet::~PrintDestinationSheet() = default;

QSize PrintDestinationSheet::sizeHint() const {
    return {600, _panel->sizeHint().height()};
}

void PrintDestinationSheet::answer(std::optional<PrintDestination> destination) {
    // No destination becomes an invalid QVariant, not a number, which is how the waiting side
    // tells a cancel from a choice.
    Navigation::closeView(this, destination ? QVariant(int(*destination)) : QVariant());
}

void PrintDestinationSheet::mousePressEvent(QMouseEvent* event) {
    // Kept in screen coordinates, the same as the move and release handlers use for the distance.
    if (event->button() == Qt::LeftButton) _dragStartY = int(event->globalPosition().y());
}

void PrintDestinationSheet::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragStartY) return;
    // The panel follows the pointer down, never up.
    const int dy = qMax(0, int(event->globalPosition().y()) - *_dragStartY);
    _panel->move(0, dy);
}

void PrintDestinationSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragStartY) return;
    const int dy = int(event->globalPosition().y()) - *_dragStartY;
    _dragStartY.reset();
    // A release 60 pixels below the press closes the sheet; at 59, or above the start, the panel
    // goes back to its place.
    if (dy >= printSheetDragToClose) {
        answer(std::nullopt);
        return;
    }
    _panel->move(0, 0);
}

QCoro::Task<std::optional<PrintDestination>> askPrintDestination() {
    ViewFactory factory = [] { return new PrintDestinationSheet(); };
    const QVariant result = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // The type has to be checked before toInt: an invalid QVariant converts to 0, which is
    // printerOnly, so a cancelled sheet would otherwise count as a choice to print.
    if (result.typeId() != QMetaType::Int) co_return std::nullopt;
    const int value = result.toInt();
    // The range relies on printerOnly being the first enumerator and both the last. With values 0
    // to 2, a 3 gives none; a destination added after both would be refused here.
    if (value < int(PrintDestination::printerOnly) || value > int(PrintDestination::both))
        co_return std::nullopt;
    co_return PrintDestination(value);
}
