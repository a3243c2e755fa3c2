/*
 * Turns the bytes and content type of an HTTP answer into text and JSON, picks the message out of
 * an error body, and sorts network errors. The decoding functions share one choice of charset: the
 * declared one, or a default that depends on the media type. The message is chosen from the parsed
 * body, mostly by its first key, so the order in which Json iterates its members matters.
 */
#include "api/answer_decoding.h"

#include <QStringDecoder>
#include <QStringList>

#include "common/models/error_response.h"
#include "util/json.h"
#include "util/json_reader.h"

// The first piece is the media type and is skipped. Names match in any case and the first match
// wins: `text/html; Charset="UTF-8"` gives `UTF-8`, its case kept. A missing parameter and an
// empty one both give empty bytes.
QByteArray headerParameter(const QString& value, const QString& parameter) {
    const QStringList pieces = value.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed();
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0 || piece.left(eq).trimmed().compare(parameter, Qt::CaseInsensitive) != 0)
            continue;
        QString v = piece.mid(eq + 1).trimmed();
        // The size check keeps a lone quote, which both starts and ends the text, from counting as
        // a pair.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        return v.toLatin1();
    }
    return QByteArray();
}

namespace {

// With no charset declared, only the exact type application/json defaults to UTF-8;
// application/problem+json gets ISO-8859-1.
QByteArray answerCharset(const QString& contentType) {
    QByteArray charset = headerParameter(contentType, QStringLiteral("charset")).toLower();
    if (charset.isEmpty()) {
        const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed();
        charset = mediaType.compare(QLatin1String("application/json"), Qt::CaseInsensitive) == 0
                      ? QByteArray("utf-8")
                      : QByteArray("iso-8859-1");
    }
    // The machine's own encodings are not names a server can mean.
    if (charset == "locale" || charset == "system") charset = "iso-8859-1";
    return charset;
}

// The view owns nothing: the bytes must outlive it.
std::string_view viewOf(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

QString decodeBody(const QByteArray& bytes, const QString& contentType) {
    const QByteArray charset = answerCharset(contentType);
    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    // Latin-1 gives each byte a character, so an unknown charset still yields text.
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

bool nestsTooDeep(const QByteArray& text) {
    return json::nestsTooDeep(viewOf(text));
}

std::optional<Json> parseJson(const QString& text) {
    return json::parse(viewOf(text.toUtf8()));
}

DecodedBody decodeAnswerBody(const QByteArray& bytes, const QString& contentType) {
    DecodedBody out;
    const QByteArray charset = answerCharset(contentType);
    if (QStringConverter::encodingForName(charset.constData()) == QStringConverter::Utf8) {
        // Stateless makes a sequence cut off at the end count as an error, rather than being held
        // for a next call.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        out.text = decoder.decode(bytes);
        if (!decoder.hasError()) {
            out.json = json::parse(viewOf(bytes));
            return out;
        }
    } else {
        out.text = decodeBody(bytes, contentType);
    }
    // Reached by other charsets and by broken UTF-8. Encoding the decoded text again gives the
    // parser valid UTF-8, with replacement characters where the bytes were bad.
    const QByteArray utf8 = out.text.toUtf8();
    out.json = json::parse(viewOf(utf8));
    return out;
}

// An empty result does not prove the JSON bad: a charset other than UTF-8 gives it too, without
// parsing.
std::optional<Json> parseUtf8Answer(const QByteArray& bytes, const QString& contentType) {
    const QByteArray charset = answerCharset(contentType);
    if (QStringConverter::encodingForName(charset.constData()) != QStringConverter::Utf8)
        return std::nullopt;
    return json::parse(viewOf(bytes));
}

std::optional<QString> messageText(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return json::toQString(*value);
    if (value->is_primitive()) return json::scalarText(*value);
    // Objects and arrays become compact JSON text. The replace handler matters because dump would
    // otherwise throw on a string that is not valid UTF-8.
    return QString::fromStdString(value->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The flag in the result says that a known shape was found, and can be true with no text. The
// order of the tests decides between shapes that overlap.
ChosenMessage chooseMessage(const Json& body) {
    if (!body.is_object() || body.empty()) return {};
    const auto first = body.begin();
    const std::string& firstKey = first.key();
    const Json& firstValue = first.value();
    if (firstKey == "errors" && firstValue.is_array() && !firstValue.empty() &&
        firstValue.front().is_object() && !firstValue.front().empty() &&
        firstValue.front().begin().key() == "code") {
        const ErrorResponse errors = ErrorResponse::fromJson(body);
        std::optional<QString> text;
        if (errors.errors && !errors.errors->isEmpty()) text = errors.errors->first().message;
        return {true, text};
    }
    // This tests a prefix, but the text comes from the exact key: a body starting with "messages"
    // and lacking "message" is recognised without text.
    if (firstKey.rfind("message", 0) == 0) {
        const auto it = body.find("message");
        return {true, messageText(it == body.end() ? nullptr : &*it)};
    }
    // Must precede the general case below, which would reduce an array under "message" to its
    // first element; here it is written out whole.
    if (firstKey == "errors" && firstValue.is_object() && !firstValue.empty() &&
        firstValue.begin().key() == "message") {
        return {true, messageText(&firstValue.begin().value())};
    }
    // Here "errors" may stand anywhere, and its first field speaks for all:
    // {"errors":{"email":["Taken","Short"]}} gives "Taken".
    const auto errorsIt = body.find("errors");
    if (errorsIt != body.end() && errorsIt->is_object() && !errorsIt->empty()) {
        const Json* value = &errorsIt->begin().value();
        if (value->is_array() && !value->empty()) value = &value->front();
        return {true, messageText(value)};
    }
    return {};
}

FailureKind failureKind(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return FailureKind::notSent;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::ProtocolUnknownError:
            return FailureKind::fatal;
        // NoError lands here as well, so the kind has meaning only for a request that did fail.
        default:
            return FailureKind::lost;
    }
}

// True when the error merely restates an HTTP status: 404 arrives as 203 and 500 as 401. Status
// 400 arrives as ProtocolInvalidOperationError, outside both ranges, hence its own test.
bool isAnswerError(QNetworkReply::NetworkError error) {
    const int e = static_cast<int>(error);
    return e == 0 || (e >= 201 && e <= 299) ||
           error == QNetworkReply::ProtocolInvalidOperationError || (e >= 401 && e <= 499);
}

// A success status with an error means the transfer failed after the headers, as when the
// connection closes mid-body. A 404 gives false, since its error only repeats the status.
bool isUnreadableBody(int status, QNetworkReply::NetworkError error) {
    return status >= 200 && status <= 299 && error != QNetworkReply::NoError;
}
