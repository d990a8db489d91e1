/* The records of the public headers as a C compiler lays them out: the same bytes as the library's. Building this
 * program is the check. */
#include <stddef.h>

#include "stratova/stratova.h"

/* A false condition asks for an array of -1 chars, which a C compiler must reject, and the
   typedef's name in the message shows which record differs. A true one only declares an unused
   type, so nothing reaches the program. */
#define CHECK(name, condition) typedef char name[(condition) ? 1 : -1]

/* The total size alone would miss two fields of equal size that changed places, hence the offsets.
   Here boardWord at 20 in a record of 24 leaves four bytes from its start to the end. */
CHECK(drive_info_record, sizeof(DriveInfoRecord) == 24 && offsetof(DriveInfoRecord, boardWord) == 20);
/* Even one byte inserted before digitalInput2 that moves it away from 47 stops the build. */
CHECK(drive_diag_packet, sizeof(DriveDiagPacket) == 184 && offsetof(DriveDiagPacket, digitalInput2) == 47 &&
                             offsetof(DriveDiagPacket, packetTime) == 92 &&
                             offsetof(DriveDiagPacket, countsPerUnit) == 160 &&
                             offsetof(DriveDiagPacket, unused) == 180);
CHECK(dsp_memory_value, sizeof(DspMemoryValue) == 32 && offsetof(DspMemoryValue, doubleValue) == 8 &&
                            offsetof(DspMemoryValue, floatValue) == 16 && offsetof(DspMemoryValue, longValue) == 24);
/* The last condition looks at another type, ParameterValueBlock, whose text must start at byte 32. */
CHECK(parameter_value, sizeof(ParameterValue) == 336 && offsetof(ParameterValue, minimum) == 64 &&
                           offsetof(ParameterValue, hasLimits) == 192 && offsetof(ParameterValue, name) == 204 &&
                           offsetof(ParameterValueBlock, text) == 32);
CHECK(compile_error_record, sizeof(CompileErrorRecord) == 1036 && offsetof(CompileErrorRecord, line) == 516 &&
                                offsetof(CompileErrorRecord, text) == 524);
CHECK(flash_value_record, sizeof(FlashValueRecord) == 24 && offsetof(FlashValueRecord, floatValue) == 8 &&
                              offsetof(FlashValueRecord, intValue) == 12 &&
                              offsetof(FlashValueRecord, longValue) == 16);
CHECK(line_number_record, sizeof(LineNumberRecord) == 520 && offsetof(LineNumberRecord, endOfProgram) == 516);
CHECK(variable_value_record,
      sizeof(VariableValueRecord) == 184 && offsetof(VariableValueRecord, longValue) == 8 &&
          offsetof(VariableValueRecord, doubleValue) == 24 && offsetof(VariableValueRecord, stringElement) == 32 &&
          offsetof(VariableValueRecord, isGlobal) == 48 && offsetof(VariableValueRecord, name) == 52);
CHECK(collect_status, sizeof(CollectStatus) == 20 && offsetof(CollectStatus, triggerId) == 16);
CHECK(calibration_conflict, sizeof(CalibrationConflict) == 12 && offsetof(CalibrationConflict, ConflictKind) == 8);
CHECK(inter_drive_chain_info, sizeof(InterDriveChainInfo) == 60 && offsetof(InterDriveChainInfo, state) == 8 &&
                                  offsetof(InterDriveChainInfo, peerToPeer) == 56);
/* From 128 on the named fields start eight bytes apart, at 128, 136, 144 and 152, and 152 + 8
   gives the total of 160. */
CHECK(task_usage_stat_info, sizeof(TaskUsageStatInfo) == 160 && offsetof(TaskUsageStatInfo, samples) == 128 &&
                                offsetof(TaskUsageStatInfo, totalSeconds) == 136 &&
                                offsetof(TaskUsageStatInfo, samplesRemaining) == 144 &&
                                offsetof(TaskUsageStatInfo, remainingSeconds) == 152);
CHECK(archive_directory_entry, sizeof(ArchiveDirectoryEntry) == 76 && offsetof(ArchiveDirectoryEntry, size) == 32 &&
                                   offsetof(ArchiveDirectoryEntry, hour) == 60 &&
                                   offsetof(ArchiveDirectoryEntry, amPm) == 68);
CHECK(usb_ip_record,
      sizeof(UsbIpRecord) == 64 && offsetof(UsbIpRecord, macAddress) == 8 && offsetof(UsbIpRecord, gateway) == 48);
/* Only the start of text is fixed here, not the size of the record. */
CHECK(task_error_text, offsetof(TaskErrorText, text) == 4);

/* Needed only so that the program links; the conditions are settled before it could run. */
int main(void) {
    return 0;
}
