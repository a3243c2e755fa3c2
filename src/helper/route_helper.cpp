/*
 * Keeps the program-wide table from route paths to screen builders and translates between route
 * strings and typed values. Going out, the get...Route functions join a path with values already
 * encoded for a query. Coming in, parse splits the string and decodes its query into a map, from
 * which a screen's builder takes what it needs with the read functions. Both directions must agree
 * on parameter names, on the base64 alphabet and on "null" for a missing object. The table is the
 * only state that changes, and features fill it through registerRoute before their routes can show
 * a screen.
 */
#include "helper/route_helper.h"

#include <QByteArray>

#include <algorithm>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// One row of the table. registerRoute keeps at most one row for a path, so a lookup can stop at
// the first match.
struct Registered {
    QString path;
    PageBuilder builder;
};

// The list is created on the first call, so code that registers during static initialisation finds
// it ready whatever the order of the source files.
QList<Registered>& registry() {
    static QList<Registered> entries;
    return entries;
}

// Gives 0 to 15 for a hex digit of either case ("b" and "B" are 11) and -1 for anything else, so
// callers test the sign before they combine two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One query component by the form rules: "+" is a space, "%XX" an octet; an escape that is not
// one stays as it was written.
QString decodeComponent(const QString& component) {
    // Decoding works on octets and converts to text only at the end, because one character may
    // span several escapes: "%C3%A3" must become two octets before it can be read as "ã".
    const QByteArray in = component.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            // Only a "+" written as such becomes a space. An escaped one, "%2B", goes through the
            // next branch and comes out as a plus sign.
            out.append(' ');
        } else if (c == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 &&
                   hexValue(in[i + 2]) >= 0) {
            // For "%2B" this is 2 * 16 + 11 = 43, the code of "+". The index then skips the two
            // digits and the loop steps past them. The bounds test above leaves a cut-off "%4" at
            // the end as it stands.
            out.append(char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2])));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return QString::fromUtf8(out);
}

// Neither this nor pair() escapes anything. Values must come in already encoded, since a raw "&"
// would start a new parameter when the string is read back.
QString withQuery(const QString& path, const QString& query) {
    return path + QLatin1Char('?') + query;
}

QString pair(const QString& name, const QString& value) {
    return name + QLatin1Char('=') + value;
}

QString objectValue(const RouteObject& object, RouteHelper::Alphabet alphabet) {
    return RouteHelper::encodeObject(object, alphabet);
}

}  // namespace

// The order here is what routes() sorts by. A path left out can still be registered and found by
// builderFor; it just sorts behind the listed ones.
const QStringList& RouteHelper::paths() {
    static const QStringList all{
        initial,
        splash,
        language,
        signIn,
        verification,
        main,
        forgotPassword,
        resetPassword,
        orderDetails,
        profile,
        orderHistory,
        updateProfile,
        notification,
        bankInfo,
        wallet,
        withdrawHistory,
        restaurant,
        campaign,
        campaignDetails,
        product,
        addProduct,
        categories,
        subCategories,
        restaurantSettings,
        addons,
        flavorGroups,
        productDetails,
        deliveryMan,
        addDeliveryMan,
        deliveryManDetails,
        terms,
        privacyPolicy,
        update,
        chatScreen,
        chatListScreen,
        restaurantRegistration,
        coupon,
        expense,
        payment,
        success,
        announcement,
        transactionReport,
        orderReport,
        foodReport,
        campaignReport,
        disbursement,
        withdrawMethod,
        addWithdrawMethod,
        paymentHistory,
        reports,
        disbursementMenu,
        customerReview,
        reviewReply,
        printerManagement,
        comprovantesSettings,
        printPoints,
        printerSharing,
        impressorasWeb,
        printTemplate,
        fiscal,
        fiscalDefaultConfig,
        fiscalInutilizacao,
        fiscalPendingDocuments,
        fiscalReport,
        ncmVerification,
        tables,
        employee,
        accessControl,
        accessAuthorizationReport,
        printJobReport,
        addEmployee,
        customer,
        addCustomer,
        stock,
        stockHistory,
        stockEntry,
        stockBalance,
        stockBalanceCreate,
        stockBalanceSummary,
        crediario,
        caixa,
        ifoodConectar,
        catalogoOnline,
        catalogoOnlineProdutos,
        catalogoOnlineHorario,
        catalogoOnlineOpcoesEntrega,
        catalogoOnlineOpcoesPedido,
        deviceSessions,
        commissionReport,
        taxReportHub,
        deliveryFee,
    };
    return all;
}

