#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// What a benchmark program does with a flag Google Benchmark does not know: pass over it, as Qt's
// own are passed over, or stop on it.
enum class UnknownBenchFlags { ignore, refuse };

// The run every benchmark program ends with: Google Benchmark reads its flags from what the
// application left of the command line, runs the benchmarks they select and shuts down. The
// answer is main's exit code.
inline int runBenchmarks(int& argc, char** argv,
                         UnknownBenchFlags unknown = UnknownBenchFlags::ignore) {
    benchmark::Initialize(&argc, argv);
    if (unknown == UnknownBenchFlags::refuse && benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The whole main of a program whose benchmarks need only an application (QCoreApplication,
// QGuiApplication, ScreenBenchEnvironment) while they run. `beforeExit` lets go of what the
// benchmarks left in the process while the application still stands.
template <class Application>
int benchMain(int& argc, char** argv, const std::function<void()>& beforeExit = {},
              UnknownBenchFlags unknown = UnknownBenchFlags::ignore) {
    Application application(argc, argv);
    const int code = runBenchmarks(argc, argv, unknown);
    if (beforeExit) beforeExit();
    return code;
}
