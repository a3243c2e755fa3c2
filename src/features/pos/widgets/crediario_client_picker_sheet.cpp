/*
 * Lets the user choose one customer from a given list in a bottom sheet. pick opens the sheet and
 * waits, a tapped row closes it with its index, and pick turns that index back into a customer.
 * The sheet and pick hold separate copies of the same list, so the index is valid in both only as
 * long as neither reorders its copy.
 */
#include "features/pos/widgets/crediario_client_picker_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_label.h"
#include "features/pos/widgets/table_payment_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace {

// The first byte is the alpha, which this QColor constructor ignores, so the colour is opaque.
const QColor pickerRed(0xFFE53935);

// A customer row: a tap anywhere on it chooses the customer.
class PickerRow final : public QFrame {
public:
    // onTap must hold a callable, because it is invoked without a check.
    PickerRow(std::function<void()> onTap, QWidget* parent)
        : QFrame(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release and only inside the row, so a user can press, drag off the row and let go
    // without choosing anyone. Other mouse buttons do nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos())) _onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

// Builds the header and then either a message for an empty list or one row per customer. _panel is
// set here because resizeEvent uses it later.
CrediarioClientPickerSheet::CrediarioClientPickerSheet(QList<CreditAccountCustomer> clients,
                                                       QWidget* parent)
    : QWidget(parent), _clients(std::move(clients)) {
    setObjectName(QStringLiteral("crediarioClientPickerSheet"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("crediarioClientPickerPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* header = new QHBoxLayout;
    QLabel* wallet = glyphLabel(MaterialIcons::accountBalanceWallet, "accentIcon", 22, _panel);
    setLabelColour(wallet, pickerRed);
    header->addWidget(wallet);
    header->addWidget(themedLabel(QStringLiteral("Selecionar cliente crediário"),
                                  {"bodyText", 17, QFont::Bold}, _panel),
                      1);
    // Closes without a result, which pick reports as no choice.
    header->addWidget(squareGlyphButton(MaterialIcons::close,
                                        QStringLiteral("crediarioPickerClose"), _panel,
                                        [this] { Navigation::closeView(this); }));
    column->addLayout(header);
    column->addWidget(horizontalDivider(_panel));
    if (_clients.isEmpty()) {
        QLabel* empty =
            themedLabel(QStringLiteral("Nenhum cliente encontrado"), {"secondaryText", 14}, _panel);
        empty->setObjectName(QStringLiteral("crediarioPickerEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
        // Without customers there is nothing to scroll, so the sheet ends with the message. The
        // close button in the header is already in place.
        return;
    }
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    // Each row is given its position in _clients, and that same number becomes the sheet's result.
    for (int i = 0; i < _clients.size(); ++i) rows->addWidget(row(i, list));
    // Takes up the spare height so that a short list stays at the top with its rows unstretched.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

// index must be within _clients. The tap handler keeps the index and not the customer, so the
// result fits into a QVariant as a plain number.
QWidget* CrediarioClientPickerSheet::row(int index, QWidget* parent) {
    const CreditAccountCustomer& client = _clients[index];
    auto* row = new PickerRow([this, index] { Navigation::closeView(this, index); }, parent);
    row->setObjectName(QStringLiteral("crediarioClient_%1").arg(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 8, 4, 8);
    QLabel* avatar = glyphLabel(MaterialIcons::person, "accentIcon", 20, row);
    avatar->setFixedSize(36, 36);
    // A radius of 18 on a 36 pixel square makes a full circle. The name of the colour is its
    // "#rrggbb" form, which style sheets accept.
    avatar->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 18px;").arg(pickerRed.name()));
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(themedLabel(client.nome, {"bodyText", 15, QFont::Bold}, row));
    if (client.telefone)
        texts->addWidget(themedLabel(*client.telefone, {"secondaryText", 13}, row));
    layout->addLayout(texts, 1);
    // A missing debt and one of zero or less are both left out.
    if (client.totalDivida && *client.totalDivida > 0) {
        QLabel* debt = themedLabel(
            QStringLiteral("Dívida: ") + PriceConverter::convertPrice(*client.totalDivida),
            {"bodyText", 13, QFont::Bold}, row);
        debt->setObjectName(QStringLiteral("crediarioClientDebt"));
        setLabelColour(debt, pickerRed);
        layout->addWidget(debt);
    }
    return row;
}

// Keeps the panel at 60 percent of the sheet's height, rounded down: a height of 801 gives 480.
void CrediarioClientPickerSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _panel->setFixedHeight(static_cast<int>(height() * 0.6));
}

QCoro::Task<std::optional<CreditAccountCustomer>> CrediarioClientPickerSheet::pick(
    QList<CreditAccountCustomer> clients) {
    // A named factory: a lambda made inside the awaited call would be destroyed twice.
    const ViewFactory factory = [clients] { return new CrediarioClientPickerSheet(clients); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // This check must come before toInt, which returns 0 for an invalid variant and would choose
    // the first customer when the sheet is just closed.
    if (!chosen.isValid()) co_return std::nullopt;
    const int index = chosen.toInt();
    // With three customers only 0 to 2 pass, and any other number counts as no choice.
    if (index < 0 || index >= clients.size()) co_return std::nullopt;
    co_return clients[index];
}
