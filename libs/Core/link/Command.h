#pragma once

#include <cstdint>

namespace Vantorel::Stratova {

/// The numbers of the controller's commands. Each subject of requests/ adds the rows it sends.
enum class Command : uint16_t {
    FetchResult = 2,  ///< what a fetch request names: the result of the command before it
    ReadParameter = 42,
    WriteParameter = 44,
    StoreParameters = 46,
    Reboot = 52,
    ReadParameterAllAxes = 91,
    ReadFatalError = 97,
};

}  // namespace Vantorel::Stratova
