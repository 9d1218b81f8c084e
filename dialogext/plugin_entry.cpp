/*
 * These are the C entry points the host resolves. Create builds the principal with the given
 * services, or the platform's own, hands it the bundle and returns null on any exception. Destroy
 * deletes the principal.
 */
#include "dialogext/plugin_entry.h"

extern "C" {

trovix::com_tarvo_zelq_rax4410_666_pde* tarvo_pde_principal_create(
    trovix::platform::Bundle* bundle, const trovix::platform::Services* services) noexcept {
  try {
    auto* principal = new trovix::com_tarvo_zelq_rax4410_666_pde(
        services != nullptr ? *services : trovix::platform::linuxServices());
    principal->initWithBundle(bundle);
    return principal;
  } catch (...) {
    return nullptr;
  }
}

void tarvo_pde_principal_destroy(trovix::com_tarvo_zelq_rax4410_666_pde* principal) noexcept {
  delete principal;
}
}
