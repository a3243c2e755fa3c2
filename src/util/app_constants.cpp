/*
 * Builds the request paths that need an id or a page number in them, and holds the list of offered
 * languages. A builder joins fixed text and its argument and returns a new string, without sending
 * anything or checking the argument. Numeric ids are written in decimal; text ids go in exactly as
 * given, so they must already be fit to stand as one path segment. Most prefixes are spelt out
 * here again rather than taken from the header's constants, so a renamed route has to be changed
 * in both places.
 */
#include "util/app_constants.h"

namespace AppConstants {

QString disbursementMethodPageUri(int offset) {
    // The base path comes from the header's constant, which must stay free of a query because "?"
    // is added here. Despite its name, offset is a page number and not a count of rows to skip: 3
    // asks for the third page of ten.
    return disbursementMethodListUri + QStringLiteral("?limit=10&offset=") +
           QString::number(offset);
}

QString orderPartialPaymentsUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/partial-payments");
}

QString partialPaymentDeleteUri(qint64 id) {
    // The id is the partial payment's own, not the order's as in orderPartialPaymentsUri.
    return QStringLiteral("/api/v1/vendor/partial-payments/") + QString::number(id);
}

QString finalizeOrderUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/finalize");
}

QString waiterPaymentRequestUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/waiter-payment/request");
}

QString waiterPaymentLatestUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/waiter-payment/latest");
}

QString waiterPaymentSaveUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/waiter-payment/save");
}

QString notificationDeleteUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/notifications/") + QString::number(id);
}

QString employeeAccessControlUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/employee/") + QString::number(id) +
           QStringLiteral("/access-control");
}

QString categoryProductsUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/category/") + QString::number(id) +
           QStringLiteral("/products");
}

QString printJobClaimUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/print-jobs/") + QString::number(id) +
           QStringLiteral("/claim");
}

QString printJobResultUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/print-jobs/") + QString::number(id) +
           QStringLiteral("/result");
}

QString printTargetAcceptUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/print-targets/") + QString::number(id) +
           QStringLiteral("/accept");
}

QString printTargetRejectUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/print-targets/") + QString::number(id) +
           QStringLiteral("/reject");
}

QString ifoodCancellationReasonsUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/ifood/") + QString::number(id) +
           QStringLiteral("/cancellation-reasons");
}

QString ifoodCancelUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/ifood/") + QString::number(id) +
           QStringLiteral("/cancel");
}

QString ifoodPushCaixaUri(const QString& id) {
    // This id is text and is not percent-encoded here: a slash or question mark inside it would
    // change the shape of the path.
    return QStringLiteral("/api/v1/vendor/ifood/") + id + QStringLiteral("/push-caixa");
}

QString ifoodCatalogJobUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/ifood/catalog/job/") + id;
}

QString pinpdvChargeStatusUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/pinpdv/charge/") + id;
}

QString pinpdvExpressLinkUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/pinpdv/express/") + id + QStringLiteral("/link");
}

QString pinpdvExpressPushCaixaUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/pinpdv/express/") + id + QStringLiteral("/push-caixa");
}

QString pinpdvExpressReconcileUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/pinpdv/express/") + id + QStringLiteral("/reconcile");
}

QString editDeliveryUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/orders/") + QString::number(id) +
           QStringLiteral("/edit-delivery");
}

QString deviceSessionUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/device-sessions/") + id;
}

QString deviceSessionHeartbeatUri(const QString& id) {
    return QStringLiteral("/api/v1/vendor/device-sessions/") + id + QStringLiteral("/heartbeat");
}

QString deliveryFeeUri(qint64 id) {
    return QStringLiteral("/api/v1/vendor/delivery-fees/") + QString::number(id);
}

const QList<LanguageEntry>& languages() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and callers need no copy. The values go in by position, in the order of
    // LanguageEntry's fields. Keep at least one entry, since the first one supplies the defaults.
    static const QList<LanguageEntry> list{
        {QStringLiteral("assets/image/english.png"), QStringLiteral("Português"),
         QStringLiteral("pt-BR"), QStringLiteral("BR")},
    };
    return list;
}

}  // namespace AppConstants
