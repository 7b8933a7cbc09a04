#include "tests/fuzz/FuzzedGame.h"

/// An input is a message from the page. PageMessages.txt holds a sample of each to start from, one a line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Drovik::Testing::FuzzedGame::Run([&](auto& game) { game.Post(std::string(data, data + size)); });
}
