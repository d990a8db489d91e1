/* Usage: load_footprint LIBRARY. Fails when loading it, with all that it needs, costs 8 MiB of resident memory. */
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

static long ResidentKibibytes(void) {
    long pages = 0;
    FILE* memory = fopen("/proc/self/statm", "r");
    if (memory != NULL) {
        pages = fscanf(memory, "%*d %ld", &pages) == 1 ? pages : 0;
        fclose(memory);
    }
    return pages * sysconf(_SC_PAGESIZE) / 1024;
}

int main(int argc, char** argv) {
    const long before = ResidentKibibytes();
    if (argc != 2 || dlopen(argv[1], RTLD_NOW) == NULL) {
        puts("the library does not load");
        return 1;
    }
    const long cost = ResidentKibibytes() - before;
    printf("loading costs %ld KiB\n", cost);
    return cost <= 0 || cost >= 8 * 1024;
}
