#include "api/response.h"

QString Response::header(const QString& name) const {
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
