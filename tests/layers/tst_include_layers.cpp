#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "support/source_files.h"

namespace IncludeLayersTest {

// The folders of src/ stand in layers; a file may include its own layer and the ones below, never
// one above, and features may use each other only without a cycle. Inside the layers, kinds of
// file keep to their job: only repositories talk to the REST client, controllers reach it through
// their service or repository, screens and widgets reach controllers only and are handed them (the
// feature's routes look them up in the container), a widget never shows a screen, and what is
// shared never knows a feature. The build enforces the widget boundary; this
// test keeps the rest of the order from wearing away as the program grows.
namespace IncludeLayers {

// The rank of a file (a path relative to src/); -1 for a file no rule covers.
int rankOf(const QString& path) {
    static const QRegularExpression featureGui(
        QStringLiteral("^features/[^/]+/(screens|widgets)/"));
    if (path.startsWith(QLatin1String("app/"))) return 9;
    // Shared screens stand with the features' screens: they show the features' widgets.
    if (featureGui.match(path).hasMatch() || path.startsWith(QLatin1String("common/screens/")))
        return 8;
    if (path.startsWith(QLatin1String("common/widgets/")) ||
        path.startsWith(QLatin1String("platform/widgets/")))
        return 7;
    if (path.startsWith(QLatin1String("features/"))) return 6;
    if (path.startsWith(QLatin1String("common/controllers/"))) return 5;
    if (path.startsWith(QLatin1String("api/"))) return 4;
    // The cross-feature interfaces stand beside the helpers: the server configuration that the
    // money and date texts read is one of them.
    if (path.startsWith(QLatin1String("helper/")) || path.startsWith(QLatin1String("interface/")))
        return 3;
    if (path.startsWith(QLatin1String("common/"))) return 2;  // models and the controller base
    if (path.startsWith(QLatin1String("platform/")) || path.startsWith(QLatin1String("theme/")))
        return 1;
    if (path.startsWith(QLatin1String("util/"))) return 0;
    return -1;
}

QString featureOf(const QString& path) {
    if (!path.startsWith(QLatin1String("features/"))) return {};
    return path.section(QLatin1Char('/'), 1, 1);
}

bool isScreenOrWidget(const QString& path) {
    static const QRegularExpression gui(
        QStringLiteral("^(features/[^/]+/(screens|widgets)|common/(screens|widgets)|"
                       "platform/widgets)/"));
    return gui.match(path).hasMatch();
}

bool isWidget(const QString& path) {
    static const QRegularExpression widget(
        QStringLiteral("^(features/[^/]+/widgets|common/widgets|platform/widgets)/"));
    return widget.match(path).hasMatch();
}

bool isScreen(const QString& path) {
    static const QRegularExpression screen(
        QStringLiteral("^(features/[^/]+/screens|common/screens)/"));
    return screen.match(path).hasMatch();
}

bool isController(const QString& path) {
    static const QRegularExpression controller(
        QStringLiteral("^(features/[^/]+/controllers|common/controllers)/"));
    return controller.match(path).hasMatch();
}

bool isRepository(const QString& path) {
    static const QRegularExpression repository(
        QStringLiteral("(/domain/repositories/|_repository(_interface)?\\.h$)"));
    return repository.match(path).hasMatch();
}

// The routes files of the screens' folders build the screens' dependencies from the container.
bool isRoutes(const QString& path) {
    static const QRegularExpression routes(QStringLiteral("_routes\\.(h|cpp)$"));
    return routes.match(path).hasMatch();
}

const QString apiClient = QStringLiteral("api/api_client.h");
const QString container = QStringLiteral("helper/get_di.h");

// What is wrong with `from` including `to`, one line per broken rule; empty when nothing is.
QStringList breaches(const QString& from, const QString& to) {
    QStringList out;
    const int fromRank = rankOf(from);
    if (fromRank < 0) return {from + QStringLiteral(": a folder no layer names")};
    const int toRank = rankOf(to);
    if (toRank < 0) return {};  // a header beside the file, or of a library
    const QString what = from + QStringLiteral(" includes ") + to;
    if (toRank > fromRank) out.append(what + QStringLiteral(" (a layer above)"));
    if (isScreenOrWidget(from) && (to == apiClient || isRepository(to)))
        out.append(what + QStringLiteral(" (screens and widgets reach controllers only)"));
    if (isScreenOrWidget(from) && !isRoutes(from) && to == container)
        out.append(what + QStringLiteral(" (screens and widgets make no container look-up)"));
    if (isController(from) && to == apiClient)
        out.append(what + QStringLiteral(" (a controller goes through its service or repository)"));
    if (isWidget(from) && isScreen(to))
        out.append(what + QStringLiteral(" (a widget never includes a screen)"));
    if (from.startsWith(QLatin1String("common/")) && to.startsWith(QLatin1String("features/")))
        out.append(what + QStringLiteral(" (what is shared knows no feature)"));
    return out;
}

// The lines of a text that name the container outside a comment, by number; the include rule
// above misses a look-up reached through another header.
QList<int> containerLookupsIn(const QString& text) {
    static const QRegularExpression lookup(QStringLiteral("\\bGet::"));
    QList<int> out;
    int number = 0;
    bool inBlockComment = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++number;
        if (inBlockComment) {
            const qsizetype end = line.indexOf(QLatin1String("*/"));
            if (end < 0) continue;
            line = line.mid(end + 2);
            inBlockComment = false;
        }
        if (const qsizetype start = line.indexOf(QLatin1String("/*")); start >= 0) {
            inBlockComment = line.indexOf(QLatin1String("*/"), start) < 0;
            line = line.left(start);
        }
        if (const qsizetype comment = line.indexOf(QLatin1String("//")); comment >= 0)
            line = line.left(comment);
        if (lookup.match(line).hasMatch()) out.append(number);
    }
    return out;
}

struct Include {
    QString from;
    QString to;
};

QStringList includesOf(const QString& file) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QStringList out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    while (!f.atEnd()) {
        const auto m = include.match(QString::fromUtf8(f.readLine()));
        if (m.hasMatch()) out.append(m.captured(1));
    }
    return out;
}