void RouteHelper::registerRoute(const QString& path, PageBuilder builder) {
    auto& entries = registry();
    // A second registration replaces the builder in place, so the path keeps its position and no
    // duplicate row appears.
    for (auto& e : entries) {
        if (e.path == path) {
            e.builder = std::move(builder);
            return;
        }
    }
    entries.append({path, std::move(builder)});
}

QList<RouteEntry> RouteHelper::routes() {
    // Sorting a copy leaves the table itself in registration order, which the stable sort then
    // relies on for paths of equal rank.
    QList<Registered> ordered = registry();
    const QStringList& order = paths();
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Registered& a, const Registered& b) {
        auto rank = [&](const QString& p) {
            const auto i = order.indexOf(p);
            // An unlisted path gets the list's size as its rank, one more than the last valid
            // index, so it lands after the listed paths.
            return i < 0 ? order.size() : i;
        };
        return rank(a.path) < rank(b.path);
    });
    QList<RouteEntry> out;
    out.reserve(ordered.size());
    for (const auto& e : ordered) out.append({e.path, e.builder});
    return out;
}

// The comparison is exact, so the path must come without its query, as parse gives it. The pointer
// leads into the table and holds only until the table changes. A row may hold an empty function,
// which is why the navigator tests both the pointer and the function.
const PageBuilder* RouteHelper::builderFor(const QString& path) {
    for (const auto& e : registry())
        if (e.path == path) return &e.builder;
    return nullptr;
}

void RouteHelper::clearRoutes() {
    registry().clear();
}

RouteMatch RouteHelper::parse(const QString& route) {
    const auto q = route.indexOf(QLatin1Char('?'));
    // "/order-details?id=7" gives the path "/order-details" and id = "7". Only the first "?"
    // splits, so a later one belongs to the query. The path itself is not percent-decoded.
    if (q < 0) return {route, {}};
    return {route.left(q), decodeQuery(route.mid(q + 1))};
}

RouteParams RouteHelper::decodeQuery(const QString& query) {
    RouteParams params;
    if (query.isEmpty()) return params;
    // Splitting comes before decoding, so an escaped "%26" or "%3D" inside a value cannot break a
    // pair apart. "a=1&b&=x&a=2" yields a = "2" and an empty b.
    for (const QString& element : query.split(QLatin1Char('&'))) {
        const auto eq = element.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (!element.isEmpty()) params.insert(decodeComponent(element), QString());
        } else if (eq > 0) {
            // Only the first "=" separates name from value, which keeps base64 padding:
            // "data=e30=" gives "e30=".
            params.insert(decodeComponent(element.left(eq)), decodeComponent(element.mid(eq + 1)));
        }
    }
    return params;
}

std::optional<Json> RouteHelper::readObject(const RouteParams& params, const QString& name,
                                            Alphabet alphabet) {
    const auto it = params.constFind(name);
    if (it == params.constEnd() || *it == QLatin1String("null")) return std::nullopt;
    QString text = *it;
    // The standard alphabet uses "+", and encodeObject's output goes into the route unescaped, so
    // the query decoder has made spaces of those signs. In the urlSafe alphabet "+" is not valid,
    // so a space there makes the decoding fail.
    text.replace(QLatin1Char(' '), QLatin1Char('+'));
    const auto options = (alphabet == Alphabet::urlSafe ? QByteArray::Base64UrlEncoding
                                                        : QByteArray::Base64Encoding) |
                         QByteArray::AbortOnBase64DecodingErrors;
    // Tested on the original text because toLatin1 cannot represent every character and would
    // replace some of them.
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), options);
    if (!ascii || !result)
        throw RouteValueError("route parameter " + name.toStdString() + " is not base64");
    const QByteArray& bytes = result.decoded;
    // A byte sequence that is not UTF-8 does not round-trip through the decoder.
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        throw RouteValueError("route parameter " + name.toStdString() + " is not UTF-8");
    // Text that does not parse becomes a default Json, so the one object test below refuses it
    // along with arrays, numbers and strings. When a builder lets the exception out, the navigator
    // logs it and keeps a null view.
    const Json value =
        json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
            .value_or(Json());
    if (!value.is_object())
        throw RouteValueError("route parameter " + name.toStdString() + " is not a JSON object");
    return value;
}

bool RouteHelper::readBool(const RouteParams& params, const QString& name) {
    return params.value(name) == QLatin1String("true");
}

