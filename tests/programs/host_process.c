/* Another process that has the host library loaded, for the tests of what processes share. It answers each line of
 * its input with the shared state; "set" first changes that state. It ends when its input does. */
#include <stdio.h>
#include <string.h>

#include "stratova/stratova.h"

int main(void) {
    char error[STRATOVA_ERROR_TEXT_SIZE];
    for (char line[16]; fgets(line, sizeof line, stdin) != NULL; fflush(stdout)) {
        uint32_t processes, timeout, retries, loader;
        if (strcmp(line, "set\n") == 0) {
            dllSetEthernetTimeout(800, NULL);
            dllSetEthernetMaxRetrys(5, NULL);
            dllSetLoaderRunning(1, 42, NULL);
        }
        ErrorCode code;
        if ((code = dllGetNumOfProcs(&processes, error)) || (code = dllGetEthernetTimeout(&timeout, error)) ||
            (code = dllGetEthernetMaxRetrys(&retries, error)) || (code = dllIsLoaderRunning(&loader, error))) {
            printf("error %u: %s\n", code, error);
        } else {
            printf("processes %u, timeout %u, retries %u, loader %u\n", processes, timeout, retries, loader);
        }
    }
    return 0;
}
