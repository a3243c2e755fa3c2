/*
 * Builds a product's square picture from the server's configured image address.
 */
#include "features/pos/widgets/pos_product_image.h"

#include "common/models/config_model.h"
#include "common/widgets/custom_image_widget.h"
#include "interface/server_config.h"

namespace {

QString productImageAddress(const Product& product) {
    const ConfigModel* config = ServerConfig::current();
    // Without a configuration or its base addresses the base is empty, so the image "a.png" gives
    // "/a.png" and a product without an image gives "/".
    const QString base = config && config->baseUrls
                             ? config->baseUrls->productImageUrl.value_or(QString())
                             : QString();
    return base + QLatin1Char('/') + product.image.value_or(QString());
}

}  // namespace

QWidget* posProductImage(const Product& product, int size, QWidget* parent) {
    auto* image = new CustomImageWidget(productImageAddress(product), size, size, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, parent);
    image->setFixedSize(size, size);
    return image;
}
