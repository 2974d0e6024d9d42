// A host linked with neither QelPLIB nor QelBase that loads a library by its path, as a plugin host does, and
// checks that the runtime the library needs came along from the library's own directory. CI builds it outside
// the project and runs it on the installed libQelPLIB.so.1 without LD_LIBRARY_PATH (Linux only):
//   load_by_path <prefix>/lib/libQelPLIB.so.1
// Exit status 0 when both hold, 1 when not, 2 on a usage error.
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The directory of path's target, symbolic links resolved; empty when the path does not resolve.
std::string RealDirectory(const char* path) {
    char resolved[PATH_MAX];
    if (!realpath(path, resolved)) return "";
    const std::string full = resolved;
    return full.substr(0, full.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_by_path LIBRARY\n");
        return 2;
    }
    const char* path = argv[1];
    if (!dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        std::fprintf(stderr, "load_by_path: %s\n", dlerror());
        return 1;
    }
    // Only looks: RTLD_NOLOAD finds the runtime if loading the library brought it in, and loads nothing.
    void* runtime = dlopen("libQelBase.so.1", RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    if (!runtime || dlinfo(runtime, RTLD_DI_LINKMAP, &map) != 0) {
        std::fprintf(stderr, "load_by_path: %s loaded, but libQelBase.so.1 did not come with it\n", path);
        return 1;
    }
    if (RealDirectory(map->l_name) != RealDirectory(path)) {
        std::fprintf(stderr, "load_by_path: libQelBase.so.1 came from %s, not from beside %s\n", map->l_name, path);
        return 1;
    }
    std::printf("load_by_path: loaded %s with %s beside it\n", path, map->l_name);
    return 0;
}
