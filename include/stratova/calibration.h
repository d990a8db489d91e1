/* Calibration tables and cam tables: converting the user's text files into the controller's files, and editing
 * calibration files in memory through handles.
 *
 * A 1D table corrects one axis as a function of the position of a master axis (often the corrected axis itself). A 2D
 * table is a grid over a row axis and a column axis and corrects two or three output axes at each grid point. Axes are
 * numbered from 0 here and from 1 in text files; 0xFFFFFFFF stands for "none" (a master axis of 0xFFFFFFFF is the
 * corrected axis itself).
 *
 * Failures that concern the content of a file or table return CalibrationFileError with the argument text "1D |message"
 * or "2D |message". Handles are owned by the caller from the call that made them to the matching close call; a table
 * handle is a view into its file, valid until the table is removed or the file closed, and adding tables to a file
 * never moves the tables it has.
 *
 * The conversions into a caller's buffer follow one protocol, `size` being the buffer's room in bytes on entry: a null
 * buffer receives nothing and `*size` the length of the whole output; a buffer at least that large receives the output
 * and `*size` its length; a smaller buffer receives the output's first `*size` bytes, `*size` is left as it was, and
 * the call still succeeds. Text gets no terminating zero. A failure leaves the buffer and `*size` alone.
 */
#ifndef STRATOVA_CALIBRATION_H
#define STRATOVA_CALIBRATION_H

#include "stratova/errors.h"

typedef struct BinaryCalibrationFile1D BinaryCalibrationFile1D;
typedef struct BinaryCalibrationFile2D BinaryCalibrationFile2D;
typedef struct BinaryCalibrationTable1D BinaryCalibrationTable1D;
typedef struct BinaryCalibrationTable2D BinaryCalibrationTable2D;

#ifdef __cplusplus
namespace Vantorel::Stratova {
enum class CalibrationConflictKind : uint32_t {
    AxisTableTaken = 0,       /**< The resolved file holds a table for the axis that comes from its axis data. */
    FileTableDropped = 1,     /**< A table of the given file that concerns the axis was left out. */
    SplitTableIncomplete = 2, /**< The shares of a split table in the axis data did not join, and are left out. */
};
}  // namespace Vantorel::Stratova
using Vantorel::Stratova::CalibrationConflictKind;
#else
typedef uint32_t CalibrationConflictKind;
enum {
    CalibrationConflictKind_AxisTableTaken = 0,
    CalibrationConflictKind_FileTableDropped = 1,
    CalibrationConflictKind_SplitTableIncomplete = 2
};
#endif

/** One line of the report of a conflict resolution, 12 bytes. */
typedef struct CalibrationConflict {
    uint32_t Axis;
    uint32_t TableType; /**< 0 for 1D tables, 1 for 2D tables. */
    CalibrationConflictKind ConflictKind;
} CalibrationConflict;

/* ---- Conversion of files. Output goes beside the input and replaces a file of that name. ---- */

/**
 * Tells whether a calibration text file holds 1D tables (a line whose first word is ":START", `*dimensions` 1) or 2D
 * tables (":START2D", 2). The words are matched with their case; lines that begin with ";" are comments. `*dimensions`
 * is 0 after a failure: FileOpenFailed, InvalidCalibrationFile (neither kind) or MixedCalibrationFormats (both), each
 * with the file name.
 */
STRATOVA_API ErrorCode dllCheckCalFile(const char* fileName, uint32_t* dimensions, char* errorText);

/**
 * Converts a 1D calibration text file into the controller's file: the same folder, the name up to its last ".", and
 * ".cx1". FileOpenFailed (the input), FileCreateFailed (the output), or the failures of
 * dllCreateBinaryCalibrationFile1DFromTextData. Nothing is written after a failure in the text.
 */
STRATOVA_API ErrorCode dllProcessAxisCalFile(const char* fileName, char* errorText);

/** As dllProcessAxisCalFile, for 2D text and a ".cx2" file. */
STRATOVA_API ErrorCode dllProcessAxisCalFile2D(const char* fileName, char* errorText);