std::optional<qint64> RouteHelper::readInt(const RouteParams& params, const QString& name) {
    const auto it = params.constFind(name);
    if (it == params.constEnd()) return std::nullopt;
    const QString& text = *it;
    // Skips a leading minus. A lone "-" has size 1 and start 1, so the next test refuses it, as it
    // does an empty value.
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start) return std::nullopt;
    // The digit check is stricter than toLongLong, which would also take "+5". It also turns the
    // "null" that getChatRoute writes for a missing id into none.
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // With only digits left, this catches numbers beyond 64 bits, such as 9223372036854775808.
    if (!ok) return std::nullopt;
    return value;
}

// For parameters a screen cannot do without. Absent, malformed and too large all end in the same
// exception.
qint64 RouteHelper::requireInt(const RouteParams& params, const QString& name) {
    if (auto v = readInt(params, name)) return *v;
    throw RouteValueError("route parameter " + name.toStdString() + " is not an integer");
}

// Unlike readObject, this hands back "null" as ordinary text, so a reader of the "payment-method"
// that getPaymentRoute writes must check for it.
std::optional<QString> RouteHelper::readText(const RouteParams& params, const QString& name) {
    const auto it = params.constFind(name);
    if (it == params.constEnd()) return std::nullopt;
    return *it;
}

QString RouteHelper::encodeText(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray in = text.toUtf8();
    QString out;
    out.reserve(in.size() * 3);
    for (const char ch : in) {
        // Plain char may be signed, and a negative value would give a wrong index into the hex
        // table below.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out.append(QLatin1Char(char(c)));
        } else if (c == ' ') {
            out.append(QLatin1Char('+'));
        } else {
            out.append(QLatin1Char('%'));
            // The high half of the octet comes first: 0xC3 gives indexes 12 and 3, hence "%C3".
            out.append(QLatin1Char(hex[c >> 4]));
            out.append(QLatin1Char(hex[c & 0xF]));
        }
    }
    return out;
}

// An empty object "{}" becomes "e30=". The reader must name the same alphabet, as the two differ
// in their last two characters. None is tested first because the optional must hold a value before
// it is dereferenced.
QString RouteHelper::encodeObject(const RouteObject& object, Alphabet alphabet) {
    if (object.isNone()) return QStringLiteral("null");
    const std::string text = json::serialize(*object.json());
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    const auto options =
        alphabet == Alphabet::urlSafe ? QByteArray::Base64UrlEncoding : QByteArray::Base64Encoding;
    return QString::fromLatin1(bytes.toBase64(options));
}

QString RouteHelper::getProductDetailsRoute(const RouteObject& product) {
    return withQuery(productDetails,
                     pair(QStringLiteral("data"), objectValue(product, Alphabet::standard)));
}

// Called without a product it gives "/add-product?data=null", which readObject reports as none.
QString RouteHelper::getAddProductRoute(const RouteObject& product) {
    return withQuery(addProduct,
                     pair(QStringLiteral("data"), objectValue(product, Alphabet::standard)));
}

// Decimal numbers hold only digits and perhaps a minus, so they need no escaping.
QString RouteHelper::getCampaignDetailsRoute(qint64 campaignId) {
    return withQuery(campaignDetails, pair(QStringLiteral("id"), QString::number(campaignId)));
}

QString RouteHelper::getWithdrawMethodRoute(bool isFromDashBoard) {
    return withQuery(withdrawMethod,
                     pair(QStringLiteral("from_dashboard"), encodeBool(isFromDashBoard)));
}

QString RouteHelper::getAddEmployeeRoute(const RouteObject& employee) {
    return withQuery(addEmployee,
                     pair(QStringLiteral("data"), objectValue(employee, Alphabet::standard)));
}

QString RouteHelper::getOrderDetailsRoute(qint64 orderId) {
    return withQuery(orderDetails, pair(QStringLiteral("id"), QString::number(orderId)));
}

// Both objects use the urlSafe alphabet, so the screen must pass Alphabet::urlSafe to readObject,
// whose default is the standard one.
QString RouteHelper::getChatRoute(const RouteObject& notificationBody, const RouteObject& user,
                                  std::optional<qint64> conversationId) {
    return withQuery(
        chatScreen,
        pair(QStringLiteral("notification_body"),
             objectValue(notificationBody, Alphabet::urlSafe)) +
            QLatin1Char('&') + pair(QStringLiteral("user"), objectValue(user, Alphabet::urlSafe)) +
            QLatin1Char('&') +
            pair(QStringLiteral("conversation_id"),
                 conversationId ? QString::number(*conversationId) : QStringLiteral("null")));
}

