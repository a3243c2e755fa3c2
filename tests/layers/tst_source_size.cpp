/*
 * Measures the C++ sources below the source directory by reading their text, without a compiler.
 * Each file is blanked by codeOnly, then functionsIn walks the braces that remain and yields a
 * name, a start line and a length per function. The two checks on the real tree compare these
 * results with the limits and with the list of exempted tables, while a table-driven test feeds
 * small snippets to the same scanner. The scanner works from text patterns, so its results depend
 * on the sources being laid out in the usual way.
 */
#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace SourceSizeTest {

// One job per file and per function: no file under src/ is longer than 600 lines and no function
// there than 100, so that a class that grows a second job shows it before it is copied. Tables of
// texts are data, not logic: the few functions that only return one are named below.
namespace SourceSize {

// Both limits are inclusive: 600 line breaks in a file or 100 lines in a function still pass, one
// more does not.
constexpr int maxFileLines = 600;
constexpr int maxFunctionLines = 100;

// "path:function" of the functions that hold nothing but a table of texts.
const QStringList dataTables = {
    QStringLiteral("features/menu/helpers/main_menu.cpp:sections"),
};

// One measured function. Both numbers count from the line of the opening brace, so a signature
// spread over several lines adds nothing to the length.
struct Function {
    QString name;
    int firstLine = 0;
    int lines = 0;
};

// The text with comments, string and character literals blanked out (their line breaks kept), so
// that braces and parentheses inside them count for nothing.
QString codeOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Copies just the line breaks of a skipped range, so that line numbers counted later in the
    // blanked text still match the source.
    auto keepBreaks = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (text[k] == u'\n') out.append(u'\n');
    };
    while (i < n) {
        const QChar c = text[i];
        // The skip stops in front of the line break, which the next round then copies as ordinary
        // text.
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            // A block comment that never closes runs to the end of the text.
            const qsizetype stop = end < 0 ? n : end + 2;
            keepBreaks(i, stop);
            i = stop;
            continue;
        }
        // An R that ends a longer name is part of that name and does not start a raw string.
        const bool identBefore = i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == u'_');
        if (c == u'R' && !identBefore && i + 1 < n && text[i + 1] == u'"') {
            const qsizetype open = text.indexOf(u'(', i + 2);
            if (open > 0) {
                // A raw string ends only at its own delimiter. For R"x(})x" the text between the
                // quote and the parenthesis is x, so the search is for )x" and the brace inside is
                // passed over.
                const QString delimiter =
                    QStringLiteral(")") + text.mid(i + 2, open - i - 2) + u'"';
                const qsizetype end = text.indexOf(delimiter, open);
                const qsizetype stop = end < 0 ? n : end + delimiter.size();
                // An empty pair of quotes stands in for the literal, so the code around it keeps
                // its shape.
                out.append(QStringLiteral("\"\""));
                keepBreaks(i, stop);
                i = stop;
                continue;
            }
        }
        // The quote in 1'000 follows a digit and precedes another, so it is copied as part of the
        // number. In u'a' the character before the quote is a letter, so a literal starts there.
        const bool digitSeparator = c == u'\'' && i > 0 && text[i - 1].isLetterOrNumber() &&
                                    i + 1 < n && text[i + 1].isLetterOrNumber() &&
                                    text[i - 1].isDigit();
        if ((c == u'"' || c == u'\'') && !digitSeparator) {
            qsizetype k = i + 1;
            while (k < n && text[k] != c && text[k] != u'\n') {
                // A backslash takes the next character with it, so the escaped quote in "a\"b"
                // does not end the literal.
                if (text[k] == u'\\') ++k;
                ++k;
            }
            out.append(c).append(c);
            i = k + 1;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

// The functions defined in a source, by the braces of their bodies. A brace that opens after a
// head with parentheses, outside any other body, opens a function (a member defined inside its
// class counts); namespaces, classes and enums are looked into; braces of an initialiser are not
// functions.
QList<Function> functionsIn(const QString& text) {
    // The keyword must have no parenthesis after it, so "template <class T> void f()" is not taken
    // for a class. The empty quotes after extern are what codeOnly leaves of a linkage name.
    static const QRegularExpression scope(
        QStringLiteral("\\b(namespace|class|struct|union|enum)\\b[^()]*$|extern \"\"\\s*$"));
    static const QRegularExpression initialiser(QStringLiteral("=\\s*[\\w:<>]*\\s*$"));
    static const QRegularExpression constructorInitialisers(QStringLiteral("\\)\\s*:[^:]"));
    static const QRegularExpression nameBeforeParen(QStringLiteral("([~\\w:]+)\\s*\\("));
    const QString code = codeOnly(text);
    // A transparent brace leaves insideBodies alone, so functions inside it are still found. The
    // kinds function and other raise it, which hides everything nested in them.
    enum Kind { transparent, function, other, memberInitialiser };
    struct Open {
        Kind kind;
        int line;
        QString name;
    };
    QList<Open> stack;
    QList<Function> out;
    int line = 1;
    int insideBodies = 0;
    // Start of the head, the text between the last boundary and the next brace. Outside bodies, a
    // semicolon or a brace moves it on, except for the braces of member initialisers.
    qsizetype headStart = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u';') {
            if (insideBodies == 0) headStart = i + 1;
        } else if (c == u'{') {
            // Inside a body each brace is pushed merely to be matched with its closing one, so
            // lambdas, blocks and local classes count towards the function around them.
            if (insideBodies > 0) {
                stack.append({other, line, {}});
                ++insideBodies;
                continue;
            }
            const QString head = code.mid(headStart, i - headStart).simplified();
            // The brace in "_x{x}" touches the name, while a constructor's body brace comes after
            // a space or a parenthesis. This is what tells the two apart.
            const bool braceAfterName =
                i > 0 && (code[i - 1].isLetterOrNumber() || code[i - 1] == u'_');
            if (braceAfterName && constructorInitialisers.match(head).hasMatch()) {
                // "_member{value}" among a constructor's initialisers: the head goes on after it.
                stack.append({memberInitialiser, line, {}});
                // Neither headStart nor insideBodies changes here, so the constructor's name is
                // still in the head when its body opens.
                continue;
            } else if (scope.match(head).hasMatch()) {
                stack.append({transparent, line, {}});
            } else if (head.contains(u'(') && !initialiser.match(head).hasMatch()) {
                const auto m = nameBeforeParen.match(head);
                // The first name before a parenthesis wins: "A::A(int x) : _x{x}, _y(2)" gives
                // A::A, not _y. A head such as "bool operator==(const T& o)" has no such name and
                // is reported as "?".
                stack.append({function, line, m.hasMatch() ? m.captured(1) : QStringLiteral("?")});
                ++insideBodies;
            } else {
                stack.append({other, line, {}});
                ++insideBodies;
            }
            headStart = i + 1;
        } else if (c == u'}') {
            // A closing brace without a partner is ignored, since taking from an empty stack is
            // not allowed.
            if (stack.isEmpty()) continue;
            const Open open = stack.takeLast();
            if (open.kind == function) out.append({open.name, open.line, line - open.line + 1});
            if (open.kind == memberInitialiser) continue;
            if (open.kind != transparent) --insideBodies;
            if (insideBodies == 0) headStart = i + 1;
        }
    }
    return out;
}

