/*
 * Talks to the coupon endpoints and turns their answers into models or an empty optional. The list
 * is gathered over several requests, while the details come from a single one. Adding, updating
 * and deleting share command(), which returns the back end's message for the caller to show;
 * changeStatus shows the message itself and returns only whether it worked.
 */
#include "features/coupon/domain/repositories/coupon_repository.h"

#include <QSet>

#include "api/api_client.h"
#include "api/record_list.h"
#include "helper/alerts/snackbar.h"
#include "util/app_constants.h"
#include "util/json_reader.h"

namespace {

// None when the answer carries no message; changeStatus then shows an empty text.
std::optional<QString> couponAnswerMessage(const Response& response) {
    return JsonReader(response.body).asText("message");
}

}  // namespace

CouponRepository::CouponRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

// The list is read page after page: with the first page alone a restaurant's 51st coupon could
// never be seen, switched off or deleted. The reading stops at a short page, a failed one, or one
// that brings a coupon already held (a back end that ignores the offset).
QCoro::Task<std::optional<QList<CouponBodyModel>>> CouponRepository::getCouponList(int page) {
    // The whole list is read whatever page is asked for.
    Q_UNUSED(page);
    std::optional<QList<CouponBodyModel>> coupons;
    QSet<qint64> held;
    // The offset counts pages from 1, not coupons: the second request asks for offset=2, not 50.
    for (int offset = 1;; ++offset) {
        const QString uri = AppConstants::couponListBaseUri + QStringLiteral("?limit=") +
                            QString::number(pageSize) + QStringLiteral("&offset=") +
                            QString::number(offset);
        const Response response = co_await _apiClient.getData(uri);
        std::optional<QList<CouponBodyModel>> pageRead =
            RecordList::read<CouponBodyModel>(response, QStringLiteral("cupons"));
        // A failed first page gives none; a failure further on gives the coupons gathered so far.
        if (!pageRead) co_return coupons;
        // Made even for an empty page, so a restaurant without coupons gets an empty list and not
        // the none of a failure.
        if (!coupons) coupons.emplace();
        bool repeated = false;
        for (CouponBodyModel& coupon : *pageRead) {
            // A coupon without an id cannot be recognised as a repeat and is simply appended.
            if (coupon.id && held.contains(*coupon.id)) {
                repeated = true;
                break;
            }
            if (coupon.id) held.insert(*coupon.id);
            coupons->append(std::move(coupon));
        }
        // With 120 coupons the pages hold 50, 50 and 20, and the third ends the reading; with
        // exactly 100 an empty third page does. Moving the coupons out leaves the page's size as
        // it was.
        if (repeated || pageRead->size() < pageSize) co_return coupons;
    }
}

QCoro::Task<std::optional<CouponBodyModel>> CouponRepository::get(qint64 couponId) {
    const Response response = co_await _apiClient.getData(
        AppConstants::couponDetailsUri + QStringLiteral("?coupon_id=") + QString::number(couponId));
    // The details arrive as an array whose first element is the coupon. The order of the tests
    // matters: front() may only be called once the array is known not to be empty.
    if (!response.hasStatus(200) || !response.body.is_array() || response.body.empty() ||
        !response.body.front().is_object())
        co_return std::nullopt;
    try {
        co_return CouponBodyModel::fromJson(response.body.front());
    } catch (const JsonReadError& e) {
        // An unreadable coupon is logged and treated like a failed request, so no exception
        // reaches the caller.
        RecordList::logUnreadable(QStringLiteral("cupom"), QString::fromStdString(e.what()));
        co_return std::nullopt;
    }
}

// The address and body are taken by value because the coroutine outlives the calls that start it:
// addCoupon and the others return its task at once, and references to their locals would dangle.
QCoro::Task<std::optional<ResponseModel>> CouponRepository::command(QString uri, Json body) {
    const Response response = co_await _apiClient.postData(uri, body);
    if (!response.hasStatus(200)) co_return std::nullopt;
    // A result always means success; failure is the empty optional.
    co_return ResponseModel(true, couponAnswerMessage(response));
}

QCoro::Task<std::optional<ResponseModel>> CouponRepository::addCoupon(Json body) {
    return command(AppConstants::addCouponUri, std::move(body));
}

QCoro::Task<std::optional<ResponseModel>> CouponRepository::updateCoupon(Json body) {
    return command(AppConstants::couponUpdateUri, std::move(body));
}

QCoro::Task<bool> CouponRepository::changeStatus(qint64 couponId, int status) {
    const Json body{{"coupon_id", couponId}, {"status", status}};
    const Response response =
        co_await _apiClient.postData(AppConstants::couponChangeStatusUri, body);
    if (!response.hasStatus(200)) co_return false;
    showCustomSnackBar(couponAnswerMessage(response).value_or(QString()), false);
    co_return true;
}

QCoro::Task<std::optional<ResponseModel>> CouponRepository::deleteCoupon(qint64 couponId) {
    Json body{{"coupon_id", couponId}};
    return command(AppConstants::couponDeleteUri, std::move(body));
}
