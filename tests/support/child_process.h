#pragma once

#include <csignal>

class QProcess;

// A program a test starts ends with the test, however the test ends: passed, failed, stopped by
// a fatal message, killed by the test runner's time limit. The system sends the child `signal`
// the moment the test's process is gone, so neither a destructor nor an abort handler has to run
// for it; a child that outlived its test would go on serving on its port, holding its display or
// spooling, an hour later.
namespace ChildProcess {

// Before process.start(). SIGTERM for a program that must put its own children and files away
// as it ends (a spooler's jobs, a display's lock file); SIGKILL for the others.
void endsWithTest(QProcess& process, int signal = SIGKILL);

}  // namespace ChildProcess