QList<Include> includesUnder(const QString& srcDir) {
    QList<Include> out;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString from = QDir(srcDir).relativeFilePath(file);
        for (const QString& to : includesOf(file)) out.append({from, to});
    }
    return out;
}

// A cycle in the graph of features, as "a -> b -> a", or empty.
QString findCycle(const QHash<QString, QSet<QString>>& uses) {
    QHash<QString, int> state;  // 1 visiting, 2 done
    QStringList path;
    std::function<QString(const QString&)> visit = [&](const QString& node) -> QString {
        state[node] = 1;
        path.append(node);
        QStringList next(uses.value(node).begin(), uses.value(node).end());
        next.sort();
        for (const QString& n : next) {
            if (state.value(n) == 1) {
                const qsizetype at = path.indexOf(n);
                return (path.mid(at) + QStringList{n}).join(QStringLiteral(" -> "));
            }
            if (state.value(n) == 0) {
                const QString found = visit(n);
                if (!found.isEmpty()) return found;
            }
        }
        path.removeLast();
        state[node] = 2;
        return {};
    };
    QStringList nodes(uses.keyBegin(), uses.keyEnd());
    nodes.sort();
    for (const QString& n : nodes) {
        if (state.value(n) != 0) continue;
        const QString found = visit(n);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QString sourceDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR");
}

}  // namespace IncludeLayers