/**
 * Upgrades a 1D calibration file of version 1.00 to version 2.00: the same folder, the name up to its last ".", and
 * "U.cx1". An empty file and one of version 2.00 or 3 are left alone, with success. InvalidCalibrationFile with the
 * file name for a file that is cut short or whose length is not a multiple of 8; FileOpenFailed, FileCreateFailed.
 */
STRATOVA_API ErrorCode dllUpgradeAxisCalFile(const char* fileName, char* errorText);

/**
 * Converts a cam table text file into the controller's cam table: the same folder, the name up to its first ".", and
 * ".cmx". The codes from CamPointCountMismatch to InvalidCamKeyword name what is wrong, with the file name as given
 * (InvalidCamKeyword also with the word); FileOpenFailed, FileCreateFailed. Nothing is written after a failure.
 */
STRATOVA_API ErrorCode dllProcessCamFile(const char* fileName, char* errorText);

/* ---- Calibration files in memory: making and closing them. ---- */

/** A new file of version 3 without tables. */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile1DEmpty(BinaryCalibrationFile1D** file, char* errorText);

/**
 * A new file from `size` bytes of calibration text (a zero byte ends it sooner). Each table gets a new identifier.
 * FileCorrupt ("The 1D calibration") for a text without a complete table, InvalidCalibrationKeyword for an unknown word
 * in a header line, EndOfFile for a table without ":END", CalibrationFileError for anything else that is wrong.
 */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile1DFromTextData(BinaryCalibrationFile1D** file, const char* text,
                                                                    uint32_t size, char* errorText);

/**
 * A new file from the controller's binary calibration file (version 3, or the older version 2.00).
 * CalibrationFileError for data that is cut short, damaged or of another version; nothing is half-read.
 */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile1DFromBinaryFileData(BinaryCalibrationFile1D** file,
                                                                          const uint8_t* data, uint32_t size,
                                                                          char* errorText);

/**
 * A new file from the calibration data read back from an axis. `storageAxis` is the axis, in the tables' own
 * numbering, whose share of split tables the data holds; `sourceAxis` the axis the data came from, which whole tables
 * are then taken to correct. Both must be given (not 0xFFFFFFFF) for data with split tables, else InvalidArgument.
 */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile1DFromFlashConfigData(BinaryCalibrationFile1D** file,
                                                                           const uint8_t* data, uint32_t size,
                                                                           uint32_t storageAxis, uint32_t sourceAxis,
                                                                           char* errorText);

/** Frees the file and all its tables. */
STRATOVA_API ErrorCode dllCloseBinaryCalibrationFile1D(BinaryCalibrationFile1D* file, char* errorText);

/* ---- Looking at a 1D file and editing it. ---- */

