/* The compiler library's header serves C, and a call without its files fails without touching any file. */
#include <stdio.h>

#include "kavelcode/kavelcode.h"

int main(void) {
    if (Assemble(NULL, NULL, 1, KAVELCODE_ASSEMBLE_QUIET) != 0 || QuickAssemble(NULL, 1, NULL, NULL) != 0) {
        puts("a call without files succeeded");
        return 1;
    }
    return 0;
}
