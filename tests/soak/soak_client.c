/* One process of the soak: it opens the network and keeps its threads reading controller memory until its input
 * ends, then leaves in order.
 *
 *     soak_client FIRST THREADS TIMEOUT
 *
 * Thread t reads the words at FIRST + t * 2^18, FIRST + t * 2^18 + 1 and so on, from controllers 0 and 1 in turn, so
 * that no two reads of any process ask the same; the soak gives every process a FIRST of its own. Each read that has
 * ended is one line on standard output, written at once in one piece: "controller address code value". A failed
 * open is the line "open code text", after which the process ends with status 1. TIMEOUT is the Ethernet time-out in
 * milliseconds, which every process sets alike. */
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "stratova/stratova.h"

enum { kMaxThreads = 4, kAddressesPerThread = 1 << 18 };

static atomic_int stopping;

struct Reader {
    pthread_t thread;
    uint32_t first;
};

/* One line with one write, which a pipe keeps whole among the lines of the other threads. */
static void Report(const char* line) {
    const size_t length = strlen(line);
    if (write(STDOUT_FILENO, line, length) != (ssize_t)length) {
        _exit(3);
    }
}

static void* Read(void* argument) {
    const struct Reader* reader = argument;
    for (uint32_t n = 0; n < kAddressesPerThread && !atomic_load(&stopping); ++n) {
        const uint32_t controller = n % 2;
        const uint32_t address = reader->first + n;
        DspMemoryValue value = {0};
        char error[STRATOVA_ERROR_TEXT_SIZE];
        const ErrorCode code = dllReadDSPMemInt(controller, address, &value, error);
        char line[64];
        snprintf(line, sizeof line, "%u %u %u %d\n", controller, address, code, value.integerValue);
        Report(line);
    }
    return NULL;
}

int main(int argc, char** argv) {
    if (argc != 4 || atoi(argv[2]) < 1 || atoi(argv[2]) > kMaxThreads) {
        fprintf(stderr, "usage: %s FIRST THREADS(1-%d) TIMEOUT\n", argv[0], kMaxThreads);
        return 2;
    }
    const uint32_t first = (uint32_t)strtoul(argv[1], NULL, 10);
    const int threads = atoi(argv[2]);
    char error[STRATOVA_ERROR_TEXT_SIZE];
    dllSetEthernetTimeout((uint32_t)strtoul(argv[3], NULL, 10), NULL);
    DriveListEntry* drives = NULL;
    int32_t count = 0;
    const ErrorCode opened = dllOpenNetwork(&drives, &count, error);
    dllFreeOpenNetworkAllocation(drives, 0, NULL);
    if (opened != 0 || count != 2) {
        char line[STRATOVA_ERROR_TEXT_SIZE + 32];
        snprintf(line, sizeof line, "open %u %s\n", opened, opened != 0 ? error : "not two controllers");
        Report(line);
        return 1;
    }

    struct Reader readers[kMaxThreads];
    for (int t = 0; t < threads; ++t) {
        readers[t].first = first + (uint32_t)t * kAddressesPerThread;
        if (pthread_create(&readers[t].thread, NULL, Read, &readers[t]) != 0) {
            return 4;
        }
    }
    char line[16];
    while (fgets(line, sizeof line, stdin) != NULL) {
    }
    atomic_store(&stopping, 1);
    for (int t = 0; t < threads; ++t) {
        pthread_join(readers[t].thread, NULL);
    }
    return 0;
}
