#pragma once

#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// Which components an instance gets. Bodies and joints come with every choice.
enum class ModelParts { All, Visuals, Collision };

/// The objects of one instance by their glTF indices, which is how components' fields refer to them.
struct ModelNodes {
    std::vector<SceneObject*> Objects; ///< null for a node outside the model's scene
    ModelParts Wanted = ModelParts::All;

    SceneObject* Find(int index) const { return index >= 0 && index < std::ssize(Objects) ? Objects[index] : nullptr; }

    /// Both throw if there is none.
    SceneObject& At(int index) const {
        if (SceneObject* object = Find(index))
            return *object;
        throw Error("There is no node {}", index);
    }

    template <class T>
    T& ComponentAt(int index) const {
        if (T* component = At(index).Get<T>())
            return *component;
        throw Error("Node {} has no {}", index, TypeName(typeid(T)));
    }
};

} // namespace Drovik::Engine
