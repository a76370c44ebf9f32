#include "platform/shared_library.h"

#include <dlfcn.h>

namespace tovi {

SharedLibrary::SharedLibrary(const char* fileName) {
    // Never unloaded: the library's functions stay valid for as long as anything may call them.
    handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        problem_ = reason ? reason : std::string("cannot load ") + fileName;
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (handle_ == nullptr) return nullptr;
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) problem_ = std::string("missing function ") + name;
    return address;
}

}  // namespace tovi
