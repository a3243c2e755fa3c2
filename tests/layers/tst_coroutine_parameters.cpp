/*
 * Searches the program's sources, as text, for coroutines that take a parameter by reference.
 * Regular expressions pick out the signatures that answer a QCoro::Task, their parameter lists are
 * split and each parameter is judged by itself, and the places allowed to keep references are then
 * let through. One test proves the search on short samples; the other runs it over the tree that
 * QUELLIX_SOURCE_DIR points to, and fails after printing what it found.
 */
#include <QtTest>

#include <QFile>
#include <QRegularExpression>

#include "support/source_files.h"

namespace CoroutineParametersTest {

// A coroutine's reference parameter dangles after its first suspension when the caller's object
// was a temporary or has gone meanwhile: every function that answers a QCoro::Task takes its
// parameters by value. The REST client and the generic repository interface keep their references
// (they copy what they need before they first wait), and so do the repositories' overrides of it.
namespace CoroutineParameters {

// The function's name is kept as written, with its qualifier, and the parameter with its default
// value.
struct Breach {
    QString function;
    QString parameter;
};

// Cuts only at commas outside brackets, and counts angle brackets too: "QHash<int, QString> a, int
// b" gives two parameters, because the first comma is met at depth 1. An empty list gives none.
QStringList splitParameters(const QString& list) {
    QStringList out;
    QString current;
    int depth = 0;
    for (const QChar c : list) {
        if (c == u'<' || c == u'(' || c == u'[' || c == u'{') ++depth;
        if (c == u'>' || c == u')' || c == u']' || c == u'}') --depth;
        if (c == u',' && depth == 0) {
            out.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.trimmed().isEmpty()) out.append(current.trimmed());
    return out;
}

// Looks only at what stands before the first equals sign, so an ampersand in a default value does
// not count. An rvalue reference is reported as well.
bool isReference(const QString& parameter) {
    return parameter.section(u'=', 0, 0).contains(u'&');
}

// Functions and lambdas that answer a task, with their reference parameters.
QList<Breach> referenceParameters(const QString& text) {
    // Goes first, so that a signature quoted in a line comment is not taken for code.
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    // The template argument may not cross a semicolon or brace, which keeps a match inside one
    // declaration. The parameter list may hold one level of inner parentheses, as in
    // std::function<void(int)>.
    static const QRegularExpression function(QStringLiteral(
        "QCoro::Task<[^;{}]*?>\\s+([\\w:~]+)\\s*\\(([^()]*(?:\\([^()]*\\)[^()]*)*)\\)"));
    static const QRegularExpression lambda(
        QStringLiteral("\\]\\s*\\(([^()]*)\\)\\s*(?:mutable\\s*)?->\\s*QCoro::Task"));
    QString code = text;
    code.remove(comment);
    QList<Breach> out;
    for (auto it = function.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        for (const QString& p : splitParameters(m.captured(2)))
            if (isReference(p)) out.append({m.captured(1), p});
    }
    // The function pattern needs a name after the task type and a lambda has none there, so a
    // lambda is found by the closing bracket of its captures and its trailing return type.
    for (auto it = lambda.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        for (const QString& p : splitParameters(m.captured(1)))
            if (isReference(p)) out.append({QStringLiteral("a lambda"), p});
    }
    return out;
}

// The operations of the generic repository interface, which its implementations override.
QStringList repositoryOperations(const QString& srcDir) {
    // Runs the same search on the interface itself, so an operation declared there with a
    // reference is at once allowed in the repositories too. An unreadable file gives an empty
    // list, which the test below rejects.
    QFile f(srcDir + QStringLiteral("/interface/repository_interface.h"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList out;
    for (const Breach& b : referenceParameters(QString::fromUtf8(f.readAll())))
        out.append(b.function);
    // A function appears once for each of its reference parameters, and overloads share a name.
    out.removeDuplicates();
    return out;
}

bool mayTakeReferences(const QString& path, const QString& function,
                       const QStringList& repositoryOperations) {
    // The dot ends the file name: the header and the source file match, a longer name such as
    // api_client_x.h does not.
    if (path.startsWith(QLatin1String("api/api_client.")) ||
        path.startsWith(QLatin1String("interface/repository_interface.")))
        return true;
    // A definition outside its class carries the class name and the interface's declaration does
    // not: "Repo::save" is looked up as "save".
    const QString operation = function.section(QStringLiteral("::"), -1);
    return path.contains(QLatin1String("/domain/repositories/")) &&
           repositoryOperations.contains(operation);
}

QString sourceDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR") + QStringLiteral("/src");
}

}  // namespace CoroutineParameters

class TestCoroutineParameters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void referencesAreFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("by value") << "QCoro::Task<> load(QString id, Json body);" << QStringList{};
        QTest::newRow("a const reference")
            << "QCoro::Task<bool> Repo::save(const Model& model, int n) {"
            << QStringList{"Repo::save: const Model& model"};
        // The default value stays in the report, and the by-value list before it is not reported.
        QTest::newRow("a nested template and a default")
            << "QCoro::Task<std::optional<QList<int>>> f(QList<int> a, const QString& b = {});"
            << QStringList{"f: const QString& b = {}"};
        QTest::newRow("a coroutine lambda")
            << "auto t = [](Controller& c) -> QCoro::Task<> { co_await c.load(); };"
            << QStringList{"a lambda: Controller& c"};
        QTest::newRow("a reference in a comment")
            << "// QCoro::Task<> f(const QString& s);" << QStringList{};
    }
    void referencesAreFound() {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QStringList actual;
        for (const CoroutineParameters::Breach& b :
             CoroutineParameters::referenceParameters(source))
            actual.append(b.function + QStringLiteral(": ") + b.parameter);
        QCOMPARE(actual, found);
    }

    void everyCoroutineTakesItsParametersByValue() {
        const QString srcDir = CoroutineParameters::sourceDir();
        const QStringList operations = CoroutineParameters::repositoryOperations(srcDir);
        // Without the operations, the repositories' overrides would be reported as breaches;
        // stopping here shows the source path instead.
        QVERIFY2(!operations.isEmpty(), qPrintable(srcDir));
        const QList<SourceFile> files = sourceFilesUnder(srcDir);
        QStringList breaches;
        for (const SourceFile& file : files) {
            for (const CoroutineParameters::Breach& b :
                 CoroutineParameters::referenceParameters(file.text)) {
                if (CoroutineParameters::mayTakeReferences(file.path, b.function, operations))
                    continue;
                breaches.append(file.path + QStringLiteral(": ") + b.function +
                                QStringLiteral(" takes ") + b.parameter);
            }
        }
        // A wrong or nearly empty directory would yield no breaches and pass unnoticed.
        QVERIFY(files.size() > 100);
        // Printed before the verdict, since a failed QVERIFY2 leaves the test at once.
        for (const QString& breach : breaches) qWarning().noquote() << breach;
        QVERIFY2(breaches.isEmpty(), "coroutines with reference parameters, listed above");
    }
};

}  // namespace CoroutineParametersTest

QTEST_GUILESS_MAIN(CoroutineParametersTest::TestCoroutineParameters)
#include "tst_coroutine_parameters.moc"
