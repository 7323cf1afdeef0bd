// Plugs SDL's virtual game controller into the game as it starts its pads,
// for the figures taken with a pad attached (bench/figures.sh with
// OXT_FIGURES_PAD=1 preloads it). It reaches SDL through the game's own copy.
#include "VirtualPad.h"

#include <SDL.h>
#include <dlfcn.h>

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    using Init = int (*)(Uint32);
    static const Init real = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    const int result = real(flags);
    if (result != 0 || !(flags & SDL_INIT_GAMECONTROLLER)) return result;
    using Attach = int (*)(const SDL_VirtualJoystickDesc*);
    const auto attach = reinterpret_cast<Attach>(dlsym(RTLD_NEXT, "SDL_JoystickAttachVirtualEx"));
    const SDL_VirtualJoystickDesc pad = VirtualGameController("figures pad");
    if (attach) attach(&pad);
    return result;
}
