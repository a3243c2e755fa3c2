#pragma once

// Qt Test's try macros (QTRY_VERIFY, QTRY_COMPARE and their forms) look at their condition once per
// step of 50 ms and sleep in between: every wait for a reply of the double, a queued rebuild or a
// child program's line costs at least a step, though what it waits for came within a millisecond.
// Over a suite that is minutes of cores doing nothing. Here the same macros sleep until the next
// event instead and look again after each one. What a step of theirs counts against the time-out
// is what it took, at most one step, as Qt counts it: a loop whose events take long still waits at
// least as long as Qt's own, so a slow machine fails no wait that passed before. The failure's
// message is Qt's own.
//
// The forms without a time-out wait TestWaits::limitMs instead of Qt's five seconds, and a try
// that ran out fails at once instead of trying for twice as long again to say whether more time
// would have done: with a limit of a minute, that is no more a question worth three minutes.
//
// Included by the tests' <QtTest> and <QTest> (support/qt_test_waits), after Qt's.

#include <QtTest/qtestcase.h>
#include <QtGlobal>

#include "support/test_waits.h"

namespace TryStep {

// Runs what is queued, sleeps until more comes or `stepMs` pass (at most `leftUs`), runs the
// deferred deletions as Qt's wait does; returns what the step counts, in microseconds (at least
// one, so a stream of events still uses the time up).
qint64 wait(int stepMs, qint64 leftUs);

}  // namespace TryStep

#undef QTRY_LOOP_IMPL
// NB: not do {...} while (0) wrapped, as qt_test_i is read after it (Qt's own form); not every
// use reads it.
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                  \
    if (!(expr)) {                                                                                \
        QTest::qWait(0);                                                                          \
    }                                                                                             \
    int qt_test_i = 0;                                                                            \
    for (qint64 qt_test_us = 0; qt_test_us < qint64(timeoutValue) * 1000 &&                       \
                                !(QTest::runningTest() && QTest::currentTestFailed()) && !(expr); \
         qt_test_i = int(qt_test_us / 1000)) {                                                    \
        qt_test_us += TryStep::wait(step, qint64(timeoutValue) * 1000 - qt_test_us);              \
    }                                                                                             \
    static_cast<void>(qt_test_i);

#undef QTRY_TIMEOUT_DEBUG_IMPL
#define QTRY_TIMEOUT_DEBUG_IMPL(expr, timeoutValue, step)

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestWaits::limitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TestWaits::limitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestWaits::limitMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, TestWaits::limitMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, TestWaits::limitMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, TestWaits::limitMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, TestWaits::limitMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, TestWaits::limitMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, TestWaits::limitMs)
