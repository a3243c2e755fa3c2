#include <QtTest>

#include <QRegularExpression>

#include "support/source_files.h"

namespace AwaitedCallsTest {

// GCC 12 takes apart twice a lambda or a braced initializer written inside an awaited call, and
// rejects a braced list there (tests/helper/runtime/tst_awaited_arguments shows it): the rule in
// helper/navigation/navigation.h makes the task, or names the lambda, before the await. This
// test finds every awaited expression under src/ that writes one all the same.
namespace AwaitedCalls {

// The code with its comments, string and character literals blanked out, so that a bracket in a
// text is not read as code; the lines stay where they were.
QString codeOnly(const QString& text) {
    // A copy of its own, so the view below reads what is blanked as it goes.
    QString out(text.constData(), text.size());
    const qsizetype n = out.size();
    const QStringView view(out);
    qsizetype i = 0;
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n') out[k] = u' ';
    };
    while (i < n) {
        if (view.mid(i, 2) == QLatin1String("//")) {
            qsizetype end = out.indexOf(u'\n', i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (view.mid(i, 2) == QLatin1String("/*")) {
            qsizetype end = out.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (view.mid(i, 3) == QLatin1String("R\"(")) {
            qsizetype end = out.indexOf(QLatin1String(")\""), i + 3);
            end = end < 0 ? n : end + 2;
            blank(i + 1, end - 1);
            i = end;
        } else if (out[i] == u'"' ||
                   (out[i] == u'\'' && (i == 0 || !out[i - 1].isLetterOrNumber()))) {
            const QChar quote = out[i];
            qsizetype end = i + 1;
            while (end < n && out[end] != quote) end += out[end] == u'\\' ? 2 : 1;
            blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The end of the awaited expression that starts at `from`: the statement's end, a comma or a
// closing bracket at its own depth.
qsizetype expressionEnd(const QString& code, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) return i;
            --depth;
        } else if ((c == u';' || c == u',') && depth == 0) {
            return i;
        }
    }
    return code.size();
}

// A lambda's introducer: a bracket that follows no name, call or subscript (which would make it a
// subscript itself) and is followed by the lambda's parameters or body.
bool writesALambda(const QString& expression) {
    static const QRegularExpression introducer(
        QStringLiteral("\\[[^\\[\\]]*\\]\\s*(\\(|\\{|mutable\\b|->)"));
    for (auto it = introducer.globalMatch(expression); it.hasNext();) {
        const auto m = it.next();
        qsizetype before = m.capturedStart() - 1;
        while (before >= 0 && expression[before].isSpace()) --before;
        if (before < 0) return true;
        const QChar c = expression[before];
        if (!(c.isLetterOrNumber() || c == u'_' || c == u')' || c == u']')) return true;
    }
    return false;
}

// Each awaited expression that writes a lambda or a braced initializer, as "line: what".
QStringList breaches(const QString& text) {
    const QString code = codeOnly(text);
    static const QRegularExpression await(QStringLiteral("\\bco_await\\b"));
    QStringList out;
    qsizetype counted = 0;
    qsizetype line = 1;
    for (auto it = await.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = expressionEnd(code, m.capturedEnd());
        const QString expression = code.mid(m.capturedEnd(), end - m.capturedEnd());
        const bool lambda = writesALambda(expression);
        if (!lambda && !expression.contains(u'{')) continue;
        line += QStringView(code).mid(counted, m.capturedStart() - counted).count(u'\n');
        counted = m.capturedStart();
        out.append(QString::number(line) + QStringLiteral(": ") +
                   (lambda ? QStringLiteral("a lambda") : QStringLiteral("a braced initializer")));
    }
    return out;
}

QString sourceDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR") + QStringLiteral("/src");
}

}  // namespace AwaitedCalls

class TestAwaitedCalls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breachesAreFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a lambda in the call")
            << "QCoro::Task<> f() {\n  co_await Navigation::showView(kind, [x] { return x; });\n}"
            << QStringList{"2: a lambda"};
        QTest::newRow("a lambda with parameters")
            << "co_await send(bytes, [this](const QString& r) { log(r); });"
            << QStringList{"1: a lambda"};
        QTest::newRow("braced options") << "const bool ok = co_await print(order, {.skip = true});"
                                        << QStringList{"1: a braced initializer"};
        QTest::newRow("an empty braced argument")
            << "co_await client.post(path, fields, {});" << QStringList{"1: a braced initializer"};
        QTest::newRow("the task made first")
            << "auto opening = Navigation::showView(kind, [x] { return x; });\n"
               "co_await std::move(opening);"
            << QStringList{};
        QTest::newRow("a subscript called") << "co_await handlers[i](value);" << QStringList{};
        QTest::newRow("an await in a condition, then a block")
            << "if (!co_await std::move(granted)) { co_return; }" << QStringList{};
        QTest::newRow("an await inside a detached lambda")
            << "runDetached([]() -> QCoro::Task<> { co_await load(); }(), what);" << QStringList{};
        QTest::newRow("brackets in a text and a comment")
            << "co_await say(QStringLiteral(\"[x] {\")); // co_await f([] {});" << QStringList{};
    }
    void breachesAreFound() {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QCOMPARE(AwaitedCalls::breaches(source), found);
    }

    void noAwaitedCallWritesALambdaOrABracedInitializer() {
        const QString srcDir = AwaitedCalls::sourceDir();
        const QList<SourceFile> files = sourceFilesUnder(srcDir);
        QStringList breaches;
        for (const SourceFile& file : files)
            for (const QString& breach : AwaitedCalls::breaches(file.text))
                breaches.append(file.path + QLatin1Char(':') + breach);
        QVERIFY2(files.size() > 100, qPrintable(srcDir));
        for (const QString& breach : breaches) qWarning().noquote() << breach;
        QVERIFY2(breaches.isEmpty(), "awaited calls that write a lambda or braces, listed above");
    }
};

}  // namespace AwaitedCallsTest

QTEST_GUILESS_MAIN(AwaitedCallsTest::TestAwaitedCalls)
#include "tst_awaited_calls.moc"
