#pragma once
// Libraries that only some tasks need (the record store's engine, the signature and archive
// libraries, the character converter) are loaded on first use instead of at program start, so
// that a short command such as one chart does not pay for loading them.
#include <string>

namespace tovi {

// A shared library, loaded when the object is made and kept for the life of the process.
class SharedLibrary {
  public:
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why loading or the last bind failed; empty when nothing failed.
    const std::string& problem() const { return problem_; }

    // Points `function` at the library's function `name`; false (and `function` null) when the
    // library is not loaded or has no such function.
    template <typename Function>
    bool bind(const char* name, Function*& function) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

  private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string problem_;
};

// The table of functions that bindAll(library, table) fills from the library `fileName`: loaded
// and bound on the first call, kept for the life of the process; nullptr when the library or a
// function it must have is missing (bindAll returned false).
template <typename Table, typename BindAll>
const Table* boundFunctions(const char* fileName, BindAll bindAll) {
    static SharedLibrary library(fileName);
    static Table table{};
    static const Table* const bound = bindAll(library, table) ? &table : nullptr;
    return bound;
}

}  // namespace tovi
