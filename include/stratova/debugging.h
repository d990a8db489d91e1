/* Running, stepping and debugging the program on a task, once its symbols match the controller (after
 * dllLoadApplication or dllValidateSymbols): every function here gives NetworkNotOpen, ControllerOutOfBounds,
 * TaskOutOfBounds and ProgramNotLoaded before it sends anything, and the link's errors.
 */
#ifndef STRATOVA_DEBUGGING_H
#define STRATOVA_DEBUGGING_H

#include "stratova/errors.h"

/** Where in its source a task's program is. */
typedef struct LineNumberRecord {
    int32_t line;          /**< the source line; -1 at the end of the program */
    char file[512];        /**< the source file of the line, in lower case; empty when the program names none */
    uint32_t endOfProgram; /**< set to 1 at the end of the program and never cleared, so callers pass 0 */
} LineNumberRecord;

/** A program variable: its reference, and its value in the field of its type. */
typedef struct VariableValueRecord {
    int8_t charValue;    /**< type 2 */
    int32_t intValue;    /**< type 3; and the four characters of a string element, type 12 */
    int64_t longValue;   /**< type 4 */
    float floatValue;    /**< type 5 */
    double doubleValue;  /**< type 6 */
    char* stringElement; /**< type 12: after a read it points at `intValue`; for a write, at the caller's text */
    uint32_t type;
    uint32_t address;  /**< a data address, or the variable's offset in its function's frame */
    uint32_t isGlobal; /**< 1 for a variable in data memory, 0 for a variable of a function */
    char name[128];    /**< [library>][function:]name[index]...[.member[index]...]..., in any case */
} VariableValueRecord;

/** Starts or resumes the program. TaskCannotExecute unless the task is Program Ready, Paused or Complete. */
STRATOVA_API ErrorCode dllRunApplication(uint32_t controller, uint32_t task, char* errorText);

/**
 * Steps into the next line and waits, without a limit, until the task halts there; then fills `line`. At the end of
 * the program the task runs on to its end, and only `endOfProgram` is written. TaskCannotExecute as for a run,
 * TaskErrorWhileStepping, NoLineForProgramCounter, ProgramEndedIncorrectly.
 */
STRATOVA_API ErrorCode dllStepApplication(uint32_t controller, uint32_t task, LineNumberRecord* line, char* errorText);

/** Steps into, over or out of the next line without waiting. TaskCannotExecute as for a run. */
STRATOVA_API ErrorCode dllStepApplicationNoWait(uint32_t controller, uint32_t task, char* errorText);
STRATOVA_API ErrorCode dllStepApplicationOverLine(uint32_t controller, uint32_t task, char* errorText);
STRATOVA_API ErrorCode dllStepApplicationOut(uint32_t controller, uint32_t task, char* errorText);

/** Halts the task before its next line. */
STRATOVA_API ErrorCode dllPauseApplication(uint32_t controller, uint32_t task, char* errorText);

/**
 * Sets or clears the breakpoint at a line of a source file named in any case. A breakpoint that is already set, or
 * not set, sends nothing. FileNotDebugged, NoProgramCounterForLine.
 */
STRATOVA_API ErrorCode dllSetBreakpoint(uint32_t controller, uint32_t task, uint32_t line, const char* file,
                                        char* errorText);
STRATOVA_API ErrorCode dllClearBreakpoint(uint32_t controller, uint32_t task, uint32_t line, const char* file,
                                          char* errorText);

/** Clears every breakpoint of the task; one whose command fails stays set, and so do those after it. */
STRATOVA_API ErrorCode dllClearAllBreakpoints(uint32_t controller, uint32_t task, char* errorText);

/**
 * The line that the task will execute next; at the end of the program only `endOfProgram` is written.
 * TaskCannotExecute unless the task is Program Ready or Paused, ProgramAlreadyComplete, NoLineForProgramCounter.
 */
STRATOVA_API ErrorCode dllGetLineNumber(uint32_t controller, uint32_t task, LineNumberRecord* line, char* errorText);

/**
 * The line that a program address belongs to: that of the nearest statement at or below it. Address 0 is line 0 of
 * the program's first file. NoLineForProgramCounter.
 */
STRATOVA_API ErrorCode dllGetLineNumberFile(uint32_t controller, uint32_t task, uint32_t address,
                                            LineNumberRecord* line, char* errorText);

/**
 * Checks that the controller's task has a line marker at every statement of the symbols opened for it, and then
 * counts them as matching. ControllerNotConnected; SymbolsMismatch at the first statement without one.
 */
STRATOVA_API ErrorCode dllValidateSymbols(uint32_t controller, uint32_t task, char* errorText);

/**
 * The address of the variable that `variable->name` refers to, and its type and global flag, from the task's symbols
 * alone: for a variable of a function or one in data memory, `address`, `isGlobal` 0 and, for a char, int, long,
 * float, double or string element, `type`. ControllerOutOfBounds, ControllerNotConnected, TaskOutOfBounds,
 * ProgramNotLoaded (no symbols), and InvalidLookupValue, LookupArgumentMissing, ReferenceNotFound, ReferenceIsArray
 * or UnknownReferenceType for a reference that does not resolve.
 */
STRATOVA_API ErrorCode dllGetVarAddress(uint32_t controller, uint32_t task, VariableValueRecord* variable,
                                        char* errorText);

/**
 * Reads the variable that `variable->name` refers to. The record is zeroed first, its name too; then the value,
 * `type`, `address` and `isGlobal` are filled. The reference's errors as above; UnknownReferenceType for a type other
 * than char, int, long, float, double and string element.
 */
STRATOVA_API ErrorCode dllGetIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord* variable,
                                               char* errorText);

/**
 * Writes the value in the field of its type to the variable that `variable->name` refers to, and fills `type`,
 * `address` and `isGlobal`. A function or a pointer cannot be written (UnknownReferenceType). A string element takes
 * the first four characters of `stringElement`, which must not be null. TaskCannotExecute unless the task is Program
 * Ready, Paused or Complete.
 */
STRATOVA_API ErrorCode dllPutIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord* variable,
                                               char* errorText);

#endif
