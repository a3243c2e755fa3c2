#include "platform/loader_tables.h"

// The Windows loader keeps no table of the program's own in memory after it: nothing to give.
long LoaderTables::releaseRelocationPages() {
    return 0;
}
