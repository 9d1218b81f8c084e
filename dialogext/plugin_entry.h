// The plug-in's only exported symbols: the host loads the shared library,
// creates the principal object for its bundle, asks it for panels and
// destroys it at the end. No exception leaves these functions.
#pragma once

#include "dialogext/settings_panel.h"

#define TROVIX_PDE_EXPORT __attribute__((visibility("default")))

extern "C" {

// The principal object, already given the bundle; null when it cannot be
// made. `services` null: the platform's own services. The bundle and the
// services are the host's and must outlive the object and its panels.
TROVIX_PDE_EXPORT trovix::com_tarvo_zelq_rax4410_666_pde* tarvo_pde_principal_create(
    trovix::platform::Bundle* bundle, const trovix::platform::Services* services) noexcept;

// Destroys an object of tarvo_pde_principal_create; null is ignored.
TROVIX_PDE_EXPORT void tarvo_pde_principal_destroy(
    trovix::com_tarvo_zelq_rax4410_666_pde* principal) noexcept;

using tarvo_pde_principal_create_fn = decltype(&tarvo_pde_principal_create);
using tarvo_pde_principal_destroy_fn = decltype(&tarvo_pde_principal_destroy);
}
