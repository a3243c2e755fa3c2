#pragma once

// Test programs built in batches: several test files compiled as one source into one program, so
// the headers they share are compiled once for all of them. Included before each file of a batch,
// it turns each file's QTEST_MAIN (and its guiless and appless forms) into an entry of the
// program's list instead of a main(); the program runs the one entry its first argument names
// (the file's path below tests/ without ".cpp", as CTest names the test) with the rest of the
// arguments, as that file's own program would have.

#include <QtTest>

// First in every batch: a value type's id is fixed where it is first used, and an earlier file
// of the batch may use one of these before the file that includes the declarations.
#include "support/test_metatypes.h"

namespace BatchedTest {

using Run = int (*)(int argc, char* argv[]);

struct Entry {
    // file is the test's source path and sourceDir the folder its path is taken from.
    Entry(const char* file, const char* sourceDir, Run run);
};

// The whole program: argv[1] names the entry; it runs with argv[0] changed to the name the file's
// own program had (its path with '_' for '/'), which Qt takes for the application's name.
int main(int argc, char* argv[]);

}  // namespace BatchedTest

#undef QTEST_MAIN_WRAPPER
// The entry's names are numbered, not made from the class's, so that a class inside its file's
// namespace (every test file keeps its own) can be named with its namespace.
#define QUELLIX_BATCH_CONCAT2(a, b) a##b
#define QUELLIX_BATCH_CONCAT(a, b) QUELLIX_BATCH_CONCAT2(a, b)
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    QUELLIX_BATCHED_ENTRY(TestObject, __COUNTER__, __VA_ARGS__)
#define QUELLIX_BATCHED_ENTRY(TestObject, number, ...)                                \
    namespace {                                                                       \
    int QUELLIX_BATCH_CONCAT(batchedRun_, number)(int argc, char* argv[]) {           \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                       \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();            \
        __VA_ARGS__                                                                   \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }                                                                                 \
    const BatchedTest::Entry QUELLIX_BATCH_CONCAT(batchedEntry_, number)(             \
        __FILE__, QT_TESTCASE_SOURCEDIR, &QUELLIX_BATCH_CONCAT(batchedRun_, number)); \
    }
