#pragma once

#include <exception>

namespace Vantorel::Kavelcode {

/// Ends a precompile or compile run after an unrecoverable error has been reported. Only the run drivers catch it;
/// the record that explains it is already written.
class CompileAbort : public std::exception {
public:
    const char* what() const noexcept override { return "exit"; }
};

}  // namespace Vantorel::Kavelcode
