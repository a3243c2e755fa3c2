/*
 * Finds customer accounts by phone and creates quick ones through the back end's API.
 * createAndGetId() chains the static helpers: the count of the phone's digits sets the password's
 * length, the body is built and posted, and createdId() reads the answer. A phone without digits,
 * an unexpected status and an unusable body all end as an empty optional, so callers cannot tell
 * them apart.
 */
#include "features/customer/domain/repositories/customer_repository.h"

#include <QStringList>
#include <QUrl>

#include "api/api_client.h"
#include "platform/secure_random.h"
#include "util/app_constants.h"
#include "util/json_reader.h"

namespace {

// Compares with '0' to '9' because QChar::isDigit() would also accept digits of other scripts.
// "(11) 98765-4321" becomes "11987654321".
QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

}  // namespace

CustomerRepository::CustomerRepository(ApiClient& apiClient, CustomerRepositoryOptions options)
    : _apiClient(apiClient), _options(std::move(options)) {}

QCoro::Task<std::optional<Json>> CustomerRepository::lookupByPhone(QString phone) {
    // Encoding keeps a "+" in the phone from being read as a blank and an "&" from ending the
    // value. The result is plain ASCII, so Latin-1 loses nothing.
    const QString uri = AppConstants::customerLookupUri + QStringLiteral("?phone=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(phone));
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    co_return response.body;
}

std::optional<Json> CustomerRepository::quickAccountBody(const QString& name, const QString& phone,
                                                         const QString& emailDomain,
                                                         const QString& password) {
    // The digits become the local part of the e-mail address, so one phone gives the same address
    // however it is punctuated. The "phone" field keeps the text as typed.
    const QString digits = digitsOf(phone);
    if (digits.isEmpty()) return std::nullopt;
    const QStringList pieces = name.trimmed().split(QLatin1Char(' '));
    Json body = Json::object();
    body["f_name"] = json::toStd(pieces.first());
    // A one-word name sends an empty "l_name", not null.
    body["l_name"] = json::toStd(pieces.mid(1).join(QLatin1Char(' ')));
    body["email"] = json::toStd(digits + QLatin1Char('@') + emailDomain);
    body["phone"] = json::toStd(phone);
    body["password"] = json::toStd(password);
    return body;
}

QString CustomerRepository::quickAccountPassword(int phoneDigits) {
    const int length = std::max(phoneDigits, 6);
    QString out;
    // Skipped bytes can leave a batch short, so the loop draws again until the length is reached.
    // For 11 digits each batch has 22 bytes, which makes a second draw rare.
    while (out.size() < length) {
        for (const char byte : secureRandomBytes(length * 2)) {
            // 250 is the largest multiple of 10 a byte holds: above it a digit would come up
            // more often than the others.
            const auto value = static_cast<unsigned char>(byte);
            // The value must be unsigned: where char is signed, a byte above 127 would be negative
            // and pass this check. 249 gives the digit 9, while 250 to 255 are dropped.
            if (value >= 250) continue;
            out.append(QLatin1Char(static_cast<char>('0' + value % 10)));
            if (out.size() == length) break;
        }
    }
    return out;
}

std::optional<qint64> CustomerRepository::createdId(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto customer = body.find("customer");
    if (customer == body.end() || !customer->is_object()) return std::nullopt;
    const auto id = customer->find("id");
    if (id == customer->end()) return std::nullopt;
    // A number with a fraction part, even 12.0, is neither an integer nor a text and gives no id.
    if (id->is_number_integer()) return id->get<qint64>();
    if (!id->is_string()) return std::nullopt;
    bool ok = false;
    const qint64 value = QString::fromStdString(id->get<std::string>()).trimmed().toLongLong(&ok);
    // toLongLong() returns 0 for text it cannot read, such as "12a", so only the flag tells that
    // apart from a real 0.
    if (!ok) return std::nullopt;
    return value;
}

QCoro::Task<std::optional<qint64>> CustomerRepository::createAndGetId(QString name, QString phone) {
    const int digits = static_cast<int>(digitsOf(phone).size());
    const std::optional<Json> body = quickAccountBody(name, phone, _options.quickAccountEmailDomain,
                                                      quickAccountPassword(digits));
    // Without a digit in the phone nothing is sent.
    if (!body) co_return std::nullopt;
    const Response response = co_await _apiClient.postData(AppConstants::customerStoreUri, *body);
    // A creation answered 201 is as good as one answered 200.
    if (!response.isOkOrCreated()) co_return std::nullopt;
    co_return createdId(response.body);
}
