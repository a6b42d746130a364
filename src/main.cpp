#include "platform/Debug.h"

int main() {
    Debug::Log("rovaro");
    return 0;
}
