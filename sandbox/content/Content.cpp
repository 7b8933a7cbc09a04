#include "sandbox/content/Content.h"

#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {

// Each has a source file of its name.
void AddTown(ResourceTree& tree);
void AddFootsteps(ResourceTree& tree);

void GenerateContent(const Path& resourcesFolder) {
    ResourceTree tree;
    AddTown(tree);
    AddFootsteps(tree);
    tree.Write(resourcesFolder);
}

} // namespace Drovik::Sandbox
