/* Builds a program source, downloads it to task 0 of controller 0, starts it and tells what the task is doing.
 *
 *     run_program FILE.kv
 *
 * The machine profile must name the controller; ./run sets one up for a simulated controller. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "stratova/stratova.h"

/* The names that the console prints for the task states. */
static const char* const kTaskStates[] = {
    [TaskState_Inactive] = "Inactive",
    [TaskState_Idle] = "Idle",
    [TaskState_ProgramReady] = "Program Ready",
    [TaskState_ProgramRunning] = "Program Running",
    [TaskState_ProgramPaused] = "Program Paused",
    [TaskState_ProgramComplete] = "Program Complete",
    [TaskState_Error] = "Error",
    [TaskState_RunningEthernet] = "Running Ethernet",
    [TaskState_RunningAsciiCommand] = "Running Ascii Command",
    [TaskState_RunningDisplay] = "Running Display",
    [TaskState_RunningPlugin] = "Running Plugin",
};

/* Prints the message of a failed call and ends the program. */
static void Check(ErrorCode code, const char* errorText, const char* call) {
    if (code != ErrorCode_NoError) {
        char message[STRATOVA_ERROR_MESSAGE_SIZE];
        dllGetErrorMessage(code, errorText, message);
        fprintf(stderr, "%s failed with %u: %s\n", call, code, message);
        exit(1);
    }
}

/* The source's path with another extension. */
static char* WithExtension(const char* source, const char* extension) {
    const char* dot = strrchr(source, '.');
    const size_t stem = dot != NULL ? (size_t)(dot - source) : strlen(source);
    char* path = malloc(stem + strlen(extension) + 1);
    if (path == NULL) {
        exit(1);
    }
    memcpy(path, source, stem);
    strcpy(path + stem, extension);
    return path;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FILE.kv\n", argv[0]);
        return 2;
    }
    const char* source = argv[1];
    char errorText[STRATOVA_ERROR_TEXT_SIZE] = "";
    const uint32_t controller = 0;
    const uint32_t task = 0;

    /* Build: precompile and compile, then assemble. Errors come back with their file and line. */
    uint32_t errorCount = 0;
    CompileErrorRecord* errors = NULL;
    const ErrorCode built = dllCompile(source, 1, &errorCount, &errors, NULL, errorText);
    for (uint32_t i = 0; i < errorCount; ++i) {
        fprintf(stderr, "%s:%d: %s\n", errors[i].file, errors[i].line, errors[i].text);
    }
    dllFreeCompileErrors(&errors, NULL);
    Check(built, errorText, "dllCompile");
    char* assembly = WithExtension(source, ".bcm");
    uint32_t failed = 0;
    Check(dllAssemble(assembly, 1, &failed, errorText), errorText, "dllAssemble");
    printf("Built %s\n", source);

    /* Open the network, then open the object text as the task's application, download and start it. */
    DriveListEntry* drives = NULL;
    int32_t connected = 0;
    Check(dllOpenNetwork(&drives, &connected, errorText), errorText, "dllOpenNetwork");
    dllFreeOpenNetworkAllocation(drives, 0, NULL);
    char* object = WithExtension(source, ".bco");
    Check(dllOpenApplication(controller, task, object, errorText), errorText, "dllOpenApplication");
    Check(dllLoadApplication(controller, task, errorText), errorText, "dllLoadApplication");
    printf("Downloaded to task %u of controller %u\n", task, controller);
    Check(dllRunApplication(controller, task, errorText), errorText, "dllRunApplication");

    uint32_t* states = NULL;
    Check(dllGetTaskStates(controller, &states, errorText), errorText, "dllGetTaskStates");
    const uint32_t state = states[task];
    printf("Task %u: %s\n", task, state < sizeof kTaskStates / sizeof kTaskStates[0] ? kTaskStates[state] : "?");
    dllFreeTaskStateAllocation(states, NULL);

    Check(dllCloseNetwork(errorText), errorText, "dllCloseNetwork");
    free(object);
    free(assembly);
    return 0;
}
