/* Every error code has a name in C, and a message whose placeholders all get filled. */
#include <stdio.h>
#include <string.h>

#include "stratova/stratova.h"

static int IsWrong(ErrorCode code, const char* row) {
    char message[STRATOVA_ERROR_MESSAGE_SIZE];
    char expected[STRATOVA_ERROR_MESSAGE_SIZE] = "";
    for (char* end = expected; *row != '\0'; row += *row == '{' ? 3 : 1) {
        *end++ = *row == '{' ? "ABC"[row[1] - '0'] : *row;
    }
    if (dllGetErrorMessage(code, "A|B|C", message) == ErrorCode_NoError && strcmp(message, expected) == 0) {
        return 0;
    }
    printf("code %u: expected \"%s\"\n", code, expected);
    return 1;
}

int main(void) {
    int failures = 0;
#define STRATOVA_ERROR(code, name, message) failures += IsWrong(ErrorCode_##name, code == 0 ? "A|B|C" : message);
#include "stratova/error_codes.def"
    return failures != 0;
}
