// The pure pieces of answer decoding, one rule per row. tst_api_client covers the common
// character sets and error shapes through the whole client; these rows are the edges that a
// whole exchange does not show (a parameter that is no parameter, a string that hides brackets,
// a message that is not text, a network error that is an answer).

#include <QtTest>

#include "api/answer_decoding.h"
#include "util/json.h"

// The rows of networkErrors carry a FailureKind in a data column, so Qt's meta-type system has to
// know the type. The macro specialises a Qt template and therefore stands at global scope, before
// the test's namespace opens.
Q_DECLARE_METATYPE(FailureKind)

namespace AnswerDecodingTest {

namespace {

// Gives lists nested exactly as deep as asked: nested(3) is "[[[]]]". That is valid JSON for a
// depth of 1 or more, so a row built on it can fail to parse for its depth alone. A depth of 0
// gives no text at all.
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

}  // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once per row. The
// class has no fields, so no row depends on another or on their order.
class TestAnswerDecoding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty expected value stands for "no such parameter" as well as for "present but empty":
    // the caller gets empty bytes in both cases and cannot tell them apart.
    void headerParameterReading_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << "text/html; charset=utf-8" << QByteArray("utf-8");
        QTest::newRow("name in any case, value as it is")
            << "text/html;CHARSET=UTF-8" << QByteArray("UTF-8");
        QTest::newRow("blanks around the sign and quotes")
            << "text/html; charset = \"koi8-r\" " << QByteArray("koi8-r");
        // The piece before the first semicolon is the media type, even when it looks like
        // name=value, so the search begins after it.
        QTest::newRow("the media type is no parameter") << "charset=utf-8" << QByteArray();
        // The name must match as a whole; looking for the text "charset=" anywhere would find it
        // inside "xcharset=".
        QTest::newRow("a longer name is another parameter")
            << "text/html; xcharset=utf-8" << QByteArray();
        QTest::newRow("a name without a value") << "text/html; charset" << QByteArray();
        // The unrelated q=1 is passed over, and the search stops at koi8-r without looking at the
        // later utf-8.
        QTest::newRow("the first of two wins")
            << "text/html; q=1; charset=koi8-r; charset=utf-8" << QByteArray("koi8-r");
        // Quotes come off only as a pair. Here one character is both the first and the last, so
        // nothing is stripped and the quote itself is the value.
        QTest::newRow("a lone quote stays") << "text/html; charset=\"" << QByteArray("\"");
        QTest::newRow("empty quotes") << "text/html; charset=\"\"" << QByteArray();
        QTest::newRow("no value at all") << "" << QByteArray();
    }
    void headerParameterReading() {
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(headerParameter(value, QStringLiteral("charset")), expected);
    }

    // The bytes show which character set was used: E9 is "é" in Latin-1, while C3 A9 is "é" in
    // UTF-8 and the two characters "Ã©" in Latin-1.
    void decodingEdges_data() {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The names of the machine's own encoding would read the bytes by this computer's locale.
        QTest::newRow("locale is latin-1")
            << "application/json; charset=locale" << QByteArray("\xe9") << "é";
        QTest::newRow("system is latin-1")
            << "text/plain; charset=System" << QByteArray("\xe9") << "é";
        QTest::newRow("json media type in any case")
            << "Application/JSON" << QByteArray("\xc3\xa9") << "é";
        QTest::newRow("json media type with blanks and another parameter")
            << " application/json ; v=2" << QByteArray("\xc3\xa9") << "é";
        // The parameter reads as empty and counts as undeclared, so the JSON media type decides
        // for UTF-8.
        QTest::newRow("an empty charset falls back to the media type")
            << "application/json; charset=" << QByteArray("\xc3\xa9") << "é";
        // The UTF-8 default belongs to application/json alone. A "+json" suffix falls to Latin-1,
        // where the two bytes become two characters.
        QTest::newRow("a json-like media type is not json")
            << "application/problem+json" << QByteArray("\xc3\xa9") << "Ã©";
        QTest::newRow("a declared name in capitals")
            << "text/plain; charset=UTF-8" << QByteArray("\xc3\xa9") << "é";
        // The length is given because the bytes hold zeros: without it QByteArray would stop at
        // the first one and keep only "h".
        QTest::newRow("utf-16 as declared")
            << "text/plain; charset=utf-16le" << QByteArray("h\0i\0", 4) << "hi";
        QTest::newRow("empty body") << "application/json" << QByteArray() << "";
    }
    void decodingEdges() {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeBody(bytes, contentType), text);
    }

    // The server did answer: bytes that its character set does not allow become replacement
    // characters, and the rest of the answer stays readable.
    void undecodableBytesBecomeReplacementCharacters_data() {
        // A character outside the declared set turns into U+FFFD in its own place, and its
        // neighbours are kept.
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("a lone byte in json")
            << "application/json" << QByteArray("\xff") << QStringLiteral("\uFFFD");
        // The literal is split because a hex escape swallows every hex digit after it: "\xe9b"
        // would be one escape, not the byte E9 and a "b". ASCII ends at 7F, so only the middle
        // byte is replaced.
        QTest::newRow("latin-1 byte in ascii") << "text/x; charset=ascii"
                                               << QByteArray(
                                                      "a\xe9"
                                                      "b")
                                               << QStringLiteral("a\uFFFDb");
        // C3 opens a two-byte sequence, but a quote follows instead of a continuation byte. Only
        // C3 may be replaced: if the quote went with it, the JSON string would never close.
        QTest::newRow("a cut sequence inside a json string")
            << "application/json; charset=utf-8" << QByteArray("{\"nome\":\"Jo\xc3\"}")
            << QStringLiteral("{\"nome\":\"Jo\uFFFD\"}");
    }
    void undecodableBytesBecomeReplacementCharacters() {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeBody(bytes, contentType), text);
        // The one-pass reading must agree on the same damaged bytes, in its text and in its JSON.
        // For the lone byte the text is no JSON, and both sides have to say so alike.
        const DecodedBody decoded = decodeAnswerBody(bytes, contentType);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.json, parseJson(text));
    }

    // The one-pass reading of an answer gives what decoding and parsing one after the other give,
    // whatever the character set.
    void decodingAndParsingInOnePass_data() {
        // There is no column for the expected result: the test works it out from decodeBody and
        // parseJson, so a new row needs only a content type and bytes.
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8 json") << "application/json" << QByteArray("{\"a\":\"\xc3\xa9\"}");
        QTest::newRow("utf-8 with a byte order mark")
            << "application/json" << QByteArray("\xef\xbb\xbf[1,2]");
        QTest::newRow("latin-1 json")
            << "application/json; charset=iso-8859-1" << QByteArray("{\"a\":\"\xe9\"}");
        // The octal escape takes three digits at most, so "\0001" is a zero byte and then the
        // character 1. The six bytes are "[1]" in UTF-16LE.
        QTest::newRow("utf-16 json")
            << "application/json; charset=utf-16le" << QByteArray("[\0001\0]\0", 6);
        QTest::newRow("a page") << "text/html" << QByteArray("<html>\xe9</html>");
        QTest::newRow("empty") << "application/json" << QByteArray();
        // The text must still come through whole when the JSON is refused for its depth.
        QTest::newRow("too deep") << "application/json" << nested(maxJsonDepth + 1);
    }
    void decodingAndParsingInOnePass() {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, bytes);
        const QString text = decodeBody(bytes, contentType);
        const DecodedBody decoded = decodeAnswerBody(bytes, contentType);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.json, parseJson(text));
    }

    void nestingDepth_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parses");
        QTest::newRow("at the limit") << nested(maxJsonDepth) << true;
        QTest::newRow("one past the limit") << nested(maxJsonDepth + 1) << false;
        // The object is one level and the lists inside add maxJsonDepth more, so the sum is one
        // past the limit.
        QTest::newRow("objects count as well")
            << QByteArray("{\"a\":") + nested(maxJsonDepth) + "}" << false;
        // The real depth is 1, since the 2000 brackets are characters of a string.
        QTest::newRow("brackets inside a string do not count")
            << QByteArray("[\"") + QByteArray(2000, '[') + "\"]" << true;
        // The JSON text begins with a bracket, a quote, a backslash and a quote. Taking that
        // second quote for the end of the string would count the 2000 brackets after it as real.
        QTest::newRow("an escaped quote does not end the string")
            << QByteArray("[\"\\\"") + QByteArray(2000, '[') + "\"]" << true;
        // The string holds one backslash and ends at the quote after it: the brackets that follow
        // are real.
        QTest::newRow("an escaped backslash does not escape the quote")
            << QByteArray("[\"\\\\\",") + nested(maxJsonDepth) + "]" << false;
        // Depth is what is open at one time, not a total: the outer list is level 1 and every
        // repeated piece climbs to 3 and returns to 1, although the text opens over 4000 brackets.
        QTest::newRow("closed lists give their depth back")
            << QByteArray("[") + QByteArray("[[]],").repeated(2000) + "[]]" << true;
    }
    void nestingDepth() {
        QFETCH(QByteArray, text);
        QFETCH(bool, parses);
        // The depth check reads the raw bytes and the parser reads a QString, and both must reach
        // the same verdict. A change to how one of them counts has to be made in the other too.
        QCOMPARE(!nestsTooDeep(text), parses);
        QCOMPARE(parseJson(QString::fromUtf8(text)).has_value(), parses);
    }

    void parsing() {
        // The text null parses successfully: the result is an optional that holds a null Json,
        // which differs from the nullopt of a failed parse.
        QCOMPARE(parseJson(QStringLiteral("null")), std::optional<Json>(Json()));
        // Keys keep the order of the text; a sorting map would write "a" first. The choice of an
        // error message depends on this order.
        QCOMPARE(parseJson(QStringLiteral(R"({"b":1,"a":2})"))->dump(),
                 std::string(R"({"b":1,"a":2})"));
        // Text cut short and empty text give nullopt; no exception reaches the caller.
        QCOMPARE(parseJson(QStringLiteral("{\"a\":")), std::nullopt);
        QCOMPARE(parseJson(QString()), std::nullopt);
        QCOMPARE(parseJson(QStringLiteral("\"Jo\u00e3o\"")), std::optional<Json>(Json("João")));
    }

    // With present false the test expects nullopt and ignores the text column. That keeps "no
    // message" apart from a message that is the empty string.
    void messageTexts_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QByteArray("null") << false << "";
        QTest::newRow("text") << QByteArray(R"("Falhou")") << true << "Falhou";
        QTest::newRow("empty text is a message") << QByteArray(R"("")") << true << "";
        QTest::newRow("whole number") << QByteArray("7") << true << "7";
        QTest::newRow("fraction") << QByteArray("2.5") << true << "2.5";
        QTest::newRow("boolean") << QByteArray("true") << true << "true";
        // Values that are not text are written out again as JSON, so the blanks of the source go
        // and the key order stays.
        QTest::newRow("object, compact, in its order")
            << QByteArray(R"({ "b": 1, "a": "x" })") << true << R"({"b":1,"a":"x"})";
        QTest::newRow("list") << QByteArray(R"([1, "dois"])") << true << R"([1,"dois"])";
    }
    void messageTexts() {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(QString, text);
        const Json json = Json::parse(value.toStdString());
        QCOMPARE(messageText(&json), present ? std::optional<QString>(text) : std::nullopt);
    }

    // A null pointer stands for a key that is not there, and gives the same result as a JSON null.
    void anAbsentValueIsNoMessage() { QCOMPARE(messageText(nullptr), std::nullopt); }

    // Two answers are checked apart: chosen says that the body has a place where a message is
    // looked for, hasText that something was found there. A body may be chosen and still have
    // nothing to say.
    void messageChoiceEdges_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty object") << QByteArray("{}") << false << false << "";
        QTest::newRow("text body") << QByteArray(R"("message")") << false << false << "";
        QTest::newRow("number body") << QByteArray("5") << false << false << "";
        QTest::newRow("message null: chosen, nothing to say")
            << QByteArray(R"({"message":null})") << true << false << "";
        // A first key that merely begins with "message" is enough to choose the body, but the text
        // is taken from the exact key "message", which is absent here.
        QTest::newRow("a key beginning with message but no message")
            << QByteArray(R"({"messages":["a"]})") << true << false << "";
        QTest::newRow("message as a number")
            << QByteArray(R"({"message":42})") << true << true << "42";
        QTest::newRow("message as an object")
            << QByteArray(R"({"message":{"x":1}})") << true << true << R"({"x":1})";
        // A first entry with a code is enough to choose the list; the missing message leaves it
        // without text. The empty object in the next row has no such key and is not chosen.
        QTest::newRow("errors list with code but no message")
            << QByteArray(R"({"errors":[{"code":"a"}]})") << true << false << "";
        QTest::newRow("errors list of empty objects")
            << QByteArray(R"({"errors":[{}]})") << false << false << "";
        QTest::newRow("errors list of numbers")
            << QByteArray(R"({"errors":[5]})") << false << false << "";
        QTest::newRow("errors object with message null")
            << QByteArray(R"({"errors":{"message":null}})") << true << false << "";
        // The list has no first element to take, so the list itself is written out as "[]".
        QTest::newRow("errors object whose first list is empty")
            << QByteArray(R"({"errors":{"phone":[]}})") << true << true << "[]";
        QTest::newRow("errors object whose first list holds an object")
            << QByteArray(R"({"errors":{"phone":[{"m":"x"}]}})") << true << true << R"({"m":"x"})";
        QTest::newRow("errors object, empty")
            << QByteArray(R"({"errors":{}})") << false << false << "";
        QTest::newRow("errors as text")
            << QByteArray(R"({"errors":"texto"})") << false << false << "";
        // An errors object is found behind other keys, unlike "message", which counts only in the
        // first key.
        QTest::newRow("errors object with message, not first")
            << QByteArray(R"({"data":1,"errors":{"message":"Interno"}})") << true << true
            << "Interno";
    }
    void messageChoiceEdges() {
        QFETCH(QByteArray, body);
        QFETCH(bool, chosen);
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        const ChosenMessage message = chooseMessage(Json::parse(body.toStdString()));
        QCOMPARE(message.chosen, chosen);
        QCOMPARE(message.text, hasText ? std::optional<QString>(text) : std::nullopt);
    }

    // The kind column is read only when answer is false; the K::lost in the answer rows is a
    // filler that nothing compares.
    void networkErrors_data() {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<FailureKind>("kind");
        using E = QNetworkReply;
        using K = FailureKind;
        // Answers: Qt got the whole HTTP answer and reports its status as an error.
        QTest::newRow("no error") << E::NoError << true << K::lost;
        QTest::newRow("403") << E::ContentAccessDenied << true << K::lost;
        QTest::newRow("404") << E::ContentNotFoundError << true << K::lost;
        QTest::newRow("401") << E::AuthenticationRequiredError << true << K::lost;
        QTest::newRow("409") << E::ContentConflictError << true << K::lost;
        QTest::newRow("other 4xx") << E::UnknownContentError << true << K::lost;
        QTest::newRow("400") << E::ProtocolInvalidOperationError << true << K::lost;
        QTest::newRow("500") << E::InternalServerError << true << K::lost;
        QTest::newRow("503") << E::ServiceUnavailableError << true << K::lost;
        QTest::newRow("other 5xx") << E::UnknownServerError << true << K::lost;
        // Cannot have reached the server.
        QTest::newRow("refused") << E::ConnectionRefusedError << false << K::notSent;
        // The name lookup fails before any connection exists, so the request cannot have been
        // acted on and even a write may be sent again.
        QTest::newRow("no such host") << E::HostNotFoundError << false << K::notSent;
        QTest::newRow("no network") << E::TemporaryNetworkFailureError << false << K::notSent;
        QTest::newRow("session") << E::NetworkSessionFailedError << false << K::notSent;
        QTest::newRow("background") << E::BackgroundRequestNotAllowedError << false << K::notSent;
        QTest::newRow("proxy refused") << E::ProxyConnectionRefusedError << false << K::notSent;
        QTest::newRow("no proxy") << E::ProxyNotFoundError << false << K::notSent;
        // Another try would fail the same way.
        QTest::newRow("certificate") << E::SslHandshakeFailedError << false << K::fatal;
        QTest::newRow("insecure redirect") << E::InsecureRedirectError << false << K::fatal;
        QTest::newRow("unknown scheme") << E::ProtocolUnknownError << false << K::fatal;
        // May have reached the server.
        QTest::newRow("closed") << E::RemoteHostClosedError << false << K::lost;
        // Silence does not tell whether the server acted, so this is "lost" and not "notSent":
        // repeating a write could carry it out twice.
        QTest::newRow("time-out") << E::TimeoutError << false << K::lost;
        QTest::newRow("aborted") << E::OperationCanceledError << false << K::lost;
        QTest::newRow("broken answer") << E::ProtocolFailure << false << K::lost;
        // The proxy replied here and not the server, so it does not count as an answer.
        QTest::newRow("proxy wants a login")
            << E::ProxyAuthenticationRequiredError << false << K::lost;
        QTest::newRow("unknown network error") << E::UnknownNetworkError << false << K::lost;
    }
    void networkErrors() {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(bool, answer);
        QFETCH(FailureKind, kind);
        QCOMPARE(isAnswerError(error), answer);
        // failureKind is asked only about errors that are no answers, as its result has a meaning
        // for those alone.
        if (!answer) QCOMPARE(failureKind(error), kind);
    }
};

}  // namespace AnswerDecodingTest

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AnswerDecodingTest::TestAnswerDecoding)
#include "tst_answer_decoding.moc"
