#include "platform/loader_tables.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct RelocationTable {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool readOnly = false;
};

// The address of a dynamic entry: the loader may have moved it to where the program lies, or left
// it relative to the program's base.
std::uintptr_t placed(std::uintptr_t value, std::uintptr_t base) {
    return value >= base ? value : value + base;
}

// The first object the loader lists is the program itself.
int findProgramTable(dl_phdr_info* info, size_t, void* data) {
    auto* table = static_cast<RelocationTable*>(data);
    const std::uintptr_t base = info->dlpi_addr;
    std::uintptr_t rela = 0;
    std::uintptr_t size = 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) continue;
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(base + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_RELA) rela = placed(entry->d_un.d_ptr, base);
            if (entry->d_tag == DT_RELASZ) size = entry->d_un.d_val;
        }
    }
    if (rela && size) {
        table->start = rela;
        table->end = rela + size;
        // Inside a loaded part that is neither writable nor made read-only after relocation.
        bool inReadOnlyLoad = false;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            const std::uintptr_t from = base + header.p_vaddr;
            const std::uintptr_t to = from + header.p_memsz;
            const bool covers = table->start >= from && table->end <= to;
            if (header.p_type == PT_LOAD && covers && !(header.p_flags & PF_W))
                inReadOnlyLoad = true;
            if (header.p_type == PT_GNU_RELRO && table->start < to && table->end > from)
                inReadOnlyLoad = false;
        }
        table->readOnly = inReadOnlyLoad;
    }
    return 1;
}

}  // namespace

long LoaderTables::releaseRelocationPages() {
    RelocationTable table;
    dl_iterate_phdr(findProgramTable, &table);
    if (!table.readOnly) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return 0;
    const auto pageSize = static_cast<std::uintptr_t>(page);
    const std::uintptr_t from = (table.start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t to = table.end / pageSize * pageSize;
    if (to <= from) return 0;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) return 0;
    return static_cast<long>(to - from);
}
