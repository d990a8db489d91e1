/* The compiler library: it turns program and library sources into the object text from which the host library builds
 * a controller's program image. Its functions return 1 for success and 0 for failure, and report what failed in an
 * error file or an error memory file. They run one at a time: a caller must never overlap two calls. */
#ifndef KAVELCODE_KAVELCODE_H
#define KAVELCODE_KAVELCODE_H

#include <stdint.h>

#ifdef __cplusplus
#define KAVELCODE_API extern "C" __attribute__((visibility("default")))
namespace Vantorel {
class CStdioMemFile;
}
/** A text file in memory, made and owned by the caller; the library uses it only for the call. Its class is internal to
 * the two libraries, so only the host library can make one: other programs use the functions that take paths. */
typedef Vantorel::CStdioMemFile KavelcodeMemoryFile;
#else
#define KAVELCODE_API __attribute__((visibility("default")))
typedef struct KavelcodeMemoryFile KavelcodeMemoryFile;
#endif

/** Flag bits of Assemble; other bits are ignored. */
enum {
    KAVELCODE_ASSEMBLE_QUIET = 1,     /**< Nothing on standard output but a failure to create the error file. */
    KAVELCODE_ASSEMBLE_LISTING = 2,   /**< Listing comments, with each instruction's address, in the object. */
    KAVELCODE_ASSEMBLE_STORED = 4,    /**< Accepted, and of no effect. */
    KAVELCODE_ASSEMBLE_PASS_DEBUG = 8 /**< Every pass runs, and no object is written; refused for a library. */
};

/** Flag bits of Compile; other bits are ignored. */
enum {
    KAVELCODE_COMPILE_QUIET = 1,           /**< Nothing on standard output but a failure to create the error file. */
    KAVELCODE_COMPILE_TRACE = 2,           /**< The parser's steps go to "ydb.err", named after the source's folder. */
    KAVELCODE_COMPILE_LISTING = 8,         /**< Comments in the assembly text show the source of its code. */
    KAVELCODE_COMPILE_NO_LINE_NUMBERS = 16 /**< No line directives and no debug instructions. */
};

/**
 * Compiles a program's canonical text (".bas") into its assembly text (".bcm"), or a library's (".basl") into
 * ".lcm", beside the source; the extension may be in any case. The records of the outcome go to the source path
 * without its extension followed by "Comp.err": a count header "%3d|%3d|" (errors, warnings; wider above 999), then
 * for each report two line feeds, "number|file|line|KIND|text|" and a line feed. KIND is SYNTAX, PROC, UNREC or SYS
 * for an error (numbered from 1) and WARN for a warning (numbered apart); the file is the source that the user wrote
 * (".kv", ".kvl" or an included ".kvi"), and the line is 0 for a report without one.
 *
 * Nothing is written when the extension is wrong. When the first pass finds errors no assembly text is written and an
 * older one is left as it was; after errors in the second pass it holds what was compiled. With
 * KAVELCODE_COMPILE_TRACE the parser's trace is written too. Unless quiet, the passes and their outcome are shown on
 * standard output, where the first report since the last PreCompile, or since an included file began or ended, is
 * headed by "In File:" and the path of the file being read; so is the first after a QuickCompile that found no syntax
 * error. A compile itself does not renew that heading. `includeFolder` (may be null or empty) is where INCLUDE looks
 * last. `unused` has no effect.
 * Returns 1 when the program compiled without errors, else 0.
 */
KAVELCODE_API int32_t Compile(const char* sourcePath, const char* includeFolder, uint32_t unused, uint32_t flags);

