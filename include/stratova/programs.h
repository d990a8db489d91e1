/* Programs on a controller's tasks: their object text opened as the application of a task, which also writes the
 * program image (".bcx") beside it, and the symbols that the host keeps for each task.
 *
 * A task's symbols count as matching the controller only after a download or a validation; debugging, variable
 * access and the XML of the symbols need that (ProgramNotLoaded otherwise).
 */
#ifndef STRATOVA_PROGRAMS_H
#define STRATOVA_PROGRAMS_H

#include "stratova/debugging.h"
#include "stratova/errors.h"

/** Room for the texts of a CompileErrorRecord, with their terminators. */
#define STRATOVA_COMPILE_TEXT_SIZE 512

/** One error or warning of a build, in the order of the compiler's error file. */
typedef struct CompileErrorRecord {
    int32_t number; /**< running number of the error or warning */
    char file[STRATOVA_COMPILE_TEXT_SIZE];
    int32_t line;
    uint32_t kind; /**< 0 syntax, 1 processing, 2 system, 3 unrecoverable, 4 anything else (a warning) */
    char text[STRATOVA_COMPILE_TEXT_SIZE];
} CompileErrorRecord;

/**
 * Precompiles and compiles a program source (".kv") or a library source (".kvl"), in any case, into assembly text
 * beside it, with includes looked for in the default include folder. `defines` is the text of DEFINE lines that name
 * the axes, or null for X, Y, Z, U, A, B, C, D, XX and YY as axes 0 to 9. `flags` go to the compiler library as they
 * are. A failed build gives BuildErrors with the source path, `errorCount` errors and warnings and their records in
 * `errors` (released with dllFreeCompileErrors); otherwise `errors` is null and `errorCount` 0. WrongFileExtension,
 * FileOpenFailed for an error file that cannot be read, or cannot be written, so that it holds an earlier build's.
 */
STRATOVA_API ErrorCode dllCompile(const char* sourceFile, uint32_t flags, uint32_t* errorCount,
                                  CompileErrorRecord** errors, const char* defines, char* errorText);

/**
 * Precompiles and compiles program text held in memory, and discards the assembly text: a check of the text. The
 * records of a failed compile come back as for dllCompile, with BuildErrors and the argument "InternalMemoryFile".
 */
STRATOVA_API ErrorCode dllQuickCompile(const char* programText, uint32_t* errorCount, CompileErrorRecord** errors,
                                       const char* defines, char* errorText);

/**
 * Builds a line of program text in memory, replaces the task's application by it and downloads it, which starts
 * it. A negative `mode` (as a signed number) returns at once; otherwise the task is looked at once and, for mode 1
 * or a program with a variable RET, waited for while it runs, without a limit; RET is then read into `result`,
 * which must not be null then. The program's symbols stay with the task. `errorCount` becomes the errors and
 * warnings of a failed compile (BuildErrors, with their records in `errors`), 0xFFFFFFFF after a failed assembly
 * (AssemblerFailed), else 0. TaskError with the task's error text when it fails, after which it is reset; the errors
 * of dllOpenApplication, dllLoadApplication and dllGetIntrinsicVariable.
 */
STRATOVA_API ErrorCode dllBuildOpenLoadLine(uint32_t controller, const char* programLine, uint32_t task,
                                            uint32_t* errorCount, CompileErrorRecord** errors, uint32_t mode,
                                            VariableValueRecord* result, const char* defines, char* errorText);

/**
 * Assembles an assembly text file (".bcm" or ".lcm", in any case) into object text beside it, with the library
 * objects of its calls looked for in the default library folder. `flags` go to the compiler library as they are.
 * `errorCount` becomes 0, or 1 on any failure: WrongFileExtension, FileOpenFailed for an error file that cannot be
 * read or written (as for dllCompile), AssemblerFailed with the assembler's message.
 */
STRATOVA_API ErrorCode dllAssemble(const char* assemblyFile, uint32_t flags, uint32_t* errorCount, char* errorText);

/** Releases the records that `errors` points to; a null `errors`, or null records, are ignored. Returns NoError. */
STRATOVA_API ErrorCode dllFreeCompileErrors(CompileErrorRecord** errors, char* errorText);

/**
 * Opens an object text file (".bco", in any case; one pair of surrounding double quotes is dropped) as the
 * application of a task of a connected controller, and writes its image beside it. ControllerOutOfBounds,
 * TaskOutOfBounds, ControllerNotConnected; WrongFileExtension and FileOpenFailed leave the task's symbols as they
 * were; FileCreateFailed for the image, FileCorrupt and CompilerVersionMismatch leave the task with none.
 */
STRATOVA_API ErrorCode dllOpenApplication(uint32_t controller, uint32_t task, const char* objectFile, char* errorText);

/** Writes the image of an object text file beside it, without a controller; no symbols are kept. Errors as above. */
STRATOVA_API ErrorCode dllOpenImmediateApplication(const char* objectFile, char* errorText);

/**
 * Downloads the image of the application opened for a task, and marks its symbols as matching the controller.
 * NetworkNotOpen, ControllerOutOfBounds, TaskOutOfBounds, ControllerNotConnected, ProgramNotLoaded, TaskCannotExecute,
 * TaskRunning, TaskDisabled, FileOpenFailed, FileNameTooLong (a name of 32 characters or more),
 * CompilerVersionMismatch, FileCorrupt, CodeSectionTooSmall, DataSectionTooSmall, and the link's errors.
 */
STRATOVA_API ErrorCode dllLoadApplication(uint32_t controller, uint32_t task, char* errorText);

/** Forgets the symbols of a task. ControllerOutOfBounds, TaskOutOfBounds. */
STRATOVA_API ErrorCode dllCloseApplication(uint32_t controller, uint32_t task, char* errorText);

/**
 * Writes the symbols of every task that has them into the current folder: for controller c and task t the files
 * RefListc_t.dmp, GlbDefMapc_t.dmp, StructDefMapc_t.dmp, TypeDefMapc_t.dmp, LineMapc_t.dmp and AddressMapc_t.dmp.
 * FileOpenFailed with the name of a file that cannot be written, which ends the dump.
 */
STRATOVA_API ErrorCode dllDumpAllReferences(char* errorText);

/**
 * The symbols of a task as an XML text, which the caller gives back with dllFreeReferecesXmlString.
 * ControllerOutOfBounds, TaskOutOfBounds, ProgramNotLoaded.
 */
STRATOVA_API ErrorCode dllDumpReferencesXmlString(uint32_t controller, uint32_t task, char** xml, char* errorText);

/** Releases the text that `xml` points to; a null `xml`, or a null text, is ignored. Returns NoError. */
STRATOVA_API ErrorCode dllFreeReferecesXmlString(char** xml, char* errorText);

#endif
