/* The controller's own file system: files that it runs programs from and reads tables from, kept with their user
 * attributes and the time they were last changed.
 *
 * A name in the file system has at most 25 characters (FileNameTooLong). While the controller compacts its file system,
 * every call gives OptimizeInProgress. The functions with an axis reach the file system of that axis of the
 * controller's inter-drive chain; the others that of the controller itself. Whatever happens, later requests go to the
 * controller itself again.
 */
#ifndef STRATOVA_ARCHIVE_H
#define STRATOVA_ARCHIVE_H

#include "stratova/errors.h"

/** One file of the controller's file system. 76 bytes. */
typedef struct ArchiveDirectoryEntry {
    char name[32];
    uint32_t size;
    /** As the file was saved with. */
    uint32_t userAttributes;
    /** Bit 3 is set by every save of this library, bit 1 for a hidden (write-protected) file. */
    uint32_t systemAttributes;
    /** 0 Sunday, 1 Monday ... 6 Saturday. */
    uint32_t dayOfWeek;
    uint32_t month;
    uint32_t day;
    /** With its four digits. */
    uint32_t year;
    /** 1 to 12 with "PM", 0 to 12 with "AM": 12:30 reads as 12:30 "AM" and 0:15 as 0:15 "AM". */
    uint32_t hour;
    uint32_t minute;
    /** "AM" or "PM". */
    char amPm[8];
} ArchiveDirectoryEntry;

/**
 * Copies a PC file into the file system under its own name, as `file` spells it, with its time of last change.
 * Only the low 16 bits of `attributes` are kept; `hidden` non-zero write-protects the file. FileOpenFailed when the
 * path is no readable file, FileSystemFull, FileAlreadyExists when the controller has such a file, FileTransferFailed
 * when the controller's count of the bytes differs.
 */
STRATOVA_API ErrorCode dllSaveToArchive(uint32_t controller, const char* file, uint32_t attributes, uint32_t hidden,
                                        char* errorText);
STRATOVA_API ErrorCode dllSaveToArchiveAxis(uint32_t controller, uint32_t axis, const char* file, uint32_t attributes,
                                            uint32_t hidden, char* errorText);

/**
 * Copies a file of the controller into `folder` under the same name. `mode` 0 refuses a PC file that exists already
 * (FileAlreadyExists), 1 overwrites it and 2 appends to it; others give InvalidFileSystemOption. The PC file changes
 * only once the whole file has come and its length is confirmed, so a failure leaves the folder as it was.
 * FileOpenFailed, with the path, for a destination that cannot be written or a name that holds a separator;
 * FileNotOnController; FileTransferFailed when the length is not confirmed, and with the path when the old file cannot
 * be read to append to or the new content cannot be written at the end (a full disk).
 */
STRATOVA_API ErrorCode dllRetreiveFromArchive(uint32_t controller, const char* file, const char* folder, uint32_t mode,
                                              char* errorText);
STRATOVA_API ErrorCode dllRetreiveFromArchiveAxis(uint32_t controller, uint32_t axis, const char* file,
                                                  const char* folder, uint32_t mode, char* errorText);

/**
 * Every file of the file system. The array of `*count` entries belongs to the caller, who releases it with
 * dllFreeArchiveDirectoryAllocation; an empty file system gives a null pointer and 0. DirectoryReadFailed when the
 * controller does not get the listing ready.
 */
STRATOVA_API ErrorCode dllGetArchiveDirectory(uint32_t controller, ArchiveDirectoryEntry** entries, int32_t* count,
                                              char* errorText);
STRATOVA_API ErrorCode dllGetArchiveDirectoryAxis(uint32_t controller, uint32_t axis, ArchiveDirectoryEntry** entries,
                                                  int32_t* count, char* errorText);

/** Releases a directory; a null array is left alone, and `count` is not used. Empties `errorText`; never fails. */
STRATOVA_API ErrorCode dllFreeArchiveDirectoryAllocation(ArchiveDirectoryEntry* entries, int32_t count,
                                                         char* errorText);

/** Compacts the file system, which can take up to four minutes (OptimizeFailed). */
STRATOVA_API ErrorCode dllOptimizeArchive(uint32_t controller, char* errorText);
STRATOVA_API ErrorCode dllOptimizeArchiveAxis(uint32_t controller, uint32_t axis, char* errorText);

/** Erases every file (EraseFailed). */
STRATOVA_API ErrorCode dllEraseArchive(uint32_t controller, char* errorText);
STRATOVA_API ErrorCode dllEraseArchiveAxis(uint32_t controller, uint32_t axis, char* errorText);

/** Erases one file (FileNotOnController). */
STRATOVA_API ErrorCode dllEraseArchiveFile(uint32_t controller, const char* file, char* errorText);
STRATOVA_API ErrorCode dllEraseArchiveFileAxis(uint32_t controller, uint32_t axis, const char* file, char* errorText);

/** One file, named as `file` spells it (FileNotOnController). */
STRATOVA_API ErrorCode dllGetArchiveFileInfo(uint32_t controller, const char* file, ArchiveDirectoryEntry* info,
                                             char* errorText);
STRATOVA_API ErrorCode dllGetArchiveFileInfoAxis(uint32_t controller, uint32_t axis, const char* file,
                                                 ArchiveDirectoryEntry* info, char* errorText);

/** `status[0]` the number of files, `status[1]` the free memory in bytes. */
STRATOVA_API ErrorCode dllGetArchiveStatus(uint32_t controller, uint32_t* status, char* errorText);
STRATOVA_API ErrorCode dllGetArchiveStatusAxis(uint32_t controller, uint32_t axis, uint32_t* status, char* errorText);

#endif
