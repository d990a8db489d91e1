#include "Core/api/ExportFrame.h"
#include "Core/calibration/CalibrationFileV3.h"
#include "Core/calibration/CalibrationTextFile.h"
#include "Core/calibration/ConflictResolution.h"
#include "Core/calibration/ConversionFrontEnds.h"
#include "stratova/calibration.h"

using namespace Vantorel::Stratova;

using File1D = BinaryCalibrationFile1D;
using File2D = BinaryCalibrationFile2D;
using Table1D = BinaryCalibrationTable1D;
using Table2D = BinaryCalibrationTable2D;

namespace {

/// The exports that convert one named file.
template <class Conversion>
ErrorCode ExportFileConversion(const char* fileName, char* errorText, Conversion convert) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(fileName);
        convert(fileName);
    });
}

}  // namespace

ErrorCode dllCheckCalFile(const char* fileName, uint32_t* dimensions, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(fileName, dimensions);
        *dimensions = 0;
        *dimensions = CheckCalFileType(fileName);
    });
}

ErrorCode dllProcessAxisCalFile(const char* fileName, char* errorText) {
    return ExportFileConversion(fileName, errorText, ProcessAxisCalFile);
}

ErrorCode dllProcessAxisCalFile2D(const char* fileName, char* errorText) {
    return ExportFileConversion(fileName, errorText, ProcessAxisCalFile2D);
}

ErrorCode dllUpgradeAxisCalFile(const char* fileName, char* errorText) {
    return ExportFileConversion(fileName, errorText, UpgradeAxisCalFile);
}

ErrorCode dllProcessCamFile(const char* fileName, char* errorText) {
    return ExportFileConversion(fileName, errorText, ConvertCamFile);
}

ErrorCode dllCreateBinaryCalibrationFile1DEmpty(File1D** file, char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileEmpty(file); });
}

ErrorCode dllCreateBinaryCalibrationFile1DFromTextData(File1D** file, const char* text, uint32_t size,
                                                       char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileFromTextData(file, text, size); });
}

ErrorCode dllCreateBinaryCalibrationFile1DFromBinaryFileData(File1D** file, const uint8_t* data, uint32_t size,
                                                             char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileFromBinaryFileData(file, data, size); });
}

ErrorCode dllCreateBinaryCalibrationFile1DFromFlashConfigData(File1D** file, const uint8_t* data, uint32_t size,
                                                              uint32_t storageAxis, uint32_t sourceAxis,
                                                              char* errorText) {
    return ExportFrame(
        errorText, [&] { CreateBinaryCalibrationFileFromFlashConfigData(file, data, size, storageAxis, sourceAxis); });
}

ErrorCode dllCloseBinaryCalibrationFile1D(File1D* file, char* errorText) {
    return ExportFrame(errorText, [&] { CloseBinaryCalibrationFile(file); });
}

ErrorCode dllBinaryCalibrationFile1DGetFileVersion(File1D* file, uint16_t* version, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetFileVersion(file, version); });
}

ErrorCode dllBinaryCalibrationFile1DGetNumTables(File1D* file, uint16_t* numTables, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetNumTables(file, numTables); });
}

ErrorCode dllBinaryCalibrationFile1DGetTable(File1D* file, uint32_t index, Table1D** table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetTable(file, index, table); });
}

ErrorCode dllBinaryCalibrationFile1DGetAxisFile(File1D* file, uint32_t axis, File1D** axisFile, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetAxisFile(file, axis, axisFile); });
}

ErrorCode dllBinaryCalibrationFile1DAddTable(File1D* file, Table1D* table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileAddTable(file, table); });
}

ErrorCode dllBinaryCalibrationFile1DRemoveTable(File1D* file, Table1D* table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileRemoveTable(file, table); });
}

ErrorCode dllBinaryCalibrationFile1DConvertToTextData(File1D* file, char* text, uint32_t* size, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, text, size, WriteCalibrationText); });
}

ErrorCode dllBinaryCalibrationFile1DConvertToBinaryFileData(File1D* file, uint8_t* data, uint32_t* size,
                                                            char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, data, size, WriteCalibrationFileV3); });
}

ErrorCode dllBinaryCalibrationFile1DConvertToBinaryAxisData(File1D* file, uint8_t* data, uint32_t* size,
                                                            char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, data, size, WriteCalibrationAxisData); });
}

ErrorCode dllBinaryCalibrationTable1DGetTableFormat(Table1D* table, uint32_t* tableFormat, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetWord(table, tableFormat, &Table1D::TableFormat); });
}

ErrorCode dllBinaryCalibrationTable1DGetTablePrecision(Table1D* table, uint32_t* tablePrecision, char* errorText) {
    return ExportFrame(errorText,
                       [&] { BinaryCalibrationTableGetWord(table, tablePrecision, &Table1D::TablePrecision); });
}

ErrorCode dllBinaryCalibrationTable1DGetStorageFormat(Table1D* table, uint32_t* storageFormat, char* errorText) {
    return ExportFrame(errorText,
                       [&] { BinaryCalibrationTableGetWord(table, storageFormat, &Table1D::StorageFormat); });
}

ErrorCode dllBinaryCalibrationTable1DGetTableAxes(Table1D* table, uint32_t* masterAxis, uint32_t* axis,
                                                  char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetTableAxes(table, masterAxis, axis); });
}

ErrorCode dllBinaryCalibrationTable1DGetNumPoints(Table1D* table, uint32_t* numPoints, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetWord(table, numPoints, &Table1D::NumPoints); });
}

