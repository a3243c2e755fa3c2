/*
 * Lays out one product line of an order: a picture if there is one, beside it the name with the
 * quantity and the price, then rows for add-ons and variations and a closing divider. It is all
 * built once in the constructor from the stored line and the current server config. A missing
 * product, config or value leads to an empty text, a zero or a left-out part. The room taken by
 * the picture becomes the indent that lines the detail rows up with the name.
 */
#include "features/order/widgets/order_product_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "features/order/helpers/order_details_rules.h"
#include "features/order/widgets/order_details_ui.h"
#include "helper/text/price_converter.h"
#include "interface/server_config.h"
#include "util/messages.h"

namespace {

constexpr int productImageSide = 50;
constexpr int productImageGap = 10;

// "Complementos: Bacon (1)" with the list in the disabled colour.
QWidget* productDetailRow(const QString& key, const QString& text, int indent, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* title =
        OrderDetailsUi::label(Messages::text(key) + QStringLiteral(": "), row, 13, QFont::Medium);
    // Keeps the heading beside the first line when the value wraps onto more.
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* value = OrderDetailsUi::label(text, row, 13, QFont::Normal, "disabledText");
    value->setWordWrap(true);
    // Any key other than addons gets the variations name, so a third kind of row would need its
    // own case here.
    value->setObjectName(key == QLatin1String("addons") ? QStringLiteral("productAddOns")
                                                        : QStringLiteral("productVariations"));
    layout->addWidget(title, 0, Qt::AlignTop);
    layout->addWidget(value, 1);
    return row;
}

}  // namespace

OrderProductWidget::OrderProductWidget(OrderDetailsModel line, QWidget* parent)
    : QWidget(parent), _line(std::move(line)) {
    setObjectName(QStringLiteral("orderProduct"));
    // May be null, so each use below tests it first.
    const ConfigModel* config = ServerConfig::current();
    // Refers to the member, as the parameter has already been moved from.
    const std::optional<Product>& product = _line.foodDetails;
    const QString image = product ? product->image.value_or(QString()) : QString();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(6);

    auto* first = new QHBoxLayout();
    first->setSpacing(productImageGap);
    // Stays 0 without a picture, and the detail rows then start at the left edge.
    int indent = 0;
    if (!image.isEmpty()) {
        QString base;
        if (config && config->baseUrls) {
            // A line with a campaign id takes its picture from the campaign folder, any other from
            // the product folder.
            base = _line.itemCampaignId ? config->baseUrls->campaignImageUrl.value_or(QString())
                                        : config->baseUrls->productImageUrl.value_or(QString());
        }
        auto* picture = new CustomImageWidget(base + QLatin1Char('/') + image, productImageSide,
                                              productImageSide, BoxFit::cover, {}, this);
        picture->setObjectName(QStringLiteral("productImage"));
        first->addWidget(picture, 0, Qt::AlignTop);
        // 50 + 10 = 60, the x at which the texts start.
        indent = productImageSide + productImageGap;
    }

    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(8);
    // A line without its product still shows its quantity and price.
    auto* name = new ElidedLabel(product ? product->name.value_or(QString()) : QString(), 2, this);
    name->setObjectName(QStringLiteral("productName"));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont nameFont = name->font();
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::Medium);
    name->setFont(nameFont);
    // The stretch gives the name all the width the quantity leaves.
    nameRow->addWidget(name, 1);
    QLabel* quantity =
        OrderDetailsUi::label(Messages::text(QStringLiteral("quantity")) + QLatin1Char(':') +
                                  QString::number(_line.quantity.value_or(0)),
                              this, 13, QFont::Medium, "primaryText");
    quantity->setObjectName(QStringLiteral("productQuantity"));
    nameRow->addWidget(quantity, 0, Qt::AlignTop);
    texts->addLayout(nameRow);

    auto* priceRow = new QHBoxLayout();
    priceRow->setSpacing(8);
    // The line's own price as stored, not multiplied by the quantity; a missing one is shown as 0.
    QLabel* price = OrderDetailsUi::label(PriceConverter::convertPrice(_line.price.value_or(0)),
                                          this, 14, QFont::Bold);
    price->setObjectName(QStringLiteral("productPrice"));
    priceRow->addWidget(price);
    if (config && config->toggleVegNonVeg.value_or(false)) {
        // A missing product or an unset value counts as non-veg, just as 0 does.
        const bool veg = product && product->veg.value_or(0) != 0;
        QLabel* chip = OrderDetailsUi::label(
            Messages::text(veg ? QStringLiteral("veg") : QStringLiteral("non_veg")), this, 11,
            QFont::Medium, "chip");
        chip->setObjectName(QStringLiteral("productVeg"));
        // The margins lie inside the label, so they widen the chip around its text: 30 pixels of
        // text need 46.
        chip->setContentsMargins(8, 2, 8, 2);
        priceRow->addWidget(chip);
    }
    // Takes up the spare width, so the price and chip stay together on the left.
    priceRow->addStretch(1);
    texts->addLayout(priceRow);
    first->addLayout(texts, 1);
    column->addLayout(first);

    const QString addOns = OrderDetailsRules::addOnText(_line);
    if (!addOns.isEmpty())
        column->addWidget(productDetailRow(QStringLiteral("addons"), addOns, indent, this));
    // Decided by the variations the product has, not by the text, unlike the add-ons row, which
    // depends on its text being non-empty.
    if (product && product->variations && !product->variations->isEmpty())
        column->addWidget(productDetailRow(QStringLiteral("variations"),
                                           OrderDetailsRules::variationText(_line), indent, this));
    // Added last in every case, so a line without details is closed off as well.
    column->addWidget(OrderDetailsUi::divider(this));
}

OrderProductWidget::~OrderProductWidget() = default;
