/*
 * Builds shared pieces of the cart view: a panel of amounts, the notice for an empty cart and a
 * question asked before leaving. The panel takes its sums from CartAmounts, using the current
 * restaurant when there is one, and only formats and styles them here. The two widget builders
 * hand ownership to the given parent, while the question is a coroutine that waits for its dialog
 * and gives back a bool.
 */
#include "features/pos/widgets/cart_sheet_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/themed_label.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace CartSheetParts {

namespace {

// Roles, sizes and weight of one row. The defaults describe a plain line, and the braced values in
// amountsPanel follow the field order, so reordering the fields would silently change the subtotal
// and total.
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
    // The name takes the spare width and may wrap, which leaves the amount at the right edge.
    layout->addWidget(themedLabel(name,
                                  {look.nameRole, look.nameSize,
                                   look.bold ? QFont::Bold : QFont::Normal, TextWrap::words},
                                  row),
                      1);
    QLabel* shown = themedLabel(
        value,
        {look.valueRole, look.valueSize, look.bold ? QFont::Bold : QFont::Normal, TextWrap::words},
        row);
    shown->setObjectName(objectName);
    // Undoes the wrapping requested just above, so an amount such as a long total stays on one
    // line.
    shown->setWordWrap(false);
    layout->addWidget(shown);
    return row;
}

}  // namespace

QWidget* amountsPanel(const QList<std::shared_ptr<CartModel>>& lines, QWidget* parent,
                      bool emphasised) {
    const ProfileController* profile = Get::tryFind<ProfileController>();
    // Both the controller and its profile may be missing; the sums are then made with no
    // restaurant instead of failing.
    const std::optional<Restaurant> restaurant = profile && profile->profileModel()
                                                     ? profile->profileModel()->currentRestaurant()
                                                     : std::nullopt;
    const CartAmounts amounts = CartAmounts::of(lines, restaurant);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cartAmounts"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(4);
    const RowLook plain;
    RowLook subtotal;
    // Emphasis lifts the subtotal from the plain 13 to a bold 14. The total is bold either way,
    // and its amount goes from 16 to 18 with the primary colour role.
    if (emphasised) subtotal = {"bodyText", "bodyText", 14, 14, true};
    const RowLook total = emphasised ? RowLook{"bodyText", "primaryText", 16, 18, true}
                                     : RowLook{"bodyText", "bodyText", 15, 16, true};
    column->addWidget(amountRow(Messages::text(QStringLiteral("item_price")),
                                PriceConverter::convertPrice(amounts.items), "amountItems", box,
                                plain));
    column->addWidget(
        amountRow(Messages::text(QStringLiteral("addons")),
                  QStringLiteral("(+) ") + PriceConverter::convertPrice(amounts.addOns),
                  "amountAddOns", box, plain));
    column->addWidget(horizontalDivider(box));
    column->addWidget(amountRow(Messages::text(QStringLiteral("subtotal")),
                                PriceConverter::convertPrice(amounts.subtotal()), "amountSubtotal",
                                box, subtotal));
    // The sign is only text in front of the formatted amount: a discount held as 5 reads "(-) "
    // and then the price text for 5. The subtraction itself belongs to CartAmounts.
    column->addWidget(
        amountRow(Messages::text(QStringLiteral("discount")),
                  QStringLiteral("(-) ") + PriceConverter::convertPrice(amounts.discount),
                  "amountDiscount", box, plain));
    column->addWidget(amountRow(Messages::text(QStringLiteral("vat_tax")),
                                QStringLiteral("(+) ") + PriceConverter::convertPrice(amounts.tax),
                                "amountTax", box, plain));
    column->addWidget(horizontalDivider(box));
    column->addWidget(amountRow(Messages::text(QStringLiteral("total_amount")),
                                PriceConverter::convertPrice(amounts.total()), "amountTotal", box,
                                total));
    return box;
}

// Appends the icon and the text to the caller's column without clearing it, so the caller must do
// so before filling it again. objectName goes to the text label, not to the icon.
void addEmptyCart(QVBoxLayout* column, QWidget* parent, const QString& objectName) {
    QLabel* icon = glyphLabel(MaterialIcons::shoppingCart, "disabledText", 72, parent,
                              Qt::AlignLeft | Qt::AlignVCenter);
    // Replaces the left alignment the glyph was created with, so it lines up with the centred text
    // below.
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* empty = themedLabel(Messages::text(QStringLiteral("no_food_available")),
                                {"secondaryText", 14, QFont::Normal, TextWrap::words}, parent);
    empty->setObjectName(objectName);
    empty->setAlignment(Qt::AlignCenter);
    column->addWidget(empty);
}

// Gives true only when the dialog closes with the answer set by onYes. The strings are taken by
// value, so they stay valid however long the coroutine is suspended.
QCoro::Task<bool> askToLeave(QString title, QString description, QString stayText,
                             QString leaveText) {
    ConfirmationDialogWidget::Options question;
    question.title = std::move(title);
    question.description = std::move(description);
    question.leftButtonText = std::move(stayText);
    question.rightButtonText = std::move(leaveText);
    // Closes the dialog with true as its result, which is the value awaited below.
    question.onYes = [] { Navigation::back(QVariant(true)); };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    // The type is tested as well because toBool would also accept a number such as 1 or a
    // non-empty text. A dialog closed with no result gives an invalid variant and counts as
    // staying.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}

}  // namespace CartSheetParts
