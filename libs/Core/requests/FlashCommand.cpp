#include "Core/requests/FlashCommand.h"

#include <bit>

#include "Common/LittleEndian.h"
#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {
namespace {

constexpr int32_t kCompletionPolls = 10;

/// The field of a value type as the controller's words carry it: 64-bit values low word first.
uint64_t BitsOf(const FlashValueRecord& record, uint32_t valueType) {
    switch (valueType) {
    case 1:
        return std::bit_cast<uint32_t>(record.intValue);
    case 2:
        return std::bit_cast<uint32_t>(record.floatValue);
    case 3:
        return std::bit_cast<uint64_t>(record.longValue);
    default:
        return std::bit_cast<uint64_t>(record.doubleValue);
    }
}

void StoreBits(FlashValueRecord& record, uint32_t valueType, uint32_t low, uint32_t high) {
    switch (valueType) {
    case 1:
        record.intValue = std::bit_cast<int32_t>(low);
        break;
    case 2:
        record.floatValue = std::bit_cast<float>(low);
        break;
    case 3:
        record.longValue = std::bit_cast<int64_t>(JoinWords(high, low));
        break;
    case 4:
        record.doubleValue = std::bit_cast<double>(JoinWords(high, low));
        break;
    default:
        break;
    }
}

bool IsKnownType(uint32_t valueType) {
    return valueType >= 1 && valueType <= 4;
}

}  // namespace

void SendFlashCommand(DriveRecord& drive, uint32_t operation, uint32_t valueType, uint32_t index,
                      FlashValueRecord& record) {
    CommandBlock block{Command::FlashCommand, {operation, valueType, index}};
    if (operation == FlashOperation_Write && IsKnownType(valueType)) {
        const uint64_t bits = BitsOf(record, valueType);
        block.arguments[3] = LowWord(bits);
        block.arguments[4] = HighWord(bits);
    }
    SendCommand(drive, block);
    if (operation == FlashOperation_Read) {
        const ResultWords result = FetchResult(drive);
        StoreBits(record, valueType, result[0], result[1]);
    } else if (operation == FlashOperation_Erase || operation == FlashOperation_Save) {
        FetchLongResult(drive, kCompletionPolls);
    }
}

}  // namespace Vantorel::Stratova
