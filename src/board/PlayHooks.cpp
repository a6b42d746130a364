/*
 * ResetAll has an empty body, so calling it changes nothing.
 */
#include "board/PlayHooks.h"

void PlayHooks::ResetAll() {}
