#include <QtTest>

#include <chrono>
#include <functional>
#include <set>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "support/test_waits.h"

// The rule that navigation.h and detached_task.h write down for awaited calls rests on what a
// compiler does with a lambda or a braced initializer written inside the awaited expression. The
// suite builds this file with its own compiler, and builds and runs it once more with GCC when
// the suite is built with another (tests/helper/runtime/gcc_build): each row says how many objects
// that compiler takes apart twice.
namespace AwaitedArgumentsTest {

namespace {

// Every object made and taken apart, by address: one taken apart when it no longer stands counts
// as destroyed twice. The objects hold nothing on the heap, so a second destruction is counted
// rather than reported by the address sanitizer.
struct Census {
    std::set<const void*> standing;
    int destroyedTwice = 0;
};

Census census;

struct Counted {
    Counted() { census.standing.insert(this); }
    Counted(const Counted&) { census.standing.insert(this); }
    Counted(Counted&&) noexcept { census.standing.insert(this); }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() {
        if (census.standing.erase(this) == 0) ++census.destroyedTwice;
    }
    int one() const { return 1; }
};

// An aggregate argument, as a call's options often are.
struct Options {
    int value = 0;
    Counted counted;
};

QCoro::Task<int> later(std::function<int()> work) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return work();
}

QCoro::Task<int> withOptions(Options options) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return options.value;
}

enum class Form {
    lambdaInTheCall,
    lambdaNamedFirst,
    taskMadeFirst,
    lambdaCapturingByReference,
    bracedOptionsInTheCall,
    optionsNamedFirst,
};

QCoro::Task<int> awaitIn(Form form) {
    const Counted kept;
    switch (form) {
        case Form::lambdaInTheCall:
            co_return co_await later([kept] { return kept.one(); });
        case Form::lambdaNamedFirst: {
            std::function<int()> work = [kept] { return kept.one(); };
            co_return co_await later(std::move(work));
        }
        case Form::taskMadeFirst: {
            QCoro::Task<int> working = later([kept] { return kept.one(); });
            co_return co_await std::move(working);
        }
        case Form::lambdaCapturingByReference:
            co_return co_await later([&kept] { return kept.one(); });
        case Form::bracedOptionsInTheCall:
            co_return co_await withOptions({1, kept});
        case Form::optionsNamedFirst: {
            Options options{1, kept};
            co_return co_await withOptions(std::move(options));
        }
    }
    co_return 0;
}

QCoro::Task<> record(Form form, int* result, bool* done) {
    *result = co_await awaitIn(form);
    *done = true;
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ <= 12
constexpr int twiceUnderThisCompiler = 1;
#else
constexpr int twiceUnderThisCompiler = 0;
#endif

}  // namespace

class TestAwaitedArguments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anAwaitedCallTakesItsArgumentsApartOnce_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("destroyedTwice");
        QTest::newRow("a lambda written in the call")
            << Form::lambdaInTheCall << twiceUnderThisCompiler;
        QTest::newRow("the lambda named first") << Form::lambdaNamedFirst << 0;
        QTest::newRow("the task made first") << Form::taskMadeFirst << 0;
        // Its closure holds nothing that has a destructor.
        QTest::newRow("a lambda capturing by reference") << Form::lambdaCapturingByReference << 0;
        QTest::newRow("braced options written in the call")
            << Form::bracedOptionsInTheCall << twiceUnderThisCompiler;
        QTest::newRow("the options named first") << Form::optionsNamedFirst << 0;
    }
    void anAwaitedCallTakesItsArgumentsApartOnce() {
        QFETCH(Form, form);
        QFETCH(int, destroyedTwice);
        census = Census{};
        int result = 0;
        bool done = false;
        QCoro::Task<> running = record(form, &result, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, TestWaits::limitMs);
        QCOMPARE(result, 1);
        QVERIFY(census.standing.empty());
        QCOMPARE(census.destroyedTwice, destroyedTwice);
    }
};

}  // namespace AwaitedArgumentsTest

QTEST_GUILESS_MAIN(AwaitedArgumentsTest::TestAwaitedArguments)
#include "tst_awaited_arguments.moc"