ErrorCode dllCreateBinaryCalibrationFile2DEmpty(File2D** file, char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileEmpty(file); });
}

ErrorCode dllCreateBinaryCalibrationFile2DFromTextData(File2D** file, const char* text, uint32_t size,
                                                       char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileFromTextData(file, text, size); });
}

ErrorCode dllCreateBinaryCalibrationFile2DFromBinaryFileData(File2D** file, const uint8_t* data, uint32_t size,
                                                             char* errorText) {
    return ExportFrame(errorText, [&] { CreateBinaryCalibrationFileFromBinaryFileData(file, data, size); });
}

ErrorCode dllCreateBinaryCalibrationFile2DFromFlashConfigData(File2D** file, const uint8_t* data, uint32_t size,
                                                              uint32_t storageAxis, uint32_t sourceAxis,
                                                              char* errorText) {
    return ExportFrame(
        errorText, [&] { CreateBinaryCalibrationFileFromFlashConfigData(file, data, size, storageAxis, sourceAxis); });
}

ErrorCode dllCloseBinaryCalibrationFile2D(File2D* file, char* errorText) {
    return ExportFrame(errorText, [&] { CloseBinaryCalibrationFile(file); });
}

ErrorCode dllBinaryCalibrationFile2DGetFileVersion(File2D* file, uint16_t* version, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetFileVersion(file, version); });
}

ErrorCode dllBinaryCalibrationFile2DGetNumTables(File2D* file, uint16_t* numTables, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetNumTables(file, numTables); });
}

ErrorCode dllBinaryCalibrationFile2DGetTable(File2D* file, uint32_t index, Table2D** table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetTable(file, index, table); });
}

ErrorCode dllBinaryCalibrationFile2DGetAxisFile(File2D* file, uint32_t axis, File2D** axisFile, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileGetAxisFile(file, axis, axisFile); });
}

ErrorCode dllBinaryCalibrationFile2DAddTable(File2D* file, Table2D* table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileAddTable(file, table); });
}

ErrorCode dllBinaryCalibrationFile2DRemoveTable(File2D* file, Table2D* table, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileRemoveTable(file, table); });
}

ErrorCode dllBinaryCalibrationFile2DConvertToTextData(File2D* file, char* text, uint32_t* size, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, text, size, WriteCalibrationText); });
}

ErrorCode dllBinaryCalibrationFile2DConvertToBinaryFileData(File2D* file, uint8_t* data, uint32_t* size,
                                                            char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, data, size, WriteCalibrationFileV3); });
}

ErrorCode dllBinaryCalibrationFile2DConvertToBinaryAxisData(File2D* file, uint8_t* data, uint32_t* size,
                                                            char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationFileConvert(file, data, size, WriteCalibrationAxisData); });
}

ErrorCode dllBinaryCalibrationTable2DGetTableFormat(Table2D* table, uint32_t* tableFormat, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetWord(table, tableFormat, &Table2D::TableFormat); });
}

ErrorCode dllBinaryCalibrationTable2DGetTablePrecision(Table2D* table, uint32_t* tablePrecision, char* errorText) {
    return ExportFrame(errorText,
                       [&] { BinaryCalibrationTableGetWord(table, tablePrecision, &Table2D::TablePrecision); });
}

ErrorCode dllBinaryCalibrationTable2DGetStorageFormat(Table2D* table, uint32_t* storageFormat, char* errorText) {
    return ExportFrame(errorText,
                       [&] { BinaryCalibrationTableGetWord(table, storageFormat, &Table2D::StorageFormat); });
}

ErrorCode dllBinaryCalibrationTable2DGetTableAxes(Table2D* table, uint32_t* rowAxis, uint32_t* columnAxis,
                                                  uint32_t* outputAxis1, uint32_t* outputAxis2, uint32_t* outputAxis3,
                                                  char* errorText) {
    return ExportFrame(errorText, [&] {
        BinaryCalibrationTableGetTableAxes(table, rowAxis, columnAxis, outputAxis1, outputAxis2, outputAxis3);
    });
}

ErrorCode dllBinaryCalibrationTable2DGetNumColumns(Table2D* table, uint32_t* numColumns, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetWord(table, numColumns, &Table2D::NumColumns); });
}

ErrorCode dllBinaryCalibrationTable2DGetNumRows(Table2D* table, uint32_t* numRows, char* errorText) {
    return ExportFrame(errorText, [&] { BinaryCalibrationTableGetWord(table, numRows, &Table2D::NumRows); });
}

ErrorCode dllBinaryCalibration1DResolveConflicts(File1D* file, File1D** axisFiles, uint32_t numAxisFiles,
                                                 uint32_t axisMask, CalibrationConflict* conflicts,
                                                 uint32_t* numConflicts, File1D** resolved, char* errorText) {
    return ExportFrame(errorText, [&] {
        ResolveConflicts(file, axisFiles, numAxisFiles, axisMask, conflicts, numConflicts, resolved);
    });
}

ErrorCode dllBinaryCalibration2DResolveConflicts(File2D* file, File2D** axisFiles, uint32_t numAxisFiles,
                                                 uint32_t axisMask, CalibrationConflict* conflicts,
                                                 uint32_t* numConflicts, File2D** resolved, char* errorText) {
    return ExportFrame(errorText, [&] {
        ResolveConflicts(file, axisFiles, numAxisFiles, axisMask, conflicts, numConflicts, resolved);
    });
}
