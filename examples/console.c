/* A small console host: reads command lines, runs each with ExecuteSystemCommand and prints its result, or the
 * message of its failure. "SHOW COMMANDS" lists the commands, and a command followed by "?" tells what it does. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "stratova/stratova.h"

/* Room for the longest result: the listings of up to 64 controllers and 1024 files. */
enum {
    kResultSize =
        STRATOVA_CONSOLE_RESULT_SIZE + 64 * STRATOVA_CONSOLE_ROOM_PER_CONTROLLER + 1024 * STRATOVA_CONSOLE_ROOM_PER_FILE
};

/* Whether the line's keyword is EXIT, read as the console reads keywords: after blanks and tabs, in any case. */
static int IsExit(const char* line) {
    static const char kKeyword[] = "EXIT";
    line += strspn(line, " \t");
    for (size_t i = 0; i < sizeof kKeyword - 1; ++i) {
        if (toupper((unsigned char)line[i]) != kKeyword[i]) {
            return 0;
        }
    }
    return strchr(" \t", line[sizeof kKeyword - 1]) != NULL; /* the NUL at the line's end is found too */
}

int main(void) {
    char* result = malloc(kResultSize);
    if (result == NULL) {
        return 1;
    }
    char line[4096];
    printf("> ");
    fflush(stdout);
    /* One line at a time: the console is not reentrant. */
    while (fgets(line, sizeof line, stdin) != NULL) {
        line[strcspn(line, "\r\n")] = '\0';
        uint32_t code = 0;
        ExecuteSystemCommand(line, result, &code);
        if (code == ErrorCode_NoError) {
            printf("%s\n", result);
        } else {
            char message[STRATOVA_ERROR_MESSAGE_SIZE];
            dllGetErrorMessage((ErrorCode)code, result, message);
            printf("Error %u: %s\n", code, message);
        }
        if (code == ErrorCode_NoError && IsExit(line)) {
            break;
        }
        printf("> ");
        fflush(stdout);
    }
    free(result);
    return 0;
}
