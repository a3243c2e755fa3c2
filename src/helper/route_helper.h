#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "util/json.h"

class QWidget;

// The query parameters of a route string, decoded.
using RouteParams = QHash<QString, QString>;

template <class T>
concept JsonWritable = requires(const T& t) {
    { t.toJson() } -> std::convertible_to<Json>;
};

// An object passed in a route string, or none. Converts implicitly from any model with toJson(),
// from an optional or a pointer to one, and from std::nullopt / nullptr, so that builders read like
// `getAddProductRoute(product)` and `getAddProductRoute()`.
class RouteObject final {
public:
    RouteObject() = default;
    RouteObject(std::nullopt_t) {}  // NOLINT: implicit on purpose
    RouteObject(std::nullptr_t) {}  // NOLINT: implicit on purpose
    template <JsonWritable T>
    RouteObject(const T& value) : _json(value.toJson()) {}  // NOLINT: implicit on purpose
    template <JsonWritable T>
    RouteObject(const std::optional<T>& value) {  // NOLINT: implicit on purpose
        if (value) _json = value->toJson();
    }
    template <JsonWritable T>
    RouteObject(const T* value) {  // NOLINT: implicit on purpose
        if (value) _json = value->toJson();
    }
    template <JsonWritable T>
    RouteObject(const std::shared_ptr<T>& value) {  // NOLINT: implicit on purpose
        if (value) _json = value->toJson();
    }

    static RouteObject fromJson(Json json) {
        RouteObject o;
        o._json = std::move(json);
        return o;
    }

    bool isNone() const { return !_json.has_value(); }
    const std::optional<Json>& json() const { return _json; }

private:
    std::optional<Json> _json;
};

// A parameter that a screen needs is malformed (an object value that is not base64, UTF-8 or a JSON
// object, an integer that is not one). The navigator shows its empty page instead of the screen.
class RouteValueError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A route string split into its path and its decoded query.
struct RouteMatch final {
    QString path;
    RouteParams params;
};

// Builds the screen of a route from its parameters and the navigation argument. A builder may
// throw RouteValueError (or the JsonReadError of a model) when it cannot build its screen, or
// return nullptr; the navigator then shows its empty page.
using PageBuilder = std::function<QWidget*(const RouteParams& params, const QVariant& argument)>;

struct RouteEntry final {
    QString path;
    PageBuilder builder;
};

// The named routes of the program: the paths, the table that turns a route string into a screen,
// and the builders of the route strings that carry parameters. Each feature registers the routes
// of its screens with registerRoute(); a path no feature registered shows the navigator's empty
// page.
class RouteHelper final {
public:
    RouteHelper() = delete;

    enum class Alphabet { standard, urlSafe };

