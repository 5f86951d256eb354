// A test gateway that registers one command in each of the two ways Scilab 6.1 offers: through
// the stack API (addCStackFunction) and through the scilab_* API (addCFunction). Each command
// returns its own number, so a test can tell them apart and see that Unregister.so removes both.
#include <cwchar>

#include "api_scilab.h"
#include "c_gateway_prototype.h"  // must come before addfunction.h
extern "C" {
#include "addfunction.h"  // has no extern "C" of its own
}

namespace {

int stack_command(char* /*name*/, void* pvApiCtx) {
    const int position = nbInputArgument(pvApiCtx) + 1;
    createScalarDouble(pvApiCtx, position, 1.0);
    AssignOutputVariable(pvApiCtx, 1) = position;
    ReturnArguments(pvApiCtx);
    return 0;
}

int c_command(scilabEnv env, int /*nin*/, scilabVar* /*in*/, int /*nopt*/, scilabOpt /*opt*/,
              int /*nout*/, scilabVar* out) {
    out[0] = scilab_createDouble(env, 2.0);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZrlProbe(wchar_t* name) {
    if (std::wcscmp(name, L"zrl_probe_stack") == 0) {
        addCStackFunction(L"zrl_probe_stack", stack_command, L"ZrlProbe");
    } else if (std::wcscmp(name, L"zrl_probe_c") == 0) {
        addCFunction(L"zrl_probe_c", c_command, L"ZrlProbe");
    }
    return 1;
}
