#include "engine/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace quorvel::test {
namespace {
int keep(dl_phdr_info* library, size_t, void*) {
    // The program itself has no name here; every library it loaded has its path.
    if (library->dlpi_name && *library->dlpi_name)
        (void)::dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
}  // namespace

void keepLoadedLibraries() { ::dl_iterate_phdr(keep, nullptr); }

}  // namespace quorvel::test