/**
 * Assembles a program's assembly text (".bcm") into its object text (".bco"), or a library's (".lcm") into a library
 * object (".lco"), beside the source; the extension may be in any case. A program's calls of library functions are
 * linked from library objects, which are looked for beside the calling source, then as named, then in
 * `libraryFolder` (may be null or empty).
 *
 * The records of the outcome go to the source path without its extension followed by "Asm.err", one after the other
 * with nothing between them: "0\t|" after success. A failure writes the note "NA|FATAL|note|" (after a failing pass
 * it is usually empty) and then, for a failing pass, "line|FATAL|message |", or "line|FATAL|Program Section not found
 * Report To Vantorel Inc.|" for an "org none:". A library that could not be linked writes
 * "line|ERROR|message|source" before the note, and no FATAL record. A source whose version differs from the
 * assembler's gets a note of its own and goes on. Unless quiet, the outcome is shown on standard output.
 *
 * Nothing is written when the extension is wrong. No object is written when a pass fails, nor with
 * KAVELCODE_ASSEMBLE_PASS_DEBUG. `unused` has no effect. Returns 1 when the object was written (or, with
 * KAVELCODE_ASSEMBLE_PASS_DEBUG, when every pass succeeded), else 0.
 */
KAVELCODE_API int32_t Assemble(const char* sourcePath, const char* libraryFolder, uint32_t unused, uint32_t flags);

/**
 * Assembles a program without library calls from `source` into `output`, appended at its position; neither records
 * of success nor console text are written, and failure records go to `errors` as for Assemble. All three files are
 * left at their start. `unused` has no effect. Returns 1 or 0; 0 also when a file is null.
 */
KAVELCODE_API int32_t QuickAssemble(KavelcodeMemoryFile* source, uint32_t unused, KavelcodeMemoryFile* output,
                                    KavelcodeMemoryFile* errors);

/** Grammar modes of PreCompile. */
enum {
    KAVELCODE_GRAMMAR_ONE_AXIS = 0, /**< Commands address axis 0; only moves name axes. */
    KAVELCODE_GRAMMAR_AXES = 1      /**< Commands name their axes; the mode that the host library uses. */
};

/** Flag bits of PreCompile; other bits are ignored. */
enum {
    KAVELCODE_PRECOMPILE_QUIET = 1, /**< Nothing on standard output but a failure to create the error file. */
    KAVELCODE_PRECOMPILE_TRACE = 2, /**< The parser's steps go to "preydb.err", named after the source's folder. */
    KAVELCODE_PRECOMPILE_NO_COMMAND_WORDS = 128 /**< No word starts a command extension. */
};

/**
 * Precompiles a program source (".kv") into its canonical text (".bas"), or a library source (".kvl") into ".basl",
 * beside the source; the extension may be in any case. The source may use C operators, DEFINE and INCLUDE in its
 * HEADER, and command extensions that name axes. An INCLUDE names a ".kvi" file, looked for beside the including
 * file, then as named, then in `includeFolder` (may be null or empty); it is precompiled into a ".basi" beside it.
 * `axisDefinitions` holds the axis names, as lines "DEFINE <name> <number>" (0 to 1023), and is required.
 * `grammarMode` is one of the grammar modes; any other mode writes an empty canonical text and succeeds.
 * The records of the outcome go to the source path without its extension followed by "Comp.err", as for Compile.
 * Errors in the source leave the canonical text as far as it got. With KAVELCODE_PRECOMPILE_TRACE the parser's
 * trace is written too. Unless quiet, the file being precompiled is shown on standard output. Nothing is written when
 * the extension is wrong. Returns 1 when the source precompiled without errors, else 0.
 */
KAVELCODE_API int32_t PreCompile(const char* sourcePath, const char* includeFolder, uint32_t grammarMode,
                                 uint32_t flags, KavelcodeMemoryFile* axisDefinitions);

/**
 * Precompiles and compiles a short program held in `source` (no INCLUDE) into its assembly text, written to
 * `output`, with line information; nothing goes to the console. `grammarMode` and `axisDefinitions` are those of
 * PreCompile. The records go to `errors`: a count header "%d|%d|" (errors, warnings), then the records as in the
 * error file of PreCompile and Compile, naming the source "quick.kv" in the syntax records of the precompiling half
 * and "quick.bas" in all others, and a line feed. Once the precompiling half has failed nothing is compiled. `source`,
 * `output` and `errors` are left at their start. Returns 1 or 0; 0 also for an empty source or a null file.
 */
KAVELCODE_API int32_t QuickCompile(KavelcodeMemoryFile* source, uint32_t grammarMode, KavelcodeMemoryFile* output,
                                   KavelcodeMemoryFile* errors, KavelcodeMemoryFile* axisDefinitions);

#endif
