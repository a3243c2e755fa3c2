#pragma once

#include <functional>

#include "support/test_waits.h"

class QObject;

// Turns of the event loop without waiting for time to pass, for what a test waits on that is
// queued rather than timed: a coalesced change signal, the rebuild or restyling it asks for, a
// deferred deletion.
namespace EventLoop {

// Runs what is queued now (posted events, due timers, deferred deletions) and what that queues in
// turn, a few turns deep.
void runQueued();

// Runs what is queued, then sleeps until more comes or maxMs have passed: the step of a wait for
// a condition. A wait that spun instead would take a core from the very work it waits for (the
// double, a child program, the client's own thread), which on a machine of two cores running two
// tests is most of the machine.
void waitForMoreEvents(int maxMs = 5);

// waitForMoreEvents, then the deferred deletions, as a step of Qt's own waits does.
void waitStep(int maxMs);

// Until `condition` holds or `timeoutMs` have passed, with the events run and deferred deletions
// done in between, as Qt's wait for a condition does, but woken by each event rather than looking
// again every 10 ms. Whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = TestWaits::limitMs);

// Whether no animation below `root` runs that comes to an end: a picture taken then shows where
// a slide or an opening section ends, not a moment of it. A spinner's endless turn never ends
// and is part of the picture.
bool animationsStopped(const QObject& root);

}  // namespace EventLoop
