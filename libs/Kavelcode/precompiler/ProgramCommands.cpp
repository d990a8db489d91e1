// RAMP, PROGRAM, WAIT MODE and DWELL.

#include "Kavelcode/precompiler/PrecompFile.h"

namespace Vantorel::Kavelcode::Precompiler {

// Mode 1 selects by kind alone, with an axis list in front when perAxis is 1; with no axes listed
// and a kind text of RATE it writes `RAMP MODE 0:RATE `. Other modes put the kind first, then
// ACCEL for edge 1, DECEL for edge 2, or neither word.
void PrecompFile::TranslateRampCommand(int32_t mode, int32_t perAxis, int32_t edge, const SemanticValue& kind,
                                       const SemanticValue& value) {
    WriteCommand("RAMP ");
    if (mode == 1) {
        Write("MODE ");
        if (perAxis == 1) {
            const std::string list = AxisList();
            Write((list.empty() ? "0" : list) + ":");
        }
        Write(kind.text);
    } else {
        Write(kind.text + " ");
        Write(edge == 1 ? "ACCEL " : edge == 2 ? "DECEL " : "");
        // Without per-axis items a single value is written behind an `@`.
        Write(perAxis == 1 ? AxisItems() : "@" + ObjectText(value));
    }
    Write(" ");
    // Only the second dialect drops its feedrates here, while the axes go in both. The clearing
    // stays behind the writing of the axis list or items.
    if (!FirstDialect()) {
        run_.operands.ClearFeedrates();
    }
    run_.operands.ClearAxes();
}

// The value is read for kinds 2 to 5 only; a kind outside 1 to 5 leaves the bare word PROGRAM.
void PrecompFile::TranslateProgramCommand(int32_t kind, const SemanticValue& value) {
    Write(" ");
    switch (kind) {
    case 1:
        Write("PROGRAM PAUSE");
        break;
    case 2:
        Write("PROGRAMPAUSEINTERNAL_ " + ObjectText(value));
        break;
    case 3:
        Write("PROGRAM RESUME " + ObjectText(value));
        break;
    case 4:
        Write("PROGRAM STOP " + ObjectText(value));
        break;
    case 5:
        Write("PROGRAM RUN " + ObjectText(value));
        break;
    default:
        Write("PROGRAM");
        break;
    }
    Write(" ");
}

void PrecompFile::TranslateWaitMode(int32_t token) {
    switch (token) {
    case Token::MOVEDONE:
        return WriteCommand("WAIT MODE MOVEDONE ");
    case Token::INPOS:
        return WriteCommand("WAIT MODE INPOS ");
    case Token::NOWAIT:
        return WriteCommand("WAIT MODE NOWAIT ");
    // Any other token writes nothing at all.
    default:
        return;
    }
}

void PrecompFile::TranslateDwellCommand(const SemanticValue& time) {
    WriteCommand("DWELL " + ObjectText(time) + " ");
}

}  // namespace Vantorel::Kavelcode::Precompiler
