#pragma once

// How long a test waits for what must come: an answer of the double, a queued rebuild, a child
// program's line. The tests run sanitized, on machines where two cores may be shared with other
// builds, and there the double's first catalogue or a child program's start takes seconds. A wait
// ends as soon as what it waits for comes, so a long limit costs a passing case nothing; a short
// one fails a sound case on a busy machine.
namespace TestWaits {

inline constexpr int limitMs = 60'000;

}  // namespace TestWaits
