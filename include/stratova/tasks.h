/* The tasks of a controller and the errors that stop them. */
#ifndef STRATOVA_TASKS_H
#define STRATOVA_TASKS_H

#include "stratova/errors.h"

/**
 * The code of the fatal error that last stopped the controller, 0 for none. Needs an open network
 * (NetworkNotOpen) and a connected controller (ControllerOutOfBounds, ControllerNotConnected); the link's errors
 * come from the controller's replies.
 */
STRATOVA_API ErrorCode dllGetFatalError(uint32_t controller, uint32_t* code, char* errorText);

#endif
