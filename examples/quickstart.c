/* The first steps with the host library: find the controllers on the network, note them in the machine profile,
 * open the network, list what is connected, and write a parameter of the first controller and read it back. */
#include <stdio.h>
#include <stdlib.h>

#include "stratova/stratova.h"

/* Prints the message of a failed call and ends the program. */
static void Check(ErrorCode code, const char* errorText, const char* call) {
    if (code != ErrorCode_NoError) {
        char message[STRATOVA_ERROR_MESSAGE_SIZE];
        dllGetErrorMessage(code, errorText, message);
        fprintf(stderr, "%s failed with %u: %s\n", call, code, message);
        exit(1);
    }
}

int main(void) {
    char errorText[STRATOVA_ERROR_TEXT_SIZE] = "";

    /* Discover: a broadcast on every interface, which every controller answers. */
    IdentifyRecord* found = NULL;
    uint32_t count = 0;
    Check(dllIdentifyNetwork(&found, &count, errorText), errorText, "dllIdentifyNetwork");
    printf("Found %u controller(s):\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        printf("  %-16s %-15s firmware %u\n", found[i].name, found[i].ipAddress, found[i].firmwareVersion);
    }

    /* The machine profile says which controllers make up the machine; their order gives their numbers. */
    static MachineConfiguration profile;
    Check(dllUtilMachineConfOpen(&profile, errorText), errorText, "dllUtilMachineConfOpen");
    while (profile.count > 0) {
        Check(dllUtilMachineConfProfileRemove(&profile, 0, errorText), errorText, "dllUtilMachineConfProfileRemove");
    }
    for (uint32_t i = count; i-- > 0;) {
        Check(dllUtilMachineConfProfileAdd(&profile, found[i].name, LinkType_Ethernet, errorText), errorText,
              "dllUtilMachineConfProfileAdd");
    }
    Check(dllUtilMachineConfSave(&profile, errorText), errorText, "dllUtilMachineConfSave");
    dllFreeIdentifyNetworkAllocation(found, 0, NULL);

    /* Open: each controller of the profile is found by its name, identified and connected. */
    DriveListEntry* drives = NULL;
    int32_t connected = 0;
    const ErrorCode opened = dllOpenNetwork(&drives, &connected, errorText);
    if (opened == ErrorCode_NoError) {
        printf("Connected:\n");
        for (int32_t i = 0; i < connected; ++i) {
            uint32_t fatal = 0;
            Check(dllGetFatalError(drives[i].controller, &fatal, errorText), errorText, "dllGetFatalError");
            printf("  controller %u: %-16s %-14s fatal error %u\n", drives[i].controller, drives[i].name,
                   drives[i].driveTypeName, fatal);
        }
    }
    if (opened == ErrorCode_NoError && connected > 0) {
        /* Parameters go by name or by number; the user parameters are free for an application's own use. Axis 1023
         * is the controller itself. */
        const uint32_t controller = drives[0].controller;
        ParameterValue parameter = {0};
        snprintf(parameter.name, sizeof parameter.name, "UserDouble0");
        Check(dllGetParameter(controller, 1023, 0, &parameter, errorText), errorText, "dllGetParameter");
        const double written = parameter.value.doubleValue + 1.25;
        parameter.value.doubleValue = written;
        Check(dllPutParameter(controller, 1023, 0, &parameter, errorText), errorText, "dllPutParameter");
        Check(dllGetParameter(controller, 1023, 0, &parameter, errorText), errorText, "dllGetParameter");
        printf("Parameter %s of controller %u: wrote %g, read back %g\n", parameter.name, controller, written,
               parameter.value.doubleValue);
    }
    dllFreeOpenNetworkAllocation(drives, 0, NULL);
    Check(opened, errorText, "dllOpenNetwork");
    Check(dllCloseNetwork(errorText), errorText, "dllCloseNetwork");
    return 0;
}
