#include "board/BoardHooks.h"

void BoardHooks::ResetAll() {
}
