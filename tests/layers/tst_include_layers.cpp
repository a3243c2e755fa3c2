#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The folders of src/ stand in layers; a file may include its own layer and the ones below, never
// one above, and features may use each other only without a cycle. The build enforces the widget
// boundary; this test keeps the rest of the order from wearing away as the program grows.
namespace {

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
    if (path.startsWith(QLatin1String("common/controllers/")) ||
        path.startsWith(QLatin1String("interface/")))
        return 5;
    if (path.startsWith(QLatin1String("api/"))) return 4;
    if (path.startsWith(QLatin1String("helper/"))) return 3;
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

struct Include {
    QString from;
    QString to;
};

QList<Include> includesUnder(const QString& srcDir) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> out;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString from = QDir(srcDir).relativeFilePath(file);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            const auto m = include.match(line);
            if (m.hasMatch()) out.append({from, m.captured(1)});
        }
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

QString srcDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR") + QStringLiteral("/src");
}

}  // namespace

class TestIncludeLayers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rulesRankTheFolders_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("util under platform") << "util/clock.h"
                                             << "platform/secret_store.h";
        QTest::newRow("models under helper") << "common/models/config_model.h"
                                             << "helper/server_config.h";
        QTest::newRow("helper under api") << "helper/navigation.h"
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
        QVERIFY(rankOf(lower) >= 0);
        QVERIFY(rankOf(lower) < rankOf(higher));
    }

    void cyclesAreFound() {
        QHash<QString, QSet<QString>> uses;
        uses[QStringLiteral("a")] = {QStringLiteral("b")};
        uses[QStringLiteral("b")] = {QStringLiteral("c")};
        QCOMPARE(findCycle(uses), QString());
        uses[QStringLiteral("c")] = {QStringLiteral("a")};
        QCOMPARE(findCycle(uses), QStringLiteral("a -> b -> c -> a"));
    }

    void noFileIncludesALayerAboveItsOwn() {
        const QList<Include> includes = includesUnder(srcDir());
        QVERIFY2(includes.size() > 100, qPrintable(srcDir()));
        QStringList violations;
        for (const Include& i : includes) {
            const int from = rankOf(i.from);
            const int to = rankOf(i.to);
            if (from < 0) {
                violations.append(i.from + QStringLiteral(": a folder no layer names"));
                continue;
            }
            if (to < 0) continue;  // a header beside the file, or of a library
            if (to > from) violations.append(i.from + QStringLiteral(" includes ") + i.to);
        }
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(u'\n')));
    }

    void featuresUseEachOtherWithoutACycle() {
        QHash<QString, QSet<QString>> uses;
        for (const Include& i : includesUnder(srcDir())) {
            const QString from = featureOf(i.from);
            const QString to = featureOf(i.to);
            if (from.isEmpty() || to.isEmpty() || from == to) continue;
            uses[from].insert(to);
        }
        const QString cycle = findCycle(uses);
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }
};

QTEST_GUILESS_MAIN(TestIncludeLayers)
#include "tst_include_layers.moc"
