#include "plataforma/memoria_livre.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(Q_OS_WIN)
#include <malloc.h>
#endif

namespace plataforma {

void devolverMemoriaLivre()
{
#if defined(__GLIBC__)
    // Also the free pages between blocks still in use, not only the heap's top.
    malloc_trim(0);
#elif defined(Q_OS_WIN)
    _heapmin();
#endif
}

} // namespace plataforma
