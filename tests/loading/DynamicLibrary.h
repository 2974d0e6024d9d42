// Loading a shared library at run time: dlopen on Linux, LoadLibrary on Windows.
#ifndef QELPLIB_TESTS_LOADING_DYNAMIC_LIBRARY_H
#define QELPLIB_TESTS_LOADING_DYNAMIC_LIBRARY_H

#include <string>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace loadtest {

class DynamicLibrary {
public:
    // Null handle when the library could not be loaded; Error() says why.
    static DynamicLibrary Load(const std::string& file) {
#if defined(_WIN32)
        return DynamicLibrary(LoadLibraryA(file.c_str()), false);
#else
        return DynamicLibrary(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL), false);
#endif
    }

#if !defined(_WIN32)
    // dlopen with the flags given.
    static DynamicLibrary Load(const std::string& file, int flags) {
        return DynamicLibrary(dlopen(file.c_str(), flags), false);
    }
#endif

    // The library if it is in the process already (also while its static initialisation runs), without loading
    // it; null otherwise.
    static DynamicLibrary IfLoaded(const std::string& file) {
#if defined(_WIN32)
        return DynamicLibrary(GetModuleHandleA(file.c_str()), true);
#else
        return DynamicLibrary(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD), false);
#endif
    }

    DynamicLibrary(DynamicLibrary&& other) noexcept : m_handle(other.m_handle), m_borrowed(other.m_borrowed) {
        other.m_handle = nullptr;
    }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(DynamicLibrary&&) = delete;
    ~DynamicLibrary() { Unload(); }

    bool IsLoaded() const { return m_handle != nullptr; }

    // The address of an exported symbol (a mangled name for C++), null when there is none.
    void* Symbol(const std::string& name) const {
        if (!m_handle) return nullptr;
#if defined(_WIN32)
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name.c_str()));
#else
        return dlsym(m_handle, name.c_str());
#endif
    }

    // Drops this handle's reference; true when the platform reported success.
    bool Unload() {
        if (!m_handle) return false;
        void* handle = m_handle;
        m_handle = nullptr;
        if (m_borrowed) return true;
#if defined(_WIN32)
        return FreeLibrary(static_cast<HMODULE>(handle)) != 0;
#else
        return dlclose(handle) == 0;
#endif
    }

    static std::string Error() {
#if defined(_WIN32)
        return "Windows error " + std::to_string(GetLastError());
#else
        const char* message = dlerror();
        return message ? message : "no error reported";
#endif
    }

private:
    // A borrowed handle (GetModuleHandle) holds no reference of its own and is not freed.
    DynamicLibrary(void* handle, bool borrowed) : m_handle(handle), m_borrowed(borrowed) {}

    void* m_handle;
    bool m_borrowed;
};

}  // namespace loadtest

#endif
