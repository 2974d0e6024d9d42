// A host linked with the library loads a second copy of it from another path (Linux only). Loaded with
// RTLD_DEEPBIND, the copy keeps data of its own and registers its types. Loaded without, it shares the host's
// copy's static data: it says so once through the runtime's log sink, registers nothing, and its load and its
// unloading leave the literal maps whole. The copy's statics are destroyed at exit (or when it is unloaded), after
// every assertion of a test has run, so each case runs in a child process that must exit 0.

#include "SchemaLibrary.h"

#include "schema/QelPLIB.h"

#include <QelBase/QelBase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#  define QEL_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define QEL_TEST_ADDRESS_SANITIZER 1
#  endif
#endif

#if defined(QEL_TEST_ADDRESS_SANITIZER)
// A copy sharing the host's data is what these tests make on purpose: AddressSanitizer reports the globals that bind
// to the host's copy as defined twice, and ends the process before anything could be checked.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "detect_odr_violation=0";
}
#endif

namespace loadtest {
namespace {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using QEL_BASE::QelEntityRuntimeType;
using QEL_BASE::QelRuntimeRegistry;

constexpr std::size_t kTypeCount = 217;

struct Case {
    const char* name;
    bool deepBind;
    int copies;             // each from a directory of its own
    bool unloadBeforeExit;  // in load order; otherwise the copies stay until the process ends
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The file of the loaded object that holds address; empty when none does.
std::string FileOf(const void* address) {
    Dl_info info;
    return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

std::string CreatorFile(const QelEntityRuntimeType* type) {
    return FileOf(reinterpret_cast<const void*>(type->GetCreator()));
}

// What the child finds wrong, a line each on standard error.
class Findings {
public:
    void Expect(bool ok, const std::string& what) {
        if (ok) return;
        std::fprintf(stderr, "second copy: %s\n", what.c_str());
        ++m_count;
    }
    int Count() const { return m_count; }
    [[noreturn]] void Exit() const { std::exit(m_count == 0 ? 0 : 1); }

private:
    int m_count = 0;
};

constexpr std::size_t kEnumerationCount = 0
#define QEL_CATALOGUE_ENUMERATION(Name, map) +1
#include "schema/SchemaCatalogue.inc"
    ;

// The host's copy's literal maps, checked once more at exit by a handler that the child installs before it loads
// any copy, so that it runs after the copies' statics are destroyed and before the host's copy's.
const LiteralMap* g_hostMaps[kEnumerationCount] = {};

void ExpectHostMapsWhole(Findings& f, const std::string& when) {
    for (std::size_t i = 0; i < Enumerations().size(); ++i) {
        const Enumeration& e = Enumerations()[i];
        f.Expect(g_hostMaps[i] && *g_hostMaps[i] == Expected(e), "the host's " + e.map + " is not whole " + when);
    }
    plib::SI_PREFIX prefix;
    try {
        prefix.SetQelEnumeration("KILO");
        f.Expect(prefix.GetQelEnumeration() == 5, "the host's SI_PREFIX gives KILO the number " +
                                                      std::to_string(prefix.GetQelEnumeration()) + " " + when);
    } catch (const std::exception& error) {
        f.Expect(false, std::string("the host's SI_PREFIX rejects KILO ") + when + ": " + error.what());
    }
}

void CheckHostMapsAtExit() {
    Findings f;
    ExpectHostMapsWhole(f, "at exit");
    if (f.Count() != 0) std::_Exit(1);
    std::fputs("second copy: the literal maps are whole at exit\n", stderr);  // the line the parent looks for
}

// An SI_UNIT made through the registry, whose creator is in creatorFile, takes and keeps its prefix by literal.
void ExpectUnitThroughRegistry(Findings& f, const std::string& creatorFile, const std::string& when) {
    try {
        const QelEntityRuntimeType* type =
            QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType("SI_UNIT", kSchema);
        f.Expect(type && CreatorFile(type) == creatorFile,
                 "SI_UNIT is not registered from " + creatorFile + " " + when +
                     (type ? " but from " + CreatorFile(type) : std::string(", not at all")));
        if (!type) return;
        QEL_BASE::QelObjectAdmin admin;
        QEL_BASE::QelAttribute* prefix = admin.CreateEntity("SI_UNIT", kSchema, 1)->GetMember("prefix");
        prefix->SetQelEnumeration("KILO");
        bool rejected = false;
        try {
            prefix->SetQelEnumeration("kilo");
        } catch (const std::invalid_argument&) {
            rejected = true;
        }
        f.Expect(rejected && prefix->ToString() == ".KILO.",
                 "an SI_UNIT's prefix holds " + prefix->ToString() + " after KILO and kilo " + when);
    } catch (const std::exception& error) {
        f.Expect(false, std::string("an SI_UNIT through the registry failed ") + when + ": " + error.what());
    }
}

// Runs a case from start to exit, in the child.
[[noreturn]] void LoadCopiesAndExit(const Case& c, const std::vector<std::string>& files) {
    Findings f;
    DynamicLibrary host = DynamicLibrary::IfLoaded(kLibrary);
    f.Expect(host.IsLoaded(), "the host's copy of " + kLibrary + " is not loaded");
    for (std::size_t i = 0; i < Enumerations().size(); ++i) g_hostMaps[i] = MapOf(host, Enumerations()[i]);
    const std::string hostFile = FileOf(g_hostMaps[0]);
    void* const hostFactory = KeepFactory(host);
    f.Expect(std::atexit(CheckHostMapsAtExit) == 0, "the exit handler is not installed");

    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    const std::vector<QelEntityRuntimeType*> before = registry->GetEntityRuntimeTypes();
    std::vector<DynamicLibrary> copies;
    for (const std::string& file : files) {
        std::vector<std::pair<QEL_BASE::QelLogLevel, std::string>> messages;
        QEL_BASE::QelLogSink previous = QEL_BASE::SetLogSink(
            [&messages](QEL_BASE::QelEntity*, const std::string& message, QEL_BASE::QelLogLevel level) {
                messages.emplace_back(level, message);
            });
        copies.push_back(c.deepBind ? DynamicLibrary::Load(file, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND)
                                    : DynamicLibrary::Load(file));
        QEL_BASE::SetLogSink(std::move(previous));
        if (!copies.back().IsLoaded()) {
            f.Expect(false, file + ": " + DynamicLibrary::Error());
            f.Exit();
        }
        const DynamicLibrary& copy = copies.back();
        const std::string loading = "after loading " + file;

        if (c.deepBind) {
            f.Expect(messages.empty(), "a copy with data of its own logged: " +
                                           (messages.empty() ? std::string() : messages.front().second));
            for (std::size_t i = 0; i < Enumerations().size(); ++i) {
                const Enumeration& e = Enumerations()[i];
                const LiteralMap* map = MapOf(copy, e);
                f.Expect(map && map != g_hostMaps[i] && *map == Expected(e),
                         "the copy's " + e.map + " is not a whole map of its own");
            }
            void* const factory = KeepFactory(copy);
            f.Expect(factory && factory != hostFactory, "the copy has no factory of its own");
            // One runtime serves both copies (the loader finds libQelBase.so.1 loaded already), so the copy's
            // registration replaces the host's copy's records, as a reload does.
            const std::vector<QelEntityRuntimeType*>& types = registry->GetEntityRuntimeTypes();
            f.Expect(types.size() == kTypeCount, std::to_string(types.size()) + " types registered " + loading);
            for (std::size_t k = 0; k < types.size(); ++k)
                f.Expect(CreatorFile(types[k]) == file, types[k]->GetEntityName() + " is not registered from " + file);
            ExpectUnitThroughRegistry(f, file, loading);
        } else {
            const bool warned = messages.size() == 1 && messages[0].first == QEL_BASE::QelLogWarning;
            const std::string text = messages.empty() ? std::string() : messages[0].second;
            f.Expect(warned, std::to_string(messages.size()) + " messages logged " + loading + ", not one warning");
            for (const std::string& part : {file, hostFile, std::string("RTLD_DEEPBIND")})
                f.Expect(text.find(part) != std::string::npos, "the warning does not name " + part + ": " + text);
            f.Expect(registry->GetEntityRuntimeTypes() == before, "a copy sharing the data changed the registry");
            ExpectUnitThroughRegistry(f, hostFile, loading);
        }
        ExpectHostMapsWhole(f, loading);
    }

    if (c.unloadBeforeExit) {
        for (DynamicLibrary& copy : copies) f.Expect(copy.Unload(), "unloading: " + DynamicLibrary::Error());
        ExpectHostMapsWhole(f, "after the unloading");
        if (!c.deepBind) {
            f.Expect(registry->GetEntityRuntimeTypes() == before, "unloading a copy changed the registry");
            ExpectUnitThroughRegistry(f, hostFile, "after the unloading");
        }
    }
    // Leaves this frame as it is: the copies still loaded stay until the process ends.
    f.Exit();
}

// Copies of the built library in a fresh temporary directory, each as libQelPLIB.so.1 in a directory of its own.
class SecondCopy : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelplib-copy-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data())) << pattern;
        m_directory = pattern;
        for (int n = 1; n <= GetParam().copies; ++n) {
            const std::filesystem::path directory = m_directory / std::to_string(n);
            std::filesystem::create_directory(directory);
            m_files.push_back((directory / "libQelPLIB.so.1").string());
            std::filesystem::copy_file(kLibrary, m_files.back());
        }
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_directory.empty()) std::filesystem::remove_all(m_directory, ignored);
    }

    std::filesystem::path m_directory;
    std::vector<std::string> m_files;
};

TEST_P(SecondCopy, LoadsAndTheProcessEndsCleanly) {
#if defined(QEL_TEST_ADDRESS_SANITIZER)
    if (GetParam().deepBind)
        GTEST_SKIP() << "the sanitizer runtime refuses RTLD_DEEPBIND: its dlopen ends the process";
#endif
    EXPECT_EXIT(LoadCopiesAndExit(GetParam(), m_files), ::testing::ExitedWithCode(0),
                "the literal maps are whole at exit");
}

const Case kCases[] = {
    {"DeepBindKeptToExit", true, 1, false},
    {"DeepBindUnloadedBeforeExit", true, 1, true},
    {"SharingKeptToExit", false, 1, false},
    {"SharingUnloadedBeforeExit", false, 1, true},
    // Unloaded out of the order of loading: each copy puts back a map that another one made, and every map is
    // still destroyed once.
    {"TwoSharingUnloadedInLoadOrder", false, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, SecondCopy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace loadtest
