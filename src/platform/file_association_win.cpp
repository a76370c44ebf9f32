#include <windows.h>
// windows.h first: the shell's declarations need its types.
#include <shlwapi.h>

#include "platform/file_association.h"
#include "platform/wide_win.h"

namespace tovi {

bool hasAssociatedProgram(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) {
        return false;
    }
    const std::wstring extension = wideFromUtf8(path.substr(dot));
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    return ::AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE, extension.c_str(),
                               L"open", program, &size) == S_OK &&
           program[0] != L'\0';
}

}  // namespace tovi
