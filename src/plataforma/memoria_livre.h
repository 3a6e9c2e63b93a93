#pragma once

namespace plataforma {

// Hands the memory the program has freed back to the system. The C library
// keeps freed memory for its own later use, and most of what a closed screen
// or the start-up used would otherwise stay counted against the workstation
// while the menu rests. Costs one walk over the heap: call it at a pause (the
// window back at the menu), never per chunk.
void devolverMemoriaLivre();

} // namespace plataforma
