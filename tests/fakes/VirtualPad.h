#pragma once
// SDL's virtual game controller with every button and axis, as the pad test
// and the figures' pad (bench/virtual_pad.cpp) plug it in.
#include <SDL.h>

inline SDL_VirtualJoystickDesc VirtualGameController(const char* name) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = name;
    return d;
}
