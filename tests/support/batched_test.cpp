#include "support/batched_test.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace BatchedTest {
namespace {

// Filled by the entries' static initialisers, before main.
std::map<std::string, Run>& entries() {
    static std::map<std::string, Run> all;
    return all;
}

std::string testPath(std::string file, const std::string& sourceDir) {
    const std::string prefix = sourceDir + '/';
    if (file.compare(0, prefix.size(), prefix) == 0) file.erase(0, prefix.size());
    const std::string extension = ".cpp";
    if (file.size() > extension.size() &&
        file.compare(file.size() - extension.size(), extension.size(), extension) == 0)
        file.erase(file.size() - extension.size());
    return file;
}

// The toolkit's thread pool starts workers for large image conversions (the drop shadows of the
// dropdown list and of the dialogs draw through them). They outlive the test's application for a
// moment: the application's end tells them to finish, but the system may still be tearing one
// down when the process ends, and the leak check that runs at exit cannot stop a thread that is
// half gone and fails the program. So the process waits until the system has them gone.
void waitForWorkerThreads() {
    // The application's end has usually taken the pool away already, once its workers were done.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
    QDeadlineTimer deadline(1000);
    while (QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size() > 1 &&
           !deadline.hasExpired())
        QThread::msleep(5);
}

}  // namespace

Entry::Entry(const char* file, const char* sourceDir, Run run) {
    entries()[testPath(file, sourceDir)] = run;
}

int main(int argc, char* argv[]) {
    const auto found = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (found == entries().end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]\nTEST is one of:\n",
                     argc > 0 ? argv[0] : "tests");
        for (const auto& [name, run] : entries()) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // Its own program's name: the settings, logs and test folders Qt names after the application
    // stay apart from those of the batch's other tests running beside it.
    std::string program = argv[0];
    const std::size_t slash = program.rfind('/');
    program.erase(slash == std::string::npos ? 0 : slash + 1);
    for (char c : found->first) program += c == '/' ? '_' : c;
    std::vector<char*> args{program.data()};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    const int result = found->second(argc - 1, args.data());
    waitForWorkerThreads();
    return result;
}

}  // namespace BatchedTest