// The two flags are neighbouring bool arguments, so swapping them still compiles. The second one
// is written last in the string, which does no harm because parameters are looked up by name.
QString RouteHelper::getReviewReplyRoute(bool isGiveReply, bool restaurantReviewReplyStatus,
                                         const RouteObject& review) {
    return withQuery(reviewReply,
                     pair(QStringLiteral("is_give_reply"), encodeBool(isGiveReply)) +
                         QLatin1Char('&') +
                         pair(QStringLiteral("data"), objectValue(review, Alphabet::standard)) +
                         QLatin1Char('&') +
                         pair(QStringLiteral("restaurant_review_reply_status"),
                              encodeBool(restaurantReviewReplyStatus)));
}

QString RouteHelper::getSuccessRoute(const QString& status, bool isWalletPayment) {
    return withQuery(success,
                     pair(QStringLiteral("status"), encodeText(status)) + QLatin1Char('&') +
                         pair(QStringLiteral("is_wallet_payment"), encodeBool(isWalletPayment)));
}

QString RouteHelper::getNotificationRoute(bool fromNotification) {
    return withQuery(notification,
                     pair(QStringLiteral("from_notification"), encodeBool(fromNotification)));
}

QString RouteHelper::getUpdateRoute(bool isUpdate) {
    return withQuery(update, pair(QStringLiteral("update"), encodeBool(isUpdate)));
}

QString RouteHelper::getAnnouncementRoute(const QString& message, int status) {
    return withQuery(announcement,
                     pair(QStringLiteral("announcement_status"), QString::number(status)) +
                         QLatin1Char('&') +
                         pair(QStringLiteral("announcement_message"), encodeText(message)));
}

QString RouteHelper::getRestaurantSettingsRoute(const RouteObject& restaurantObject) {
    return withQuery(restaurantSettings, pair(QStringLiteral("data"),
                                              objectValue(restaurantObject, Alphabet::standard)));
}

// The escaping matters for addresses with a plus sign: "a+b" is written "a%2Bb", where a bare "+"
// would be read as a space.
QString RouteHelper::getVerificationRoute(const QString& email) {
    return withQuery(verification, pair(QStringLiteral("email"), encodeText(email)));
}

QString RouteHelper::getResetPasswordRoute(const QString& phone, const QString& token,
                                           const QString& page) {
    return withQuery(resetPassword,
                     pair(QStringLiteral("phone"), encodeText(phone)) + QLatin1Char('&') +
                         pair(QStringLiteral("token"), encodeText(token)) + QLatin1Char('&') +
                         pair(QStringLiteral("page"), encodeText(page)));
}

// The redirect address may have a query of its own. Encoding turns its "?", "&" and "=" into
// "%3F", "%26" and "%3D", so it stays a single value of this route.
QString RouteHelper::getPaymentRoute(const std::optional<QString>& paymentMethod,
                                     const QString& redirectUrl) {
    return withQuery(payment,
                     pair(QStringLiteral("payment-method"),
                          paymentMethod ? encodeText(*paymentMethod) : QStringLiteral("null")) +
                         QLatin1Char('&') +
                         pair(QStringLiteral("redirect-url"), encodeText(redirectUrl)));
}

QString RouteHelper::getAddDeliveryManRoute(const RouteObject& deliveryManObject) {
    return withQuery(addDeliveryMan, pair(QStringLiteral("data"),
                                          objectValue(deliveryManObject, Alphabet::standard)));
}

QString RouteHelper::getDeliveryManDetailsRoute(const RouteObject& deliveryManObject) {
    return withQuery(deliveryManDetails, pair(QStringLiteral("data"),
                                              objectValue(deliveryManObject, Alphabet::standard)));
}

QString RouteHelper::getSubCategoriesRoute(const RouteObject& category) {
    return withQuery(subCategories,
                     pair(QStringLiteral("data"), objectValue(category, Alphabet::standard)));
}

// Without an id the bare path is returned and the screen's readInt finds none. The test is for
// presence, so an id of 0 is still written as "?id=0".
QString RouteHelper::getStockBalanceSummaryRoute(std::optional<qint64> balanceId) {
    if (!balanceId) return stockBalanceSummary;
    return withQuery(stockBalanceSummary, pair(QStringLiteral("id"), QString::number(*balanceId)));
}

// Routes with and without an id share a path but differ as strings. The navigator's check for an
// already open route compares whole strings, so it treats them as different views, while backUntil
// matches either by path.
QString RouteHelper::getStockBalanceCreateRoute(std::optional<qint64> balanceId) {
    if (!balanceId) return stockBalanceCreate;
    return withQuery(stockBalanceCreate, pair(QStringLiteral("id"), QString::number(*balanceId)));
}
