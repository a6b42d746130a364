#include "ui/BlurControllerPrefab.h"

#include "platform/Node.h"
#include "ui/BlurController.h"

BlurController& BlurControllerPrefab::Create(Node& parent) {
    return Node::Create("BlurController", &parent).AddComponent<BlurController>();
}
