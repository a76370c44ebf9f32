#pragma once
// Libraries that only some tasks need (the record store's engine, the signature and archive
// libraries, the character converter, ICU, the transfer library) are loaded on first use instead
// of at program start, so that a short command such as one chart does not pay for loading them.
// Each loader (platform/*_library.cpp) is one call: boundFunctions, or requiredFunctions for a
// library the programs cannot run without, with the chain of binds that fills its table.
#include <cstdio>
#include <cstdlib>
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

// As boundFunctions, for a library the programs cannot run without: when it or one of its
// functions is missing, the process ends with the loader's message on stderr (exit code 127), as
// it would have when the programs were linked against it.
template <typename Table, typename BindAll>
const Table& requiredFunctions(const char* fileName, BindAll bindAll) {
    static const Table* const bound =
        boundFunctions<Table>(fileName, [&](SharedLibrary& library, Table& table) {
            if (bindAll(library, table)) return true;
            std::fprintf(stderr, "%s: %s\n", fileName, library.problem().c_str());
            return false;
        });
    if (bound == nullptr) std::exit(127);
    return *bound;
}

}  // namespace tovi

// The name to look up for a function whose name is a macro, such as ICU's, whose names carry its
// version (ucal_open stands for ucal_open_72 and so on).
#define TOVI_LIBRARY_NAME_TEXT(name) #name
#define TOVI_LIBRARY_NAME(name) TOVI_LIBRARY_NAME_TEXT(name)
