#include "features/printer/helpers/print_logo_helper.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

#include <cmath>
#include <exception>

#include <qcoro/qcoronetworkreply.h>

#include "api/network_image_loader.h"
#include "features/printer/helpers/windows_print_helper_common.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "interface/server_config.h"

namespace {

QSet<QString>& addressesWithoutLogo() {
    static QSet<QString> addresses;
    return addresses;
}

constexpr int logoWidth = 200;
constexpr int logoMaxHeight = 120;

// Nearest source pixel: source x = truncate(source width / target width * x), likewise for y.
QImage scaledNearest(const QImage& source, int width, int height) {
    QImage target(width, height, QImage::Format_ARGB32);
    const double xStep = static_cast<double>(source.width()) / width;
    const double yStep = static_cast<double>(source.height()) / height;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(
            source.constScanLine(static_cast<int>(std::trunc(yStep * y))));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = from[static_cast<int>(std::trunc(xStep * x))];
    }
    return target;
}

}  // namespace

QByteArray logoBlockFromImage(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return getStoreIconBytes();
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    int width = logoWidth;
    int height =
        static_cast<int>(std::trunc(static_cast<double>(sourceHeight) / sourceWidth * logoWidth));
    if (height > logoMaxHeight) {
        height = logoMaxHeight;
        width = static_cast<int>(
            std::trunc(static_cast<double>(logoMaxHeight) * sourceWidth / sourceHeight));
    }
    // A sliver of a picture leaves no row or column to print.
    if (width <= 0 || height <= 0) return getStoreIconBytes();
    return rasterBlockFromImage(scaledNearest(source, width, height));
}

std::optional<QUrl> restaurantLogoUrl() {
    const ProfileController* profile = Get::tryFind<ProfileController>();
    if (!profile) return std::nullopt;
    const std::optional<Restaurant> restaurant = profile->currentRestaurant();
    if (!restaurant || !restaurant->logo || restaurant->logo->isEmpty()) return std::nullopt;
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->baseUrls || !config->baseUrls->restaurantImageUrl) return std::nullopt;
    const QString base = *config->baseUrls->restaurantImageUrl;
    if (base.isEmpty()) return std::nullopt;
    // The file name is the server's text: it stays one path segment, whatever it holds.
    return QUrl(base + QLatin1Char('/') +
                QString::fromLatin1(QUrl::toPercentEncoding(*restaurant->logo)));
}

QCoro::Task<QByteArray> logoBlockFromUrl(QUrl url, int timeoutMs) {
    try {
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            co_return getStoreIconBytes();
        // An address that said it holds no picture says so again: it is asked once a run. A
        // logo that came is never kept, so a changed one still prints at once.
        const QString address = url.toString();
        if (addressesWithoutLogo().contains(address)) co_return getStoreIconBytes();
        // A client of its own: the REST client's headers and token never go to an image host,
        // and nothing is cached, so a changed logo prints at once.
        QNetworkAccessManager http;
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        std::unique_ptr<QNetworkReply> reply(http.get(request));
        co_await qCoro(reply.get()).waitForFinished();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (NetworkImageLoader::failureIsLasting(status)) addressesWithoutLogo().insert(address);
        if (reply->error() != QNetworkReply::NoError || status != 200)
            co_return getStoreIconBytes();
        QByteArray body = reply->readAll();
        if (body.isEmpty()) co_return getStoreIconBytes();
        QBuffer buffer(&body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The camera's orientation tag turns the picture the way it was taken.
        reader.setAutoTransform(true);
        co_return logoBlockFromImage(reader.read());
    } catch (const std::exception&) {
        co_return getStoreIconBytes();
    }
}

QCoro::Task<QByteArray> getRestaurantLogoBytes() {
    const std::optional<QUrl> url = restaurantLogoUrl();
    if (!url) co_return getStoreIconBytes();
    co_return co_await logoBlockFromUrl(*url);
}
