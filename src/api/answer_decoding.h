#pragma once

// How the REST client reads what came back: the body's text by its character set, the JSON in it,
// the message of an error body, and what a failed exchange says about trying again. Pure
// functions, tested one by one.

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <optional>

#include "util/json.h"
#include "util/json_reader.h"

// A parameter of a header value ("charset" of "text/html; charset=utf-8"), without its quotes;
// empty when absent. The name is matched without regard to case; the first piece of the value
// (the media type) is never a parameter.
QByteArray headerParameter(const QString& value, const QString& parameter);

// The body text by the answer's declared character set; without one, JSON is UTF-8 and anything
// else Latin-1, as is a character set nobody knows. Bytes that are not valid in the character set
// become replacement characters: the server did answer, and its answer reaches the caller.
QString decodeBody(const QByteArray& bytes, const QString& contentType);

// Deeper documents are treated as text: copying or destroying them would recurse without bound.
inline constexpr int maxJsonDepth = json::maxDepth;

// Whether arrays and objects nest deeper than maxJsonDepth, brackets inside strings not counted.
bool nestsTooDeep(const QByteArray& text);

// The JSON of the text; none when it is not JSON or nests too deep.
std::optional<Json> parseJson(const QString& text);

struct DecodedBody final {
    QString text;
    // None when the text is not JSON or nests too deep.
    std::optional<Json> json;
};

// decodeBody and parseJson in one pass over a large answer: a UTF-8 body that is valid is parsed
// from its own bytes, without encoding its text back.
DecodedBody decodeAnswerBody(const QByteArray& bytes, const QString& contentType);

// The JSON of a UTF-8 answer read straight from its bytes, without its text; none when the
// answer is of another character set or is not JSON (decodeAnswerBody then tells more). Text
// that parses is valid UTF-8, since the parser refuses anything else.
std::optional<Json> parseUtf8Answer(const QByteArray& bytes, const QString& contentType);

// What a value of the error body reads as when it becomes a message: none for an absent value or
// null, a string as it is, another scalar as its text, a list or an object as compact JSON.
std::optional<QString> messageText(const Json* value);

struct ChosenMessage final {
    // Whether the body had one of the shapes that carry a message; when not, the answer keeps its
    // reason phrase.
    bool chosen = false;
    // The message; none when the chosen shape holds none.
    std::optional<QString> text;
};

// The back end words its errors in several shapes; which one it sent shows in the order of its
// keys, so the first key decides.
ChosenMessage chooseMessage(const Json& body);

// Why an exchange failed, and so whether it may be made again.
enum class FailureKind {
    // The request cannot have reached the server (refused, no such host, no network).
    notSent,
    // The connection failed once the request may have been sent, or the HTTP client failed.
    lost,
    timeout,
    // Not worth another try (a file that cannot be read, a certificate that fails).
    fatal,
};

// The kind of failure a network error of a reply without an answer stands for.
FailureKind failureKind(QNetworkReply::NetworkError error);

// Errors that Qt reports for a complete HTTP answer with an error status: those are answers.
bool isAnswerError(QNetworkReply::NetworkError error);

// A success status whose body Qt could not hand over as sent: a compressed body that does not
// decompress, or one that would grow without measure. Qt reports it as a content error beside
// the status; the answer is no success, since its body is lost.
bool isUnreadableBody(int status, QNetworkReply::NetworkError error);