STRATOVA_API ErrorCode dllBinaryCalibrationFile1DGetFileVersion(BinaryCalibrationFile1D* file, uint16_t* version,
                                                                char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile1DGetNumTables(BinaryCalibrationFile1D* file, uint16_t* numTables,
                                                              char* errorText);

/** The table at `index`, from 0. InvalidArgument ("Table index is out of bounds") and a null `*table` beyond the end.
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DGetTable(BinaryCalibrationFile1D* file, uint32_t index,
                                                          BinaryCalibrationTable1D** table, char* errorText);

/**
 * A new file with copies of the tables that concern `axis`, ready for
 * dllBinaryCalibrationFile1DConvertToBinaryAxisData. A table whose master axis is another axis becomes that axis's
 * share of a split table. InvalidArgument for axis 0xFFFFFFFF, and for a concerned table that is itself a share (as
 * read from axis data).
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DGetAxisFile(BinaryCalibrationFile1D* file, uint32_t axis,
                                                             BinaryCalibrationFile1D** axisFile, char* errorText);

/** Appends a copy of a table of any 1D file. Adding a table to its own file again changes nothing. */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DAddTable(BinaryCalibrationFile1D* file,
                                                          BinaryCalibrationTable1D* table, char* errorText);

/** Takes the table out of the file and frees it. InvalidArgument, and nothing freed, for a table of another file. */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DRemoveTable(BinaryCalibrationFile1D* file,
                                                             BinaryCalibrationTable1D* table, char* errorText);

/**
 * The calibration text of all tables, with CR LF line ends, by the buffer protocol. Serial numbers are not written.
 * InvalidArgument for a share of a split table; FileCorrupt ("The 1D calibration") for a table that the text cannot
 * express.
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DConvertToTextData(BinaryCalibrationFile1D* file, char* text,
                                                                   uint32_t* size, char* errorText);

/**
 * The controller's binary calibration file, version 3, by the buffer protocol. InvalidArgument for a share of a split
 * table and for an axis above 254.
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DConvertToBinaryFileData(BinaryCalibrationFile1D* file, uint8_t* data,
                                                                         uint32_t* size, char* errorText);

/**
 * The calibration data to write into an axis, by the buffer protocol; meant for a file made by
 * dllBinaryCalibrationFile1DGetAxisFile. Values are 32-bit floats. A share of a split table carries only its own axis's
 * values and zeros for the other's. A share of a table with positions and corrections is written as both arrays, while
 * data read back from an axis holds one array for a share: such data cannot be read straight back. InvalidArgument for
 * an axis above 254.
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile1DConvertToBinaryAxisData(BinaryCalibrationFile1D* file, uint8_t* data,
                                                                         uint32_t* size, char* errorText);

/* ---- A 1D table. ---- */

/** 0: corrections at multiples of a sample distance; 1: explicit positions and corrections. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable1DGetTableFormat(BinaryCalibrationTable1D* table, uint32_t* tableFormat,
                                                                 char* errorText);

/** The width of the values in the file it was read from: 0 for 32-bit floats, 1 for 64-bit doubles. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable1DGetTablePrecision(BinaryCalibrationTable1D* table,
                                                                    uint32_t* tablePrecision, char* errorText);

/** 0 for a whole table, 1 for one axis's share of a split table. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable1DGetStorageFormat(BinaryCalibrationTable1D* table,
                                                                   uint32_t* storageFormat, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationTable1DGetTableAxes(BinaryCalibrationTable1D* table, uint32_t* masterAxis,
                                                               uint32_t* axis, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationTable1DGetNumPoints(BinaryCalibrationTable1D* table, uint32_t* numPoints,
                                                               char* errorText);

/* ---- The same for 2D files and tables. ---- */

STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile2DEmpty(BinaryCalibrationFile2D** file, char* errorText);

/** As in 1D. FileCorrupt ("The 2D calibration") also for a ":START2D" line whose distances or count are not numbers. */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile2DFromTextData(BinaryCalibrationFile2D** file, const char* text,
                                                                    uint32_t size, char* errorText);

STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile2DFromBinaryFileData(BinaryCalibrationFile2D** file,
                                                                          const uint8_t* data, uint32_t size,
                                                                          char* errorText);

/** As in 1D; every 2D table in axis data is a share. */
STRATOVA_API ErrorCode dllCreateBinaryCalibrationFile2DFromFlashConfigData(BinaryCalibrationFile2D** file,
                                                                           const uint8_t* data, uint32_t size,
                                                                           uint32_t storageAxis, uint32_t sourceAxis,
                                                                           char* errorText);

STRATOVA_API ErrorCode dllCloseBinaryCalibrationFile2D(BinaryCalibrationFile2D* file, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DGetFileVersion(BinaryCalibrationFile2D* file, uint16_t* version,
                                                                char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DGetNumTables(BinaryCalibrationFile2D* file, uint16_t* numTables,
                                                              char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DGetTable(BinaryCalibrationFile2D* file, uint32_t index,
                                                          BinaryCalibrationTable2D** table, char* errorText);

/** As in 1D; every table that names the axis becomes that axis's share. */
STRATOVA_API ErrorCode dllBinaryCalibrationFile2DGetAxisFile(BinaryCalibrationFile2D* file, uint32_t axis,
                                                             BinaryCalibrationFile2D** axisFile, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DAddTable(BinaryCalibrationFile2D* file,
                                                          BinaryCalibrationTable2D* table, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DRemoveTable(BinaryCalibrationFile2D* file,
                                                             BinaryCalibrationTable2D* table, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DConvertToTextData(BinaryCalibrationFile2D* file, char* text,
                                                                   uint32_t* size, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationFile2DConvertToBinaryFileData(BinaryCalibrationFile2D* file, uint8_t* data,
                                                                         uint32_t* size, char* errorText);

/**
 * As in 1D, for the tables that name the axis of the axis file; the array is the corrections of that axis, or zeros
 * for a row or column axis. InvalidArgument for a file that was not made by dllBinaryCalibrationFile2DGetAxisFile.
 */
STRATOVA_API ErrorCode dllBinaryCalibrationFile2DConvertToBinaryAxisData(BinaryCalibrationFile2D* file, uint8_t* data,
                                                                         uint32_t* size, char* errorText);

/** Always 0 for 2D tables. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetTableFormat(BinaryCalibrationTable2D* table, uint32_t* tableFormat,
                                                                 char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetTablePrecision(BinaryCalibrationTable2D* table,
                                                                    uint32_t* tablePrecision, char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetStorageFormat(BinaryCalibrationTable2D* table,
                                                                   uint32_t* storageFormat, char* errorText);

/** `outputAxis3` is 0xFFFFFFFF for a table with two output axes. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetTableAxes(BinaryCalibrationTable2D* table, uint32_t* rowAxis,
                                                               uint32_t* columnAxis, uint32_t* outputAxis1,
                                                               uint32_t* outputAxis2, uint32_t* outputAxis3,
                                                               char* errorText);

/** The grid points in a row. */
STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetNumColumns(BinaryCalibrationTable2D* table, uint32_t* numColumns,
                                                                char* errorText);

STRATOVA_API ErrorCode dllBinaryCalibrationTable2DGetNumRows(BinaryCalibrationTable2D* table, uint32_t* numRows,
                                                             char* errorText);

/* ---- Conflicts between a calibration file and the axes' own tables. ---- */

/**
 * Settles which tables hold once the calibration data of some axes has been read back into files (one per axis, by
 * dllCreateBinaryCalibrationFile1DFromFlashConfigData). For every axis in `axisMask` (bit n for axis n, axes 0 to 31),
 * the tables of `axisFiles` replace the tables of `file` that concern it; the shares of split tables join again. `file`
 * may be null. `axisFiles` must not be null, also when `numAxisFiles` is 0, and none of its entries may be.
 *
 * The report goes to `conflicts` by the buffer protocol, counted in records: `*numConflicts` is the room on entry; with
 * `conflicts` null it receives the number of records. `*resolved` receives the new file, for the caller to close; with
 * `resolved` null the file is discarded. The given files are not changed.
 */
STRATOVA_API ErrorCode dllBinaryCalibration1DResolveConflicts(BinaryCalibrationFile1D* file,
                                                              BinaryCalibrationFile1D** axisFiles,
                                                              uint32_t numAxisFiles, uint32_t axisMask,
                                                              CalibrationConflict* conflicts, uint32_t* numConflicts,
                                                              BinaryCalibrationFile1D** resolved, char* errorText);

/** As in 1D. InvalidArgument when an axis file holds a whole table: every 2D table in axis data is a share. */
STRATOVA_API ErrorCode dllBinaryCalibration2DResolveConflicts(BinaryCalibrationFile2D* file,
                                                              BinaryCalibrationFile2D** axisFiles,
                                                              uint32_t numAxisFiles, uint32_t axisMask,
                                                              CalibrationConflict* conflicts, uint32_t* numConflicts,
                                                              BinaryCalibrationFile2D** resolved, char* errorText);

#endif
