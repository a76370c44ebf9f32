#include <windows.h>

#include "platform/debugger.h"

namespace tovi {

bool debuggerAttached() {
    BOOL remote = FALSE;
    ::CheckRemoteDebuggerPresent(::GetCurrentProcess(), &remote);
    return ::IsDebuggerPresent() || remote;
}

}  // namespace tovi