    // Paths
    static inline const QString initial = QStringLiteral("/");
    static inline const QString splash = QStringLiteral("/splash");
    static inline const QString language = QStringLiteral("/language");
    static inline const QString signIn = QStringLiteral("/sign-in");
    static inline const QString verification = QStringLiteral("/verification");
    static inline const QString main = QStringLiteral("/main");
    static inline const QString forgotPassword = QStringLiteral("/forgot-password");
    static inline const QString resetPassword = QStringLiteral("/reset-password");
    static inline const QString orderDetails = QStringLiteral("/order-details");
    static inline const QString profile = QStringLiteral("/profile");
    static inline const QString orderHistory = QStringLiteral("/order-history");
    static inline const QString updateProfile = QStringLiteral("/update-profile");
    static inline const QString notification = QStringLiteral("/notification");
    static inline const QString bankInfo = QStringLiteral("/bank-info");
    static inline const QString wallet = QStringLiteral("/wallet");
    static inline const QString withdrawHistory = QStringLiteral("/withdraw-history");
    static inline const QString restaurant = QStringLiteral("/restaurant");
    static inline const QString campaign = QStringLiteral("/campaign");
    static inline const QString campaignDetails = QStringLiteral("/campaign-details");
    static inline const QString product = QStringLiteral("/product");
    static inline const QString addProduct = QStringLiteral("/add-product");
    static inline const QString categories = QStringLiteral("/categories");
    static inline const QString subCategories = QStringLiteral("/sub-categories");
    static inline const QString restaurantSettings = QStringLiteral("/restaurant-settings");
    static inline const QString addons = QStringLiteral("/addons");
    static inline const QString flavorGroups = QStringLiteral("/flavor-groups");
    static inline const QString productDetails = QStringLiteral("/product-details");
    static inline const QString deliveryMan = QStringLiteral("/delivery-man");
    static inline const QString addDeliveryMan = QStringLiteral("/add-delivery-man");
    static inline const QString deliveryManDetails = QStringLiteral("/delivery-man-details");
    static inline const QString terms = QStringLiteral("/terms-and-condition");
    static inline const QString privacyPolicy = QStringLiteral("/privacy-policy");
    static inline const QString update = QStringLiteral("/update");
    static inline const QString chatScreen = QStringLiteral("/chat-screen");
    static inline const QString chatListScreen = QStringLiteral("/chat-list-screen");
    static inline const QString restaurantRegistration = QStringLiteral("/restaurant-registration");
    static inline const QString coupon = QStringLiteral("/coupon");
    static inline const QString expense = QStringLiteral("/expense");
    static inline const QString payment = QStringLiteral("/payment");
    static inline const QString success = QStringLiteral("/success");
    static inline const QString announcement = QStringLiteral("/announcement");
    static inline const QString transactionReport = QStringLiteral("/transaction-report");
    static inline const QString orderReport = QStringLiteral("/order-report");
    static inline const QString foodReport = QStringLiteral("/food-report");
    static inline const QString campaignReport = QStringLiteral("/campaign-report");
    static inline const QString disbursement = QStringLiteral("/disbursement");
    static inline const QString withdrawMethod = QStringLiteral("/withdraw-method");
    static inline const QString addWithdrawMethod = QStringLiteral("/add-withdraw-method");
    static inline const QString paymentHistory = QStringLiteral("/payment-history");
    static inline const QString reports = QStringLiteral("/reports");
    static inline const QString disbursementMenu = QStringLiteral("/disbursement-menu");
    static inline const QString customerReview = QStringLiteral("/customer-review");
    static inline const QString reviewReply = QStringLiteral("/review-reply");
    static inline const QString printerManagement = QStringLiteral("/printer-management");
    static inline const QString comprovantesSettings = QStringLiteral("/comprovantes-settings");
    static inline const QString printPoints = QStringLiteral("/print-points");
    static inline const QString printerSharing = QStringLiteral("/printer-sharing");
    static inline const QString impressorasWeb = QStringLiteral("/impressoras-web");
    static inline const QString printTemplate = QStringLiteral("/print-template");
    static inline const QString fiscal = QStringLiteral("/fiscal");
    static inline const QString fiscalDefaultConfig = QStringLiteral("/fiscal-default-config");
    static inline const QString fiscalInutilizacao = QStringLiteral("/fiscal-inutilizacao");
    static inline const QString fiscalPendingDocuments =
        QStringLiteral("/fiscal-pending-documents");
    static inline const QString fiscalReport = QStringLiteral("/fiscal-report");
    static inline const QString ncmVerification = QStringLiteral("/ncm-verification");
    static inline const QString tables = QStringLiteral("/tables");
    static inline const QString employee = QStringLiteral("/employee");
    static inline const QString accessControl = QStringLiteral("/access-control");
    static inline const QString accessAuthorizationReport =
        QStringLiteral("/access-authorization-report");
    static inline const QString printJobReport = QStringLiteral("/print-job-report");
    static inline const QString addEmployee = QStringLiteral("/add-employee");
    static inline const QString customer = QStringLiteral("/customer");
    static inline const QString addCustomer = QStringLiteral("/add-customer");
    static inline const QString stock = QStringLiteral("/stock");
    static inline const QString stockHistory = QStringLiteral("/stock-history");
    static inline const QString stockEntry = QStringLiteral("/stock-entry");
    static inline const QString stockBalance = QStringLiteral("/stock-balance");
    static inline const QString stockBalanceCreate = QStringLiteral("/stock-balance-create");
    static inline const QString stockBalanceSummary = QStringLiteral("/stock-balance-summary");
    static inline const QString crediario = QStringLiteral("/crediario");
    static inline const QString caixa = QStringLiteral("/caixa");
    // The open session's movements, which other features open too.
    static inline const QString caixaMovimentos = QStringLiteral("/caixa-movimentos");
    static inline const QString ifoodConectar = QStringLiteral("/ifood-conectar");
    static inline const QString catalogoOnline = QStringLiteral("/catalogo-online");
    static inline const QString catalogoOnlineProdutos =
        QStringLiteral("/catalogo-online-produtos");
    static inline const QString catalogoOnlineHorario = QStringLiteral("/catalogo-online-horario");
    static inline const QString catalogoOnlineOpcoesEntrega =
        QStringLiteral("/catalogo-online-opcoes-entrega");
    static inline const QString catalogoOnlineOpcoesPedido =
        QStringLiteral("/catalogo-online-opcoes-pedido");
    static inline const QString deviceSessions = QStringLiteral("/device-sessions");
    static inline const QString commissionReport = QStringLiteral("/commission-report");
    static inline const QString taxReportHub = QStringLiteral("/tax-report-hub");
    static inline const QString deliveryFee = QStringLiteral("/delivery-fee");
    // Outside the table: opened from within the program only.
    static inline const QString deliveryOrder = QStringLiteral("/delivery-order");

