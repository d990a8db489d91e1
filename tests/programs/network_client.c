/* Another process that talks to controllers, for the tests of what processes share on the network. "open" opens the
 * network and answers with the number of controllers; "fatal N" asks controller N for its fatal error as many times
 * as the second number says; "descriptors" answers with the number of files that the process holds open. Each line is
 * answered with the code of the last call, and a failed open with its error text too. */
#include <dirent.h>
#include <stdio.h>
#include <string.h>

#include "stratova/stratova.h"

int main(void) {
    char error[STRATOVA_ERROR_TEXT_SIZE];
    /* Nothing is lost on the way: a long time-out keeps a loaded machine from making a prompt reply look lost, which
     * would add status queries to the packets that are counted. */
    dllSetEthernetTimeout(5000, NULL);
    for (char line[64]; fgets(line, sizeof line, stdin) != NULL; fflush(stdout)) {
        unsigned controller = 0;
        unsigned times = 0;
        ErrorCode code = 0;
        if (strcmp(line, "open\n") == 0) {
            DriveListEntry* drives = NULL;
            int32_t count = 0;
            code = dllOpenNetwork(&drives, &count, error);
            dllFreeOpenNetworkAllocation(drives, 0, NULL);
            if (code == 0) {
                printf("%u %d\n", code, count);
            } else {
                printf("%u %d: %s\n", code, count, error);
            }
        } else if (sscanf(line, "fatal %u %u", &controller, &times) == 2) {
            uint32_t fatal = 0;
            for (unsigned i = 0; i < times && code == 0; ++i) {
                code = dllGetFatalError(controller, &fatal, error);
            }
            printf("%u %u\n", code, fatal);
        } else if (strcmp(line, "descriptors\n") == 0) {
            unsigned descriptors = 0;
            DIR* folder = opendir("/proc/self/fd");
            while (folder != NULL && readdir(folder) != NULL) {
                ++descriptors;
            }
            if (folder != NULL) {
                closedir(folder);
            }
            printf("0 %u\n", descriptors);
        } else {
            printf("?\n");
        }
    }
    return 0;
}
