#pragma once
// Reads another screen's `_instance` whether it is a plain pointer or a SceneInstance, so the
// collection's panels reach the world and play screens the same way through either.

#include "platform/SceneInstance.h"

namespace SceneObjects {

template <class T>
T* Get(T* instance) {
    return instance;
}

template <class T>
T* Get(const SceneInstance<T>& instance) {
    return instance.Get();
}

}  // namespace SceneObjects
