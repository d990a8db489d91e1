#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Common/TextMap.h"
#include "Kavelcode/assembler/Assembler.h"
#include "Kavelcode/assembler/LibraryObject.h"

namespace Vantorel::Kavelcode {

/// What a call of a linked function needs: the frame to reserve, and the number that the library's names carry.
struct LinkedFunction {
    uint32_t frameWords;
    uint32_t instance;
};

/// Links library functions into one program: finds and reads each library once, appends each function once with
/// all that it needs, follows its calls into other libraries depth first, and numbers the libraries in the order in
/// which their code is appended, so callees before their callers.
class LibraryLinker {
public:
    explicit LibraryLinker(Assembler& run) : run_(run) {}

    /// A call of the program's.
    LinkedFunction LinkCall(std::string_view library, std::string_view function);

    /// How deeply functions may need one another, by calls into libraries or within one.
    static constexpr size_t kMostNestedFunctions = 256;

    /// The code of what was linked so far.
    const std::string& LibraryCode() const { return libraryCode_; }

private:
    struct Library {
        std::string name;  ///< As the call wrote it.
        std::string path;  ///< Absolute.
        LibraryObject object;
        uint32_t instance = 0;                ///< 0 until the library has a number.
        bool announced = false;               ///< Its ".lib" and ".file" lines are in the program.
        std::unordered_set<size_t> appended;  ///< Items whose code or block is in the program.
        /// For each call into another library, the callee's frame words at the call's frame item and the callee
        /// library's number at the call item.
        std::unordered_map<size_t, uint32_t> callValues;
    };

    /// One function being linked. Loads nest along the calls that they follow.
    struct Load {
        Library& library;
        std::string function;
        int32_t lineWord = -1;  ///< The last ".ln" passed, for messages.
        std::string fileName;
        /// What the function needs, by kind; what is appended already is not appended again.
        std::unordered_set<size_t> marked;
        std::vector<size_t> internals, structures, typeDefinitions, globals, constants;
    };

    LinkedFunction Link(std::string_view library, std::string_view function, std::string_view callerFolder);
    Library& Open(std::string_view name, std::string_view callerFolder);
    const Load* FindLoad(const Library* library, std::string_view function) const;
    LinkedFunction LoadLibraryFunction(Load& load);
    void Scan(Load& load, size_t start, bool internal);
    size_t LinkNestedCall(Load& load, size_t frameItem);
    void LinkOwnFunction(Load& load, std::string_view name);
    void MarkBlockReferences(Load& load, size_t start);
    void MarkStructureTag(Load& load, std::string_view tag);
    bool Mark(Load& load, size_t item, std::vector<size_t>& kind);
    uint32_t GetLibraryInstance(Library& library);
    void EmitLibraryFunction(Load& load, size_t start);

    std::string FormatLibraryLocation() const;
    [[noreturn]] void ReportLibraryError(std::string text) const;

    Assembler& run_;
    TextMap<std::unique_ptr<Library>> libraries_;
    std::vector<std::unique_ptr<Load>> chain_;
    uint32_t lastInstance_ = 0;
    size_t openScans_ = 0;
    std::string libraryCode_;
};

}  // namespace Vantorel::Kavelcode
