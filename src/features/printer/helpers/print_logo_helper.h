#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

#include <qcoro/qcorotask.h>

class QImage;

// How long the logo's download may take before the built-in icon is printed instead.
inline constexpr int logoDownloadTimeoutMs = 5000;

// The logo block of the signed-in restaurant; the built-in store icon whenever the logo cannot
// be had. Never fails. Downloaded again for every print.
QCoro::Task<QByteArray> getRestaurantLogoBytes();
// Where the signed-in restaurant's logo is: the server's restaurant image address, "/" and the
// logo's file name; none without a profile, a restaurant, an address or a logo name.
std::optional<QUrl> restaurantLogoUrl();
// The logo block of the picture at url, or the built-in icon.
QCoro::Task<QByteArray> logoBlockFromUrl(QUrl url, int timeoutMs = logoDownloadTimeoutMs);
// The logo block of a decoded picture (orientation already applied): 200 dots wide, or 120 rows
// high when that would be taller, nearest-pixel scaling, black below grey 128.
QByteArray logoBlockFromImage(const QImage& image);
