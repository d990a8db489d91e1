#pragma once

// What the parser generator makes of the two grammars, and what their actions see.

#include "Kavelcode/frontend/LalrParser.h"
#include "Kavelcode/precompiler/DefineValue.h"
#include "Kavelcode/precompiler/PrecompFile.h"

using PrecompAContext = Vantorel::Kavelcode::Precompiler::PrecompFile;
using PrecompBContext = Vantorel::Kavelcode::Precompiler::PrecompFile;

const Vantorel::Kavelcode::ParserTables& PrecompATables();
void PrecompAAct(PrecompAContext& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
                 Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top);
const Vantorel::Kavelcode::ParserTables& PrecompBTables();
void PrecompBAct(PrecompBContext& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
                 Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top);

namespace Vantorel::Kavelcode::Precompiler {

/// The axis number of `@2` in the second dialect.
inline void FormatAxisSpec(SemanticValue& result, int64_t number) {
    result.text = std::to_string(static_cast<int32_t>(number));
}

inline void CopyAxisSpec(SemanticValue& result, const SemanticValue& name) {
    result.text = name.text;
}

}  // namespace Vantorel::Kavelcode::Precompiler
