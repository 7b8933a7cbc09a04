#pragma once

namespace Drovik::Testing::ReachedBlocks {

/// Adds the blocks that the input just run has reached to those of earlier inputs. Costs nothing unless the
/// environment's FUZZ_REACHED names a file; at exit that file then lists every instrumented block of the program, one
/// a line: its address in the program's file, in hexadecimal, then 1 if some input reached it and 0 if none did.
/// scripts/fuzz reads it to tell which handlers the run reached.
void Record();

} // namespace Drovik::Testing::ReachedBlocks
