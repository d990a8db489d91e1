#pragma once

#include <string>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "stratova/debugging.h"

namespace Vantorel::Stratova {

/// Where a task's program stands, as the stepping and line commands report it.
inline std::string LineText(const LineNumberRecord& record) {
    return record.endOfProgram != 0 ? std::string("End of program execution")
                                    : Sprintf("At Line %d of File %s", record.line, FieldText(record.file));
}

}  // namespace Vantorel::Stratova
