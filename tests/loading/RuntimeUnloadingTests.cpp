// Loading the schema library into a program that does not link the runtime: the runtime comes and goes with
// the library, and at each unloading frees its registry with the 217 types in it (LeakSanitizer reports them
// otherwise).

#include "SchemaLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace loadtest {
namespace {

const std::string kRuntime = QELBASE_FILE;

TEST(RuntimeUnloading, TheRuntimeGoesWithTheLibraryAndFreesItsRegistry) {
    ASSERT_FALSE(DynamicLibrary::IfLoaded(kRuntime).IsLoaded()) << "this program must not link the runtime";
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        DynamicLibrary library = DynamicLibrary::Load(kLibrary);
        ASSERT_TRUE(library.IsLoaded()) << kLibrary << ": " << DynamicLibrary::Error();
        EXPECT_TRUE(DynamicLibrary::IfLoaded(kRuntime).IsLoaded());
        EXPECT_NE(nullptr, KeepFactory(library));
        ASSERT_TRUE(library.Unload()) << DynamicLibrary::Error();
        EXPECT_FALSE(DynamicLibrary::IfLoaded(kRuntime).IsLoaded()) << "the runtime stayed loaded";
    }
}

}  // namespace
}  // namespace loadtest