    // Every path of the table, in the table's order.
    static const QStringList& paths();

    // ---- The table ----
    // Registers (or replaces) the screen of a path.
    static void registerRoute(const QString& path, PageBuilder builder);
    // The registered entries, in the table's order (paths outside it last, in registration order).
    static QList<RouteEntry> routes();
    // Null when no feature registered the path.
    static const PageBuilder* builderFor(const QString& path);
    // Tests only.
    static void clearRoutes();

    // ---- Reading route strings ----
    // The path (before the first "?") and the query decoded by the form rules; the query plays no
    // part in the match.
    static RouteMatch parse(const QString& route);
    // "+" is a space, "%XX" an octet, the octets read as UTF-8; pairs without a name are skipped,
    // a name without "=" has an empty value, and a later pair wins over an earlier one.
    static RouteParams decodeQuery(const QString& query);
    // The object of parameter `name`: none for "null" or an absent parameter. Spaces (a "+" that
    // the form rules turned into one) are turned back into "+" before decoding. Throws
    // RouteValueError when the value is not base64 of the UTF-8 text of a JSON object.
    static std::optional<Json> readObject(const RouteParams& params, const QString& name,
                                          Alphabet alphabet = Alphabet::standard);
    template <class T>
    static std::optional<T> readObjectAs(const RouteParams& params, const QString& name,
                                         Alphabet alphabet = Alphabet::standard) {
        auto json = readObject(params, name, alphabet);
        if (!json) return std::nullopt;
        return T::fromJson(*json);
    }
    // Only the exact text "true" is true; any other value, absence included, is false.
    static bool readBool(const RouteParams& params, const QString& name);
    // A decimal integer (an optional "-" and digits only); none when absent or not one.
    static std::optional<qint64> readInt(const RouteParams& params, const QString& name);
    // As readInt, but a missing or malformed value throws RouteValueError.
    static qint64 requireInt(const RouteParams& params, const QString& name);
    // The text of a parameter; none when absent.
    static std::optional<QString> readText(const RouteParams& params, const QString& name);

    // ---- Writing values ----
    // The text percent-encoded as a query component: letters, digits and "-._~" stay, a space
    // becomes "+", every other octet of its UTF-8 "%XX".
    static QString encodeText(const QString& text);
    // Base64 of the UTF-8 JSON text, written as the encoder gives it; "null" for none.
    static QString encodeObject(const RouteObject& object, Alphabet alphabet = Alphabet::standard);
    static QString encodeBool(bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }

    // ---- Builders of route strings ----
    static QString getProductDetailsRoute(const RouteObject& product);
    static QString getAddProductRoute(const RouteObject& product = std::nullopt);
    static QString getCampaignDetailsRoute(qint64 campaignId);
    static QString getWithdrawMethodRoute(bool isFromDashBoard = false);
    static QString getAddEmployeeRoute(const RouteObject& employee = std::nullopt);
    static QString getOrderDetailsRoute(qint64 orderId);
    static QString getChatRoute(const RouteObject& notificationBody,
                                const RouteObject& user = std::nullopt,
                                std::optional<qint64> conversationId = std::nullopt);
    static QString getReviewReplyRoute(bool isGiveReply, bool restaurantReviewReplyStatus,
                                       const RouteObject& review);
    static QString getSuccessRoute(const QString& status, bool isWalletPayment);
    static QString getNotificationRoute(bool fromNotification = false);
    static QString getUpdateRoute(bool isUpdate);
    static QString getAnnouncementRoute(const QString& message, int status);
    static QString getRestaurantSettingsRoute(const RouteObject& restaurant);
    static QString getVerificationRoute(const QString& email);
    static QString getResetPasswordRoute(const QString& phone, const QString& token,
                                         const QString& page);
    static QString getPaymentRoute(const std::optional<QString>& paymentMethod,
                                   const QString& redirectUrl);
    static QString getAddDeliveryManRoute(const RouteObject& deliveryMan = std::nullopt);
    static QString getDeliveryManDetailsRoute(const RouteObject& deliveryMan);
    static QString getSubCategoriesRoute(const RouteObject& category);
    static QString getStockBalanceSummaryRoute(std::optional<qint64> balanceId = std::nullopt);
    static QString getStockBalanceCreateRoute(std::optional<qint64> balanceId = std::nullopt);
};