class TestIncludeLayers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rulesRankTheFolders_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("util under platform") << "util/clock.h"
                                             << "platform/secret_store.h";
        QTest::newRow("models under helper") << "common/models/config_model.h"
                                             << "helper/text/price_converter.h";
        QTest::newRow("models under the interfaces") << "common/models/config_model.h"
                                                     << "interface/server_config.h";
        QTest::newRow("helper under api") << "helper/navigation/navigation.h"
                                          << "api/api_client.h";
        QTest::newRow("api under features") << "api/api_client.h"
                                            << "features/auth/controllers/auth_controller.h";
        QTest::newRow("controllers under screens")
            << "features/splash/controllers/splash_controller.h"
            << "features/splash/screens/splash_screen.h";
        QTest::newRow("shared widgets under screens") << "common/widgets/navigator_host_widget.h"
                                                      << "features/x/widgets/y.h";
        QTest::newRow("screens under the window") << "features/x/screens/y.h"
                                                  << "app/my_app.h";
        QTest::newRow("shared widgets under shared screens")
            << "common/widgets/custom_app_bar_widget.h"
            << "common/screens/payment_screen.h";
        QTest::newRow("shared screens under the window") << "common/screens/payment_screen.h"
                                                         << "app/app_wiring.h";
    }
    void rulesRankTheFolders() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QVERIFY(IncludeLayers::rankOf(lower) >= 0);
        QVERIFY(IncludeLayers::rankOf(lower) < IncludeLayers::rankOf(higher));
    }

    void cyclesAreFound() {
        QHash<QString, QSet<QString>> uses;
        uses[QStringLiteral("a")] = {QStringLiteral("b")};
        uses[QStringLiteral("b")] = {QStringLiteral("c")};
        QCOMPARE(IncludeLayers::findCycle(uses), QString());
        uses[QStringLiteral("c")] = {QStringLiteral("a")};
        QCOMPARE(IncludeLayers::findCycle(uses), QStringLiteral("a -> b -> c -> a"));
    }

    // Each probe breaks one rule as a file at the path its first line names would; the check must
    // name that rule, and only for the include that breaks it.
    void eachProbeBreaksItsRule_data() {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("rule");
        QTest::newRow("screen with the client") << "screen_with_api_client.cpp"
                                                << "screens and widgets reach controllers only";
        QTest::newRow("widget with a repository") << "widget_with_repository.cpp"
                                                  << "screens and widgets reach controllers only";
        QTest::newRow("controller with the client")
            << "controller_with_api_client.cpp"
            << "a controller goes through its service or repository";
        QTest::newRow("widget with a screen") << "widget_with_screen.cpp"
                                              << "a widget never includes a screen";
        QTest::newRow("shared control with a feature") << "shared_control_with_feature.cpp"
                                                       << "what is shared knows no feature";
        QTest::newRow("screen with a container look-up")
            << "screen_with_container_lookup.cpp"
            << "screens and widgets make no container look-up";
    }
    void eachProbeBreaksItsRule() {
        QFETCH(QString, probe);
        QFETCH(QString, rule);
        const QString file =
            IncludeLayers::sourceDir() + QStringLiteral("/tests/layers/probes/") + probe;
        QFile f(file);
        QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
        const QString firstLine = QString::fromUtf8(f.readLine()).trimmed();
        static const QRegularExpression as(QStringLiteral("^// as (\\S+)"));
        const auto m = as.match(firstLine);
        QVERIFY2(m.hasMatch(), qPrintable(firstLine));
        const QString path = m.captured(1);
        QStringList found;
        for (const QString& to : IncludeLayers::includesOf(file))
            found += IncludeLayers::breaches(path, to);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().endsWith(QStringLiteral("(") + rule + QStringLiteral(")")),
                 qPrintable(found.first()));
    }

    void noFileBreaksARule() {
        const QList<IncludeLayers::Include> includes =
            IncludeLayers::includesUnder(IncludeLayers::sourceDir() + QStringLiteral("/src"));
        QVERIFY2(includes.size() > 100, qPrintable(IncludeLayers::sourceDir()));
        QStringList violations;
        for (const IncludeLayers::Include& i : includes)
            violations += IncludeLayers::breaches(i.from, i.to);
        violations.removeDuplicates();
        for (const QString& violation : violations) qWarning().noquote() << violation;
        QVERIFY2(violations.isEmpty(), "includes that break a rule, listed above");
    }

    // The look-up itself, however the container's header was reached: the probe's is found, and
    // no screen or widget of src/ but the routes files makes one.
    void noScreenOrWidgetLooksUpTheContainer() {
        QFile probe(IncludeLayers::sourceDir() +
                    QStringLiteral("/tests/layers/probes/screen_with_container_lookup.cpp"));
        QVERIFY(probe.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(IncludeLayers::containerLookupsIn(QString::fromUtf8(probe.readAll())),
                 QList<int>{7});
        const QString src = IncludeLayers::sourceDir() + QStringLiteral("/src");
        int screensAndWidgets = 0;
        QStringList lookups;
        for (const SourceFile& file : sourceFilesUnder(src)) {
            if (!IncludeLayers::isScreenOrWidget(file.path) || IncludeLayers::isRoutes(file.path))
                continue;
            ++screensAndWidgets;
            for (const int line : IncludeLayers::containerLookupsIn(file.text))
                lookups.append(file.path + QLatin1Char(':') + QString::number(line));
        }
        QVERIFY2(screensAndWidgets > 100, qPrintable(src));
        for (const QString& lookup : lookups) qWarning().noquote() << lookup;
        QVERIFY2(lookups.isEmpty(), "container look-ups in screens and widgets, listed above");
    }

    void featuresUseEachOtherWithoutACycle() {
        QHash<QString, QSet<QString>> uses;
        for (const IncludeLayers::Include& i :
             IncludeLayers::includesUnder(IncludeLayers::sourceDir() + QStringLiteral("/src"))) {
            const QString from = IncludeLayers::featureOf(i.from);
            const QString to = IncludeLayers::featureOf(i.to);
            if (from.isEmpty() || to.isEmpty() || from == to) continue;
            uses[from].insert(to);
        }
        const QString cycle = IncludeLayers::findCycle(uses);
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }
};

}  // namespace IncludeLayersTest

QTEST_GUILESS_MAIN(IncludeLayersTest::TestIncludeLayers)
#include "tst_include_layers.moc"
