/*
 * Gives the rest of the program one spelling for its request paths and stored setting names. The
 * constants are inline, so the source files that include them share a single object for each name,
 * and a global object defined after the include can already use them. A fixed path is used as it
 * stands or completed by its caller, while a path with an id in its middle comes from a builder
 * function. Some constants already carry a query, so look at the end of the text before adding to
 * one.
 */
#pragma once

#include <QList>
#include <QString>

// The values the whole program shares: the application name, every REST path (relative to the
// base address, which is a setting), the builders of paths that carry an id, the preference keys
// and the offered languages. Paths ending in "/" or "=" are completed by their caller with an id.

struct LanguageEntry final {
    // The entries are filled by position and these fields share one type, so changing their order
    // would still compile and silently swap the values. This one is a name relative to the
    // program's folder, such as "assets/image/english.png", not a web address.
    QString imageUrl;
    // Written in the language itself, as in "Português", so it does not pass through translation.
    QString languageName;
    // Holds the region as well, as in "pt-BR"; countryCode repeats that region alone as "BR". A
    // new entry has to keep the two in step.
    QString languageCode;
    QString countryCode;
};

namespace AppConstants {

inline const QString appName = QStringLiteral("Quellix");

// REST paths
inline const QString configUri = QStringLiteral("/api/v1/config");
// Like the other paths here it brings its own leading slash and the /api/v1 part. A base address
// that ends in a slash would give a double one when simply put in front.
inline const QString profileUri = QStringLiteral("/api/v1/vendor/profile");
inline const QString updateProfileUri = QStringLiteral("/api/v1/vendor/update-profile");
inline const QString removeAccountUri = QStringLiteral("/api/v1/vendor/remove-account");
// The path is for the push messaging (FCM) token. It is separate from verifyTokenUri below and
// from the stored value under tokenKey.
inline const QString tokenUri = QStringLiteral("/api/v1/vendor/update-fcm-token");
inline const QString updateThemeColorUri = QStringLiteral("/api/v1/vendor/update-theme-color");
inline const QString myThemeColorUri = QStringLiteral("/api/v1/vendor/my-theme-color");
// Vendors and their employees sign in through different paths, auth/vendor and
// auth/vendor-employee, so the kind of user must be known before the request is built.
inline const QString loginUri = QStringLiteral("/api/v1/auth/vendor/login");
inline const QString employeeLoginUri = QStringLiteral("/api/v1/auth/vendor-employee/login");
// This path and the next sit directly under auth, without the vendor segment of their neighbours.
inline const QString loginByAccountUri = QStringLiteral("/api/v1/auth/login-by-account");
inline const QString restaurantAccountsUri = QStringLiteral("/api/v1/auth/restaurant-accounts");
inline const QString registerUri = QStringLiteral("/api/v1/auth/vendor/register");
inline const QString forgetPasswordUri = QStringLiteral("/api/v1/auth/vendor/forgot-password");
inline const QString verifyTokenUri = QStringLiteral("/api/v1/auth/vendor/verify-token");
inline const QString resetPasswordUri = QStringLiteral("/api/v1/auth/vendor/reset-password");
inline const QString updateActiveStatusUri = QStringLiteral("/api/v1/vendor/update-active-status");
inline const QString toggleCatalogOnlineStatusUri =
    QStringLiteral("/api/v1/vendor/toggle-catalog-online-status");
inline const QString zoneListUri = QStringLiteral("/api/v1/zone/list");
// The zone lookup by this path belongs to config, although the list of zones has a route of its
// own.
inline const QString zoneIdUri = QStringLiteral("/api/v1/config/get-zone-id");
inline const QString geocodeUri = QStringLiteral("/api/v1/config/geocode-api");
inline const QString searchLocationUri = QStringLiteral("/api/v1/config/place-api-autocomplete");
inline const QString placeDetailsUri = QStringLiteral("/api/v1/config/place-api-details");
inline const QString employeeListUri = QStringLiteral("/api/v1/vendor/employee/list");
inline const QString employeeStoreUri = QStringLiteral("/api/v1/vendor/employee/store");
// Ends in a slash for the id: 42 gives "/api/v1/vendor/employee/update/42".
inline const QString employeeUpdateUri = QStringLiteral("/api/v1/vendor/employee/update/");
// Has no closing slash, unlike the update path above. Appending 42 here would give "delete42", so
// the id has to travel in another part of the request.
inline const QString employeeDeleteUri = QStringLiteral("/api/v1/vendor/employee/delete");
inline const QString employeeRoleListUri = QStringLiteral("/api/v1/vendor/employee/role/list");
inline const QString employeeRoleStoreUri = QStringLiteral("/api/v1/vendor/employee/role/store");
// For roles, update and delete both take the id at the end, which differs from the employee paths,
// where only the update does.
inline const QString employeeRoleUpdateUri = QStringLiteral("/api/v1/vendor/employee/role/update/");
inline const QString employeeRoleDeleteUri = QStringLiteral("/api/v1/vendor/employee/role/delete/");
// The access control of one employee is a different route, under employee and the id;
// employeeAccessControlUri builds it.
inline const QString accessControlUri = QStringLiteral("/api/v1/vendor/access-control");
inline const QString accessControlAuthorizedForUri =
    QStringLiteral("/api/v1/vendor/access-control/authorized-for");
inline const QString accessControlVerifyAccountUri =
    QStringLiteral("/api/v1/vendor/access-control/verify-account");
inline const QString accessAuthorizationsUri =
    QStringLiteral("/api/v1/vendor/access-authorizations");
// deviceSessionUri and deviceSessionHeartbeatUri write this prefix out again in their own text. A
// change of the route must be made there too.
inline const QString deviceSessionsUri = QStringLiteral("/api/v1/vendor/device-sessions");
inline const QString employeeDeviceSessionsUri =
    QStringLiteral("/api/v1/vendor/employee/device-sessions");
// Carries no query, so a caller that wants paging or filters starts one with "?". Paths further
// down that already contain "?" need "&" instead.
inline const QString productListUri = QStringLiteral("/api/v1/vendor/get-products-list");
inline const QString productDetailsUri = QStringLiteral("/api/v1/vendor/product/details");
inline const QString addProductUri = QStringLiteral("/api/v1/vendor/product/store");
inline const QString updateProductUri = QStringLiteral("/api/v1/vendor/product/update");
inline const QString deleteProductUri = QStringLiteral("/api/v1/vendor/product/delete");
inline const QString productStatusUri = QStringLiteral("/api/v1/vendor/product/status");
inline const QString productRecommendedUri = QStringLiteral("/api/v1/vendor/product/recommended");
inline const QString productByBarcodeUri = QStringLiteral("/api/v1/vendor/product/by-barcode");
inline const QString productCatalogVisibilityUri =
    QStringLiteral("/api/v1/vendor/product/update-catalog-visibility");
// Reviews are reached by two routes: this one under vendor/product, and productReviewUri, which
// lies outside the vendor part and uses the plural "products".
inline const QString vendorProductReviewUri = QStringLiteral("/api/v1/vendor/product/reviews");
inline const QString updateProductReplyUri = QStringLiteral("/api/v1/vendor/product/reply-update");
inline const QString productReviewUri = QStringLiteral("/api/v1/products/reviews");
inline const QString multiSaborProductUri = QStringLiteral("/api/v1/vendor/multi-sabor-product");
inline const QString multiSaborProductUpdateUri =
    QStringLiteral("/api/v1/vendor/multi-sabor-product/update");
inline const QString characteristicSuggestionUri =
    QStringLiteral("/api/v1/vendor/get-characteristic-suggestion");
inline const QString cuisineUri = QStringLiteral("/api/v1/cuisine");
inline const QString addScheduleUri = QStringLiteral("/api/v1/vendor/schedule/store");
// The id follows the schedule segment directly: 7 gives "/api/v1/vendor/schedule/7". No verb in
// the path says that it removes, so the request's HTTP method has to.
inline const QString removeScheduleUri = QStringLiteral("/api/v1/vendor/schedule/");
// The spelling "announcment" is part of the requested address; altering it here would ask for a
// different route.
inline const QString announcementUri = QStringLiteral("/api/v1/vendor/update-announcment");
inline const QString updateBusinessSetupUri =
    QStringLiteral("/api/v1/vendor/update-business-setup");
inline const QString updateOrderOptionsUri = QStringLiteral("/api/v1/vendor/update-order-options");
inline const QString categoryListUri = QStringLiteral("/api/v1/vendor/category/list");
inline const QString categoryTreeUri = QStringLiteral("/api/v1/vendor/category/tree");
// Ends in a slash for a category id, so 12 gives "/api/v1/vendor/category/childes/12". The word
// "childes" belongs to the address and has to stay as it is.
inline const QString subCategoryUri = QStringLiteral("/api/v1/vendor/category/childes/");
inline const QString categoryStoreUri = QStringLiteral("/api/v1/vendor/category/store");
// Update and delete of a category both end in a slash for the id, while store, reorder and suggest
// are complete as they stand.
inline const QString categoryUpdateUri = QStringLiteral("/api/v1/vendor/category/update/");
inline const QString categoryDeleteUri = QStringLiteral("/api/v1/vendor/category/delete/");
inline const QString categoryReorderUri = QStringLiteral("/api/v1/vendor/category/reorder");
inline const QString categorySuggestUri = QStringLiteral("/api/v1/vendor/category/suggest");
// This text is also the beginning of the addon-group paths. Code that tells requests apart by
// their start must test for the longer one first.
inline const QString addonUri = QStringLiteral("/api/v1/vendor/addon");
inline const QString addAddonUri = QStringLiteral("/api/v1/vendor/addon/store");
inline const QString updateAddonUri = QStringLiteral("/api/v1/vendor/addon/update");
inline const QString deleteAddonUri = QStringLiteral("/api/v1/vendor/addon/delete");
// Add-on groups and the flavour groups below follow one pattern: the bare path, then store, update
// and delete. None of them ends in a slash, so an id cannot simply be appended.
inline const QString addonGroupUri = QStringLiteral("/api/v1/vendor/addon-group");
inline const QString addonGroupStoreUri = QStringLiteral("/api/v1/vendor/addon-group/store");
inline const QString addonGroupUpdateUri = QStringLiteral("/api/v1/vendor/addon-group/update");
inline const QString addonGroupDeleteUri = QStringLiteral("/api/v1/vendor/addon-group/delete");
inline const QString flavorGroupUri = QStringLiteral("/api/v1/vendor/flavor-group");
inline const QString flavorGroupStoreUri = QStringLiteral("/api/v1/vendor/flavor-group/store");
inline const QString flavorGroupUpdateUri = QStringLiteral("/api/v1/vendor/flavor-group/update");
inline const QString flavorGroupDeleteUri = QStringLiteral("/api/v1/vendor/flavor-group/delete");
inline const QString currentOrdersUri = QStringLiteral("/api/v1/vendor/current-orders");
inline const QString completedOrdersUri = QStringLiteral("/api/v1/vendor/completed-orders");
// The path of completedOrdersUri with a fixed query, asking for the first page of at most 100
// delivered orders. A further parameter must be added with "&", and a larger set needs
// completedOrdersUri with a query of its own.
inline const QString recentlyDeliveredOrdersUri =
    QStringLiteral("/api/v1/vendor/completed-orders?status=delivered&offset=1&limit=100");
// The id completes the query: 1234 gives "order?order_id=1234". It has to come first, and other
// parameters follow it with "&". orderDetailsUri works the same way on a separate route.
inline const QString orderUri = QStringLiteral("/api/v1/vendor/order?order_id=");
inline const QString orderDetailsUri = QStringLiteral("/api/v1/vendor/order-details?order_id=");
inline const QString updateOrderStatusUri = QStringLiteral("/api/v1/vendor/update-order-status");
inline const QString sendOrderOtpUri = QStringLiteral("/api/v1/vendor/send-order-otp");
// Lies under customer and not vendor; type=restaurant in the query narrows the reasons. Page and
// size are fixed at the first 30.
inline const QString orderCancellationUri =
    QStringLiteral("/api/v1/customer/order/cancellation-reasons?offset=1&limit=30&type=restaurant");
inline const QString cancelTableUri = QStringLiteral("/api/v1/vendor/pos/cancel-table");
inline const QString transferTableUri = QStringLiteral("/api/v1/vendor/pos/transfer-table");
inline const QString placeOrderUri = QStringLiteral("/api/v1/vendor/pos/place-order");
inline const QString closeTableUri = QStringLiteral("/api/v1/vendor/pos/close-table");
inline const QString productSearchUri = QStringLiteral("/api/v1/vendor/product/search");
inline const QString tableSettingsUri = QStringLiteral("/api/v1/vendor/table-settings");
// The two waiter-payment paths here name no order. The request, latest and save paths for a single
// order lie under orders and the id, and come from the waiterPayment builders.
inline const QString waiterPaymentPendingUri =
    QStringLiteral("/api/v1/vendor/waiter-payment/pending");
inline const QString waiterPaymentOutstandingUri =
    QStringLiteral("/api/v1/vendor/waiter-payment/outstanding");
// Service fees and the commissions below mirror each other: the bare path, summary, mark-paid-bulk
// and void-by-order. A change to the handling of one usually has its counterpart in the other.
inline const QString serviceFeesUri = QStringLiteral("/api/v1/vendor/service-fees");
inline const QString serviceFeesSummaryUri = QStringLiteral("/api/v1/vendor/service-fees/summary");
inline const QString serviceFeesMarkPaidBulkUri =
    QStringLiteral("/api/v1/vendor/service-fees/mark-paid-bulk");
inline const QString serviceFeesVoidByOrderUri =
    QStringLiteral("/api/v1/vendor/service-fees/void-by-order");
inline const QString commissionsUri = QStringLiteral("/api/v1/vendor/commissions");
inline const QString commissionsSummaryUri = QStringLiteral("/api/v1/vendor/commissions/summary");
inline const QString commissionsMarkPaidBulkUri =
    QStringLiteral("/api/v1/vendor/commissions/mark-paid-bulk");
inline const QString commissionsVoidByOrderUri =
    QStringLiteral("/api/v1/vendor/commissions/void-by-order");
inline const QString userPrinterUri = QStringLiteral("/api/v1/vendor/user-printer");
inline const QString userPrintAutomationUri =
    QStringLiteral("/api/v1/vendor/user-print-automation");
inline const QString printPointsUri = QStringLiteral("/api/v1/vendor/print-points");
// "pending" stands where printJobClaimUri and printJobResultUri put a job's number. Those ids are
// integers, so the paths cannot coincide.
inline const QString printJobsPendingUri = QStringLiteral("/api/v1/vendor/print-jobs/pending");
// Joined with a hyphen, so it is a route beside print-jobs and not one beneath it.
inline const QString printJobsReportUri = QStringLiteral("/api/v1/vendor/print-jobs-report");
inline const QString printTargetsPendingForDeviceUri =
    QStringLiteral("/api/v1/vendor/print-targets/pending-for-device");
inline const QString printTargetsConnectedToDeviceUri =
    QStringLiteral("/api/v1/vendor/print-targets/connected-to-device");
// "pairing-code" takes the place of a session id. deviceSessionUri accepts text, and an id with
// exactly that value would produce this same path.
inline const QString deviceSessionPairingCodeUri =
    QStringLiteral("/api/v1/vendor/device-sessions/pairing-code");
inline const QString printTemplatesUri = QStringLiteral("/api/v1/vendor/print-templates");
inline const QString caixaAbrirUri = QStringLiteral("/api/v1/vendor/caixa/abrir");
inline const QString caixaAtivoUri = QStringLiteral("/api/v1/vendor/caixa/ativo");
inline const QString caixaFecharUri = QStringLiteral("/api/v1/vendor/caixa/fechar");
inline const QString caixaResumoUri = QStringLiteral("/api/v1/vendor/caixa/resumo");
// Singular, where the next path is plural: "transacao" and "transacoes" are two routes, and their
// constants differ by just a few letters.
inline const QString caixaTransacaoUri = QStringLiteral("/api/v1/vendor/caixa/transacao");
inline const QString caixaTransacoesUri = QStringLiteral("/api/v1/vendor/caixa/transacoes");
inline const QString caixaHistoricoUri = QStringLiteral("/api/v1/vendor/caixa/historico");
// The period is not in the path, so the caller has to supply it. The export route is this text
// with "-export" added.
inline const QString caixaTransacoesPeriodoUri =
    QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo");
inline const QString caixaTransacoesPeriodoExportUri =
    QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo-export");
// Lists under ifood without an id; the matching push for one id comes from ifoodPushCaixaUri.
inline const QString ifoodPendingCaixaUri = QStringLiteral("/api/v1/vendor/ifood/pending-caixa");
inline const QString pixConfigUri = QStringLiteral("/api/v1/vendor/pix-config");
// pinpdvChargeStatusUri repeats this prefix and adds the charge's id as text, so the two have to
// change together.
inline const QString pinpdvChargeUri = QStringLiteral("/api/v1/vendor/pinpdv/charge");
// The link, push-caixa and reconcile builders put an id after this prefix, which they spell out
// themselves. The report path below uses the same position for a fixed word.
inline const QString pinpdvExpressUri = QStringLiteral("/api/v1/vendor/pinpdv/express");
inline const QString pinpdvExpressReportUri =
    QStringLiteral("/api/v1/vendor/pinpdv/express/report");
inline const QString pinpdvPresaleUri = QStringLiteral("/api/v1/vendor/pinpdv/presale");
inline const QString paymentMethodsUri = QStringLiteral("/api/v1/vendor/payment-methods");
inline const QString crediarioClientesUri = QStringLiteral("/api/v1/vendor/crediario/clientes");
inline const QString crediarioEnderecosUri = QStringLiteral("/api/v1/vendor/crediario/enderecos");
inline const QString crediarioLimiteUri = QStringLiteral("/api/v1/vendor/crediario/limite");
inline const QString crediarioPagamentoUri = QStringLiteral("/api/v1/vendor/crediario/pagamento");
// The limit of 50 is part of the constant, so a search term or another filter is added with "&".
inline const QString crediarioProdutosUri =
    QStringLiteral("/api/v1/vendor/crediario/produtos?limit=50");
inline const QString crediarioTransacoesUri = QStringLiteral("/api/v1/vendor/crediario/transacoes");
inline const QString crediarioVendaUri = QStringLiteral("/api/v1/vendor/crediario/venda");
// Lookup lies under "customers" and the store path is the single segment "customer-store", so
// neither can be derived from the other.
inline const QString customerLookupUri = QStringLiteral("/api/v1/vendor/pos/customers/lookup");
inline const QString customerStoreUri = QStringLiteral("/api/v1/vendor/pos/customer-store");
inline const QString messageListUri = QStringLiteral("/api/v1/vendor/message/list");
inline const QString messageSearchListUri = QStringLiteral("/api/v1/vendor/message/search-list");
inline const QString messageDetailsUri = QStringLiteral("/api/v1/vendor/message/details");
inline const QString sendMessageUri = QStringLiteral("/api/v1/vendor/message/send");
// notificationDeleteUri adds "/" and the id to this same route, from its own copy of the text.
inline const QString notificationsUri = QStringLiteral("/api/v1/vendor/notifications");
// deliveryFeeUri gives the path of one fee by repeating this text and adding its id.
inline const QString deliveryFeesUri = QStringLiteral("/api/v1/vendor/delivery-fees");
inline const QString fiscalSettingsUri = QStringLiteral("/api/v1/vendor/fiscal-settings");
inline const QString fiscalSettingsTestConnectionUri =
    QStringLiteral("/api/v1/vendor/fiscal-settings/testar-conexao");
inline const QString fiscalCertificateUri = QStringLiteral("/api/v1/vendor/fiscal-certificate");
inline const QString fiscalNcmInvalidProductsUri =
    QStringLiteral("/api/v1/vendor/fiscal-ncm/invalid-products");
inline const QString fiscalNcmBulkUpdateUri =
    QStringLiteral("/api/v1/vendor/fiscal-ncm/bulk-update");
inline const QString fiscalReportUri = QStringLiteral("/api/v1/vendor/fiscal-report");
inline const QString fiscalDocumentsByOrderUri =
    QStringLiteral("/api/v1/vendor/fiscal-documents/by-order");
inline const QString fiscalPendingDocumentsUri =
    QStringLiteral("/api/v1/vendor/fiscal-pending-documents");
inline const QString fiscalInutilizacoesUri = QStringLiteral("/api/v1/vendor/fiscal-inutilizacoes");
inline const QString stockListUri = QStringLiteral("/api/v1/vendor/stock/list");
inline const QString stockHistoryUri = QStringLiteral("/api/v1/vendor/stock/history");
inline const QString stockBalancesUri = QStringLiteral("/api/v1/vendor/stock/balances");
inline const QString stockBalancesPreviewUri =
    QStringLiteral("/api/v1/vendor/stock/balances/preview");
// The batch and last-costs paths lie beneath this one, whereas stockManualEntriesUri, in the
// plural, is a route of its own.
inline const QString stockManualEntryUri = QStringLiteral("/api/v1/vendor/stock/manual-entry");
inline const QString stockManualEntryBatchUri =
    QStringLiteral("/api/v1/vendor/stock/manual-entry/batch");
inline const QString stockManualEntryLastCostsUri =
    QStringLiteral("/api/v1/vendor/stock/manual-entry/last-costs");
inline const QString stockManualEntriesUri = QStringLiteral("/api/v1/vendor/stock/manual-entries");
inline const QString stockFiscalImportUri = QStringLiteral("/api/v1/vendor/stock/fiscal-import");
// The slash before "?" belongs to the address. The query asks for at most 100 suppliers and names
// no page, so longer lists are not covered by this constant.
inline const QString stockSuppliersUri =
    QStringLiteral("/api/v1/vendor/stock/suppliers/?limit=100");
inline const QString stockSuppliersStoreUri =
    QStringLiteral("/api/v1/vendor/stock/suppliers/store");
// A report and its export are separate routes here, the second being the first with "-export"
// added. The same filters have to be given to both if the exported file is to match what is on the
// screen.
inline const QString orderReportUri = QStringLiteral("/api/v1/vendor/get-order-report");
inline const QString orderReportExportUri =
    QStringLiteral("/api/v1/vendor/get-order-report-export");
inline const QString foodWiseReportUri = QStringLiteral("/api/v1/vendor/get-food-wise-report");
inline const QString campaignOrderReportUri =
    QStringLiteral("/api/v1/vendor/get-campaign-order-report");
inline const QString expenseUnificadoUri = QStringLiteral("/api/v1/vendor/get-expense-unificado");
inline const QString expenseUnificadoExportUri =
    QStringLiteral("/api/v1/vendor/get-expense-unificado-export");
inline const QString neighborhoodReportUri =
    QStringLiteral("/api/v1/vendor/get-neighborhood-report");
inline const QString ifoodStatusUri = QStringLiteral("/api/v1/vendor/ifood/status");
inline const QString ifoodLinkUri = QStringLiteral("/api/v1/vendor/ifood/link");
inline const QString ifoodSettingsUri = QStringLiteral("/api/v1/vendor/ifood/settings");
// Sync and toggle lie beneath this path. The state of one catalogue job is asked for by
// ifoodCatalogJobUri, which adds "/job/" and the job's id.
inline const QString ifoodCatalogUri = QStringLiteral("/api/v1/vendor/ifood/catalog");
inline const QString ifoodCatalogSyncUri = QStringLiteral("/api/v1/vendor/ifood/catalog/sync");
inline const QString ifoodCatalogToggleUri = QStringLiteral("/api/v1/vendor/ifood/catalog/toggle");
// Two routes list delivery people, this one and allDeliveryManUri. They are separate requests and
// not two pages of one list.
inline const QString deliveryManListUri = QStringLiteral("/api/v1/vendor/delivery-man/list");
inline const QString allDeliveryManUri =
    QStringLiteral("/api/v1/vendor/delivery-man/get-delivery-man-list");
inline const QString deliveryManPreviewUri = QStringLiteral("/api/v1/vendor/delivery-man/preview");
inline const QString deliveryManStatusUri = QStringLiteral("/api/v1/vendor/delivery-man/status");
inline const QString addDeliveryManUri = QStringLiteral("/api/v1/vendor/delivery-man/store");
// Takes the id at its end, so 9 gives "delivery-man/update/9"; the delete path after it has no
// closing slash and cannot be completed that way.
inline const QString updateDeliveryManUri = QStringLiteral("/api/v1/vendor/delivery-man/update/");
inline const QString deleteDeliveryManUri = QStringLiteral("/api/v1/vendor/delivery-man/delete");
inline const QString assignDeliveryManUri =
    QStringLiteral("/api/v1/vendor/delivery-man/assign-deliveryman");
// Fixed to the first 50 coupons. It equals couponListBaseUri followed by "?limit=50&offset=1", so
// the page size has to stay the same in both uses, or the pages would overlap or leave gaps.
inline const QString couponListUri = QStringLiteral("/api/v1/vendor/coupon-list?limit=50&offset=1");
// The list's pages: "?limit=50&offset=" and the page number.
inline const QString couponListBaseUri = QStringLiteral("/api/v1/vendor/coupon-list");
// Viewing a coupon lies beneath "coupon/", while store, update, status and delete are single
// hyphenated segments such as "coupon-store".
inline const QString couponDetailsUri =
    QStringLiteral("/api/v1/vendor/coupon/view-without-translate");
inline const QString addCouponUri = QStringLiteral("/api/v1/vendor/coupon-store");
inline const QString couponUpdateUri = QStringLiteral("/api/v1/vendor/coupon-update");
inline const QString couponChangeStatusUri = QStringLiteral("/api/v1/vendor/coupon-status");
inline const QString couponDeleteUri = QStringLiteral("/api/v1/vendor/coupon-delete");
inline const QString basicCampaignUri = QStringLiteral("/api/v1/vendor/get-basic-campaigns");
inline const QString joinCampaignUri = QStringLiteral("/api/v1/vendor/campaign-join");
inline const QString leaveCampaignUri = QStringLiteral("/api/v1/vendor/campaign-leave");
inline const QString walletPaymentListUri = QStringLiteral("/api/v1/vendor/wallet-payment-list");
inline const QString withdrawListUri = QStringLiteral("/api/v1/vendor/get-withdraw-list");
// A different route from disbursementMethodListUri: this one is get-withdraw-method-list, the
// other withdraw-method/list. Mixing them up gives a valid-looking path to another list.
inline const QString withdrawMethodListUri =
    QStringLiteral("/api/v1/vendor/get-withdraw-method-list");
inline const QString withdrawRequestUri = QStringLiteral("/api/v1/vendor/request-withdraw");
inline const QString updateBankInfoUri = QStringLiteral("/api/v1/vendor/update-bank-info");
inline const QString makeCollectedCashPaymentUri =
    QStringLiteral("/api/v1/vendor/make-collected-cash-payment");
inline const QString makeWalletAdjustmentUri =
    QStringLiteral("/api/v1/vendor/make-wallet-adjustment");
// The saved payout methods come 10 to a page; disbursementMethodPageUri asks for one page.
inline const QString disbursementMethodListUri =
    QStringLiteral("/api/v1/vendor/withdraw-method/list");
// Store, make-default and delete share the withdraw-method prefix with the list. None carries an
// id, so the method concerned has to be named elsewhere in the request.
inline const QString addDisbursementMethodUri =
    QStringLiteral("/api/v1/vendor/withdraw-method/store");
inline const QString makeDefaultDisbursementMethodUri =
    QStringLiteral("/api/v1/vendor/withdraw-method/make-default");
inline const QString deleteDisbursementMethodUri =
    QStringLiteral("/api/v1/vendor/withdraw-method/delete");
// Page and size are fixed in the text: the first 10 entries. Later pages cannot be had by
// appending to it, since offset is already set.
inline const QString disbursementReportUri =
    QStringLiteral("/api/v1/vendor/get-disbursement-report?limit=10&offset=1");

// Preference keys
inline const QString tokenKey = QStringLiteral("rozezarerar_restaurant_token");
// The iFood link's state at the last status read (the main menu shows it).
inline const QString ifoodConnectedKey = QStringLiteral("ifood_conectado");
// A key's text is what finds a value saved by an earlier run. Changing the text, unlike the
// constant's name, leaves the old value unread under its former key.
inline const QString userTypeKey = QStringLiteral("user_type");
// Language and country are stored apart, as LanguageEntry holds them, so a change of language has
// to write both.
inline const QString languageCodeKey = QStringLiteral("language_code");
inline const QString countryCodeKey = QStringLiteral("country_code");
inline const QString themeKey = QStringLiteral("theme");
inline const QString themeAccentColorKey = QStringLiteral("theme_accent_color");
inline const QString introKey = QStringLiteral("intro");
// "notification" and "notification_count" are two entries, although one name begins with the
// other; clearing the first does not clear the count.
inline const QString notificationKey = QStringLiteral("notification");
inline const QString notificationCountKey = QStringLiteral("notification_count");
// The slots are counted from 0 in both the constants and the stored names.
inline const QString navSlot0Key = QStringLiteral("nav_slot_0");
inline const QString navSlot1Key = QStringLiteral("nav_slot_1");
inline const QString navSlot2Key = QStringLiteral("nav_slot_2");
// Kept apart from the slot's own value, so that value can be read or written without touching this
// mark.
inline const QString navSlot2MigratedCaixaKey = QStringLiteral("nav_slot_2_migrated_caixa");
inline const QString deviceNameKey = QStringLiteral("device_name");
inline const QString advancedPrintSettingsKey = QStringLiteral("advanced_print_settings");
inline const QString homeViewModeKey = QStringLiteral("home_view_mode");
inline const QString zoneTopicKey = QStringLiteral("zone_topic");
inline const QString userNumberKey = QStringLiteral("user_number");
inline const QString userPasswordKey = QStringLiteral("user_password");
inline const QString userAddressKey = QStringLiteral("user_address");
inline const QString employeeFirstNameKey = QStringLiteral("employee_first_name");
inline const QString employeeLastNameKey = QStringLiteral("employee_last_name");
inline const QString employeeEmailKey = QStringLiteral("employee_email");
inline const QString employeePhoneKey = QStringLiteral("employee_phone");
inline const QString employeeImageKey = QStringLiteral("employee_image");
inline const QString employeeRoleNameKey = QStringLiteral("employee_role_name");
inline const QString employeeModulesKey = QStringLiteral("employee_modules");
// The employee details are stored as separate entries sharing the prefix "employee_". Clearing
// them means removing each key, and a newly added one must join that list.
inline const QString employeeRestaurantIdKey = QStringLiteral("employee_restaurant_id");
inline const QString linkedVendorIdKey = QStringLiteral("linked_vendor_id");
inline const QString linkedVendorNameKey = QStringLiteral("linked_vendor_name");
// The device session builders take their id as text, which suits a UUID; it could not pass through
// a qint64.
inline const QString deviceSessionUuidKey = QStringLiteral("device_session_uuid");
inline const QString savedPrintersKey = QStringLiteral("saved_printers");
inline const QString printPointsKey = QStringLiteral("print_points");
inline const QString printAutomationSettingsKey = QStringLiteral("print_automation_settings");
// The "_v2" is in the stored name but not in the constant's. A format that older values cannot
// satisfy can take a new suffix, so that the old text is not read as the new form.
inline const QString printBridgeConfigsKey = QStringLiteral("print_bridge_configs_v2");
inline const QString printTemplateConfigsKey = QStringLiteral("print_template_configs_v2");
// Names a different entry from printTemplateConfigsKey, which ends in "_v2". Writing or removing
// one leaves the other as it was.
inline const QString printTemplateConfigsV1Key = QStringLiteral("print_template_configs_v1");
inline const QString printTemplatePendenteKey = QStringLiteral("print_template_pendente_v2");
// Here too the version is part of the stored text alone, and it is 1, not the 2 of the print
// settings above.
inline const QString fiscalSettingsKey = QStringLiteral("fiscal_settings_v1");
inline const QString paymentMethodsEnabledKey = QStringLiteral("payment_methods_enabled");
inline const QString pixLastRestaurantIdKey = QStringLiteral("pix_last_restaurant_id");
inline const QString recentlyDeliveredOrderIdsKey = QStringLiteral("recently_delivered_order_ids");
inline const QString vendorCreatedOrderIdsKey = QStringLiteral("vendor_created_order_ids");
inline const QString skipNoEmployeeWarningKey = QStringLiteral("skip_no_employee_warning");

// Path builders
QString orderPartialPaymentsUri(qint64 id);
// "/api/v1/vendor/withdraw-method/list?limit=10&offset=" and the page, counted from 1.
QString disbursementMethodPageUri(int offset);
// Takes the partial payment's id, where orderPartialPaymentsUri takes the order's. Both are
// qint64, so the compiler will not notice a mix-up.
QString partialPaymentDeleteUri(qint64 id);
// The argument is an order's id: 57 gives "/api/v1/vendor/orders/57/finalize".
QString finalizeOrderUri(qint64 id);
QString waiterPaymentRequestUri(qint64 id);
QString waiterPaymentLatestUri(qint64 id);
QString waiterPaymentSaveUri(qint64 id);
// The path names the notification and contains no verb, so the deletion has to be expressed by the
// request's method.
QString notificationDeleteUri(qint64 id);
QString employeeAccessControlUri(qint64 id);
QString categoryProductsUri(qint64 id);
QString printJobClaimUri(qint64 id);
QString printJobResultUri(qint64 id);
QString printTargetAcceptUri(qint64 id);
QString printTargetRejectUri(qint64 id);
QString ifoodCancellationReasonsUri(qint64 id);
QString ifoodCancelUri(qint64 id);
// Takes text, while the two cancellation builders above take a number, though the id fills the
// same place in the path.
QString ifoodPushCaixaUri(const QString& id);
QString ifoodCatalogJobUri(const QString& id);
// This and the following pinpdv builders insert the id unchanged. An empty one still yields a
// path, "/api/v1/vendor/pinpdv/charge/", so check for it before the call.
QString pinpdvChargeStatusUri(const QString& id);
QString pinpdvExpressLinkUri(const QString& id);
QString pinpdvExpressPushCaixaUri(const QString& id);
QString pinpdvExpressReconcileUri(const QString& id);
// Expects the order's id, as the path runs through "orders", not the id of a delivery or a
// delivery fee.
QString editDeliveryUri(qint64 id);
QString deviceSessionUri(const QString& id);
QString deviceSessionHeartbeatUri(const QString& id);
QString deliveryFeeUri(qint64 id);

// The offered languages; the first gives the default language and country codes.
const QList<LanguageEntry>& languages();

}  // namespace AppConstants
