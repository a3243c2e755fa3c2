/*
 * Builds the special answers and holds a body either as text or as raw bytes with their content
 * type, never both: each setter clears the other form. bodyText() decodes the bytes at every call,
 * and withoutParsedBody() drops the parsed tree that withBodyRead() rebuilds from them.
 */
#include "api/response.h"

#include "api/answer_decoding.h"

QString Response::header(const QString& name) const {
    // The first match wins when a name comes twice.
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return QString();
}

Response Response::networkFailure() {
    Response r;
    r.statusCode = 1;
    r.statusText = networkFailureText;
    return r;
}

Response Response::reportedFailure() {
    Response r;
    r.statusText = QString();
    return r;
}

Response Response::refusedAnswer(const QString& text) {
    Response r;
    r.statusCode = 1;
    r.statusText = text;
    return r;
}

std::optional<QString> Response::bodyText() const {
    if (_bodyBytes) return decodeBody(*_bodyBytes, _bodyContentType);
    return _bodyText;
}

void Response::setBodyText(QString text) {
    _bodyBytes.reset();
    _bodyText = std::move(text);
}

void Response::setBodyBytes(QByteArray bytes, QString contentType) {
    _bodyText.reset();
    _bodyBytes = std::move(bytes);
    _bodyContentType = std::move(contentType);
}

Response Response::withoutParsedBody() const {
    // Without bytes the body could not be read again, so it is copied whole.
    if (!_bodyBytes) return *this;
    Response kept;
    kept.statusCode = statusCode;
    kept.statusText = statusText;
    kept.headers = headers;
    kept.setBodyBytes(*_bodyBytes, _bodyContentType);
    return kept;
}

Response Response::withBodyRead() const {
    Response read = *this;
    if (read._bodyBytes && read.body.is_null()) {
        std::optional<Json> parsed = parseUtf8Answer(*read._bodyBytes, read._bodyContentType);
        // An unreadable answer leaves the body null.
        if (parsed) read.body = std::move(*parsed);
    }
    return read;
}
