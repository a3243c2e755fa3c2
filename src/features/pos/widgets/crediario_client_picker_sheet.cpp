#include "features/pos/widgets/crediario_client_picker_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/payment/widgets/payment_widget_kit.h"
#include "features/pos/widgets/pos_ui_parts.h"
#include "features/pos/widgets/table_payment_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace {

const QColor pickerRed(0xFFE53935);

// A customer row: a tap anywhere on it chooses the customer.
class PickerRow final : public QFrame {
public:
    PickerRow(std::function<void()> onTap, QWidget* parent)
        : QFrame(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos())) _onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

CrediarioClientPickerSheet::CrediarioClientPickerSheet(QList<CreditAccountCustomer> clients,
                                                       QWidget* parent)
    : QWidget(parent), _clients(std::move(clients)) {
    setObjectName(QStringLiteral("crediarioClientPickerSheet"));
    QVBoxLayout* column = nullptr;
    _panel = PosUiParts::sheetPanel(this, "crediarioClientPickerPanel", column);
    auto* header = new QHBoxLayout;
    QLabel* wallet = PaymentKit::icon(MaterialIcons::accountBalanceWallet, 22, _panel);
    PaymentKit::paint(wallet, pickerRed);
    header->addWidget(wallet);
    header->addWidget(PaymentKit::text(QStringLiteral("Selecionar cliente crediário"), 17, _panel,
                                       "bodyText", true),
                      1);
    header->addWidget(PosUiParts::miniButton(MaterialIcons::close,
                                             QStringLiteral("crediarioPickerClose"), _panel,
                                             [this] { Navigation::closeView(this); }));
    column->addLayout(header);
    column->addWidget(TablePaymentParts::divider(_panel));
    if (_clients.isEmpty()) {
        QLabel* empty = PaymentKit::text(QStringLiteral("Nenhum cliente encontrado"), 14, _panel,
                                         "secondaryText");
        empty->setObjectName(QStringLiteral("crediarioPickerEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
        return;
    }
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < _clients.size(); ++i) rows->addWidget(row(i, list));
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QWidget* CrediarioClientPickerSheet::row(int index, QWidget* parent) {
    const CreditAccountCustomer& client = _clients[index];
    auto* row = new PickerRow([this, index] { Navigation::closeView(this, index); }, parent);
    row->setObjectName(QStringLiteral("crediarioClient_%1").arg(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 8, 4, 8);
    QLabel* avatar = PaymentKit::icon(MaterialIcons::person, 20, row);
    avatar->setFixedSize(36, 36);
    avatar->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 18px;").arg(pickerRed.name()));
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(PaymentKit::text(client.nome, 15, row, "bodyText", true));
    if (client.telefone)
        texts->addWidget(PaymentKit::text(*client.telefone, 13, row, "secondaryText"));
    layout->addLayout(texts, 1);
    if (client.totalDivida && *client.totalDivida > 0) {
        QLabel* debt = PaymentKit::text(
            QStringLiteral("Dívida: ") + PriceConverter::convertPrice(*client.totalDivida), 13, row,
            "bodyText", true);
        debt->setObjectName(QStringLiteral("crediarioClientDebt"));
        PaymentKit::paint(debt, pickerRed);
        layout->addWidget(debt);
    }
    return row;
}

void CrediarioClientPickerSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _panel->setFixedHeight(static_cast<int>(height() * 0.6));
}

QCoro::Task<std::optional<CreditAccountCustomer>> CrediarioClientPickerSheet::pick(
    QList<CreditAccountCustomer> clients) {
    const ViewFactory factory = [clients] { return new CrediarioClientPickerSheet(clients); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    if (!chosen.isValid()) co_return std::nullopt;
    const int index = chosen.toInt();
    if (index < 0 || index >= clients.size()) co_return std::nullopt;
    co_return clients[index];
}
