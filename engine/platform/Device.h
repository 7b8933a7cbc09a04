#pragma once

#include "engine/base/Files.h"

#include <string>

/// What the game asks of the computer it runs on. Main thread only.
namespace Drovik::Engine::Device {

/// Where an application of that name keeps its data by default: under the XDG data folder.
Path DefaultDataFolder(std::string_view application);

/// A random identifier, made on first use and kept in `dataFolder`.
std::string UniqueIdentifier(const Path& dataFolder);
std::string Model();

/// In bytes: what this process holds, and what the computer has.
uint64_t UsedMemory();
uint64_t MemorySize();

/// 32 hexadecimal digits that can't be guessed.
std::string RandomToken();

/// Opens the address in the system's browser. Throws unless it is an http or https address.
void OpenLink(const std::string& address);

} // namespace Drovik::Engine::Device
