#include "features/pos/widgets/cart_sheet_parts.h"

#include <QFrame>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/confirmation_dialog_widget.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/pos/widgets/pos_ui_parts.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/table/widgets/table_sheet_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace CartSheetParts {

namespace {

using TableSheetParts::label;

struct RowLook {
    const char* nameRole = "secondaryText";
    const char* valueRole = "bodyText";
    int nameSize = 13;
    int valueSize = 13;
    bool bold = false;
};

QWidget* amountRow(const QString& name, const QString& value, const QString& objectName,
                   QWidget* parent, RowLook look) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(name, look.nameRole, look.nameSize, row, look.bold), 1);
    QLabel* shown = label(value, look.valueRole, look.valueSize, row, look.bold);
    shown->setObjectName(objectName);
    shown->setWordWrap(false);
    layout->addWidget(shown);
    return row;
}

}  // namespace

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFixedHeight(1);
    return line;
}

QWidget* amountsPanel(const QList<std::shared_ptr<CartModel>>& lines,
                      const ProfileController* profile, QWidget* parent, bool emphasised) {
    const std::optional<Restaurant> restaurant = profile && profile->profileModel()
                                                     ? profile->profileModel()->currentRestaurant()
                                                     : std::nullopt;
    const CartAmounts amounts = CartAmounts::of(lines, restaurant);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cartAmounts"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(4);
    const auto money = [](double value) { return PriceConverter::convertPrice(value); };
    const RowLook plain;
    RowLook subtotal;
    if (emphasised) subtotal = {"bodyText", "bodyText", 14, 14, true};
    const RowLook total = emphasised ? RowLook{"bodyText", "primaryText", 16, 18, true}
                                     : RowLook{"bodyText", "bodyText", 15, 16, true};
    column->addWidget(
        amountRow(PosUiParts::text("item_price"), money(amounts.items), "amountItems", box, plain));
    column->addWidget(amountRow(PosUiParts::text("addons"),
                                QStringLiteral("(+) ") + money(amounts.addOns), "amountAddOns", box,
                                plain));
    column->addWidget(divider(box));
    column->addWidget(amountRow(PosUiParts::text("subtotal"), money(amounts.subtotal()),
                                "amountSubtotal", box, subtotal));
    column->addWidget(amountRow(PosUiParts::text("discount"),
                                QStringLiteral("(-) ") + money(amounts.discount), "amountDiscount",
                                box, plain));
    column->addWidget(amountRow(PosUiParts::text("vat_tax"),
                                QStringLiteral("(+) ") + money(amounts.tax), "amountTax", box,
                                plain));
    column->addWidget(divider(box));
    column->addWidget(amountRow(PosUiParts::text("total_amount"), money(amounts.total()),
                                "amountTotal", box, total));
    return box;
}

void addEmptyCart(QVBoxLayout* column, QWidget* parent, const QString& objectName) {
    QLabel* icon = TableSheetParts::icon(MaterialIcons::shoppingCart, "disabledText", 72, parent);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* empty = label(PosUiParts::text("no_food_available"), "secondaryText", 14, parent);
    empty->setObjectName(objectName);
    empty->setAlignment(Qt::AlignCenter);
    column->addWidget(empty);
}

QCoro::Task<bool> askToLeave(QString title, QString description, QString stayText,
                             QString leaveText) {
    ConfirmationDialogWidget::Options question;
    question.title = std::move(title);
    question.description = std::move(description);
    question.leftButtonText = std::move(stayText);
    question.rightButtonText = std::move(leaveText);
    question.onYes = [] { Navigation::back(QVariant(true)); };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}

void takeOut(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace CartSheetParts
