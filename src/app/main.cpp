#include "app/app.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures pass through large buffers on their way to textures. glibc would
  // otherwise raise its mmap threshold after the first one is freed and keep
  // every later one in the heap of whichever thread made it, for good; mapped
  // buffers go back to the system the moment they are freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The picture workers' small allocations share two heaps rather than each
  // growing one of its own.
  mallopt(M_ARENA_MAX, 2);
#endif
  return vk::app::runApp(argc, argv);
}
