// The removal half of a gateway's life. Scilab 6.1 keeps the commands that a gateway registered
// (through addCStackFunction or addCFunction alike) at the gateway level of its context, where
// `clear` never reaches, and `ulink` leaves them there pointing into unloaded code: calling one
// then crashes the host. This entry takes such a command out again, so that its name gives
// "Undefined variable" like any other unknown name.
//
// It has the shape of a gateway entry, so that `addinter` calls it once per name it is given:
//   addinter(<root>/lib/Unregister.so, "zrl_unregister", ["zrl_c_zyz2tr"; "vandra"]);
// Only a compiled command at the gateway level is removed; a variable or function of the same
// name that a script or the console defined above it stays as it is.
#include <vector>

#include "context.hxx"
#include "function.hxx"

namespace {

bool holds_gateway_command(const symbol::Variable& variable) {
    return !variable.empty() && variable.top()->m_iLevel == SCOPE_GATEWAY &&
           variable.top()->m_pIT != nullptr && variable.top()->m_pIT->isFunction();
}

// Drops the gateway-level entry of `variable` if it is a compiled command. Entries of scripts
// and the console above it are set aside and put back unchanged.
void remove_gateway_command(symbol::Variable& variable) {
    std::vector<symbol::ScopedVariable*> above;
    while (!variable.empty() && variable.top()->m_iLevel > SCOPE_GATEWAY) {
        above.push_back(variable.top());
        variable.pop();
    }
    if (holds_gateway_command(variable)) {
        symbol::ScopedVariable* entry = variable.top();
        types::InternalType* command = entry->m_pIT;
        variable.pop();
        delete entry;
        command->DecreaseRef();
        command->killMe();
    }
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        variable.put(*it);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zrl_unregister(wchar_t* name) {
    symbol::Context* context = symbol::Context::getInstance();
    if (context->getAtLevel(symbol::Symbol(name), SCOPE_GATEWAY) != nullptr) {
        remove_gateway_command(*context->getOrCreate(symbol::Symbol(name)));
    }
    return 1;
}