// With the variable unset the path is just "/src"; the file count in noSourceIsTooLong guards
// against a directory without the expected sources.
QString sourceDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR") + QStringLiteral("/src");
}

QStringList sourceFiles() {
    QStringList out;
    QDirIterator it(sourceDir(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out.append(it.next());
    // The iterator promises no order, so sorting keeps the reports the same from run to run.
    out.sort();
    return out;
}

// A file that cannot be opened reads as empty text, in which no function is found. Text mode turns
// Windows line ends into a single line break.
QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace SourceSize

class TestSourceSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a snippet, the function names in order of appearance, and their lengths from
    // opening to closing brace.
    void functionsAreFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("free functions") << "int a() {\n  return 1;\n}\nvoid b(int x) { f(x); }\n"
                                        << QStringList{"a", "b"} << QList<int>{3, 1};
        QTest::newRow("members in a class in a namespace")
            << "namespace n {\nclass C {\n  int f() const {\n    return 2;\n  }\n};\n}\n"
            << QStringList{"f"} << QList<int>{3};
        QTest::newRow("lambdas and blocks belong to their function")
            << "void g() {\n  auto l = [] {\n    if (x) { y(); }\n  };\n}\n"
            << QStringList{"g"} << QList<int>{5};
        QTest::newRow("a table is no function")
            << "const int t[] = {\n  1,\n  2,\n};\nstruct S { int a; };\n"
            << QStringList{} << QList<int>{};
        QTest::newRow("braces in texts and comments count for nothing")
            << "void h() {\n  s(\"}\"); // }\n  /* { */ c('{');\n  r(R\"x(})x\");\n}\n"
            << QStringList{"h"} << QList<int>{5};
        QTest::newRow("a constructor with its initialisers")
            << "A::A(int x)\n    : _x{x}, _y(2) {\n  run();\n}\n"
            << QStringList{"A::A"} << QList<int>{3};
    }
    void functionsAreFound() {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, lengths);
        QStringList foundNames;
        QList<int> foundLengths;
        for (const SourceSize::Function& f : SourceSize::functionsIn(source)) {
            foundNames.append(f.name);
            foundLengths.append(f.lines);
        }
        QCOMPARE(foundNames, names);
        QCOMPARE(foundLengths, lengths);
    }

    void noSourceIsTooLong() {
        const QStringList files = SourceSize::sourceFiles();
        // An empty or wrong directory would otherwise pass without a single file being measured.
        QVERIFY2(files.size() > 100, qPrintable(SourceSize::sourceDir()));
        QStringList tooLong;
        for (const QString& file : files) {
            const QString relative = QDir(SourceSize::sourceDir()).relativeFilePath(file);
            const QString text = SourceSize::readAll(file);
            const int lines = int(text.count(u'\n'));
            if (lines > SourceSize::maxFileLines)
                tooLong.append(QStringLiteral("%1: %2 lines").arg(relative).arg(lines));
            for (const SourceSize::Function& f : SourceSize::functionsIn(text)) {
                if (f.lines <= SourceSize::maxFunctionLines) continue;
                // Built in the same form as the entries of dataTables, with the path relative to
                // the source directory.
                const QString where = relative + u':' + f.name;
                if (SourceSize::dataTables.contains(where)) continue;
                tooLong.append(QStringLiteral("%1:%2 %3: %4 lines")
                                   .arg(relative)
                                   .arg(f.firstLine)
                                   .arg(f.name)
                                   .arg(f.lines));
            }
        }
        // Breaches are collected first and printed together, so one run shows them all.
        for (const QString& breach : tooLong) qWarning().noquote() << breach;
        QVERIFY2(tooLong.isEmpty(), "files or functions too long, listed above");
    }

    // A name in the list of tables that no longer stands for a long function is dropped from it.
    void everyNamedTableExists() {
        for (const QString& entry : SourceSize::dataTables) {
            const QString path = entry.section(u':', 0, 0);
            // Everything after the first colon is the name, so a qualified one such as A::b stays
            // whole.
            const QString name = entry.section(u':', 1);
            const QString text = SourceSize::readAll(SourceSize::sourceDir() + u'/' + path);
            bool found = false;
            for (const SourceSize::Function& f : SourceSize::functionsIn(text))
                found = found || (f.name == name && f.lines > SourceSize::maxFunctionLines);
            QVERIFY2(found, qPrintable(entry));
        }
    }
};

}  // namespace SourceSizeTest

QTEST_GUILESS_MAIN(SourceSizeTest::TestSourceSize)
#include "tst_source_size.moc"
