#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "util/json.h"

// The answer of every ApiClient operation.
struct Response final {
    // The HTTP status; 1 for a network failure or a refused answer; absent in a failure that was
    // already reported.
    std::optional<int> statusCode;
    // The reason phrase, the message chosen from the error body, or the network-failure text.
    std::optional<QString> statusText;
    // The answer's headers in the order they came; empty in the special answers.
    QList<QPair<QString, QString>> headers;
    // The body parsed as JSON; a JSON string holding the text itself when it is not JSON.
    Json body;
    // The body as text; absent in the special answers and in a rebuilt failed answer. A JSON
    // answer keeps only its bytes, shared with the answer, and is decoded when its text is asked
    // for: a large list is then not held a second time, twice as wide.
    std::optional<QString> bodyText() const;
    void setBodyText(QString text);
    void setBodyBytes(QByteArray bytes, QString contentType);
    // A copy to keep: a JSON answer's parsed body is left out when its bytes are kept, and read
    // again from them by withBodyRead(). Copying a large list's parsed tree costs about as much
    // as reading it, and a polling answer is kept at every poll but seldom served again.
    Response withoutParsedBody() const;
    // A kept copy with its body read again from its bytes where it was left out.
    Response withBodyRead() const;

    bool hasStatus(int code) const { return statusCode && *statusCode == code; }
    // 200 to 299.
    bool isSuccessStatus() const { return statusCode && *statusCode >= 200 && *statusCode <= 299; }
    // 200 or 201: what commands count as success.
    bool isOkOrCreated() const { return hasStatus(200) || hasStatus(201); }
    QString header(const QString& name) const;

    static inline const QString networkFailureText =
        QStringLiteral("Connection to API server failed due to internet connection");
    // An answer that came but was not taken (statusText says why): status code 1 as for a network
    // failure, since nothing of it can be used.
    static inline const QString redirectRefusedText =
        QStringLiteral("Resposta recusada: redirecionamento para outro endereço");
    static inline const QString answerTooLargeText =
        QStringLiteral("Resposta recusada: maior que %1");
    static inline const QString unreadableBodyText =
        QStringLiteral("Resposta recusada: conteúdo compactado inválido");

    static Response networkFailure();
    static Response refusedAnswer(const QString& text);
    static Response reportedFailure();

private:
    std::optional<QString> _bodyText;
    std::optional<QByteArray> _bodyBytes;
    QString _bodyContentType;
};
