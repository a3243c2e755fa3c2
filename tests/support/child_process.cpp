#include "support/child_process.h"

#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>

namespace ChildProcess {

void endsWithTest(QProcess& process, int signal) {
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test, signal] {
        ::prctl(PR_SET_PDEATHSIG, signal);
        // The test may have gone between the fork and the line above: then nobody sends the
        // signal, and the child must not start at all.
        if (::getppid() != test) ::_exit(127);
    });
}

}  // namespace ChildProcess
