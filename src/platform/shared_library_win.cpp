#include <windows.h>

#include "platform/shared_library.h"
#include "platform/wide_win.h"

namespace tovi {

SharedLibrary::SharedLibrary(const char* fileName) {
    // Looked up beside the program first (the installation's own copies), then as Windows does.
    // Never freed: the library's functions stay valid for as long as anything may call them.
    handle_ = reinterpret_cast<void*>(::LoadLibraryW(wideFromUtf8(fileName).c_str()));
    if (handle_ == nullptr) {
        problem_ = std::string("cannot load ") + fileName + " (error " +
                   std::to_string(::GetLastError()) + ")";
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (handle_ == nullptr) return nullptr;
    void* address = reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
    if (address == nullptr) problem_ = std::string("missing function ") + name;
    return address;
}

}  // namespace tovi
