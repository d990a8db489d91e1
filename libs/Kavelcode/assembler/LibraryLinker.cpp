#include "Kavelcode/assembler/LibraryLinker.h"

#include <algorithm>

#include <fmt/format.h>

#include "Common/ObjectText.h"
#include "Common/PathText.h"
#include "Kavelcode/assembler/LibraryCodeWriter.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Kavelcode {
namespace {

template <class Item>
const Item* As(const LibraryObject& object, size_t index) {
    return std::get_if<Item>(&object.items[index]);
}

/// How messages name a library: by its source file, whose extension is ".kvl".
std::string SourceNameOf(std::string_view library) {
    return std::string(library.substr(0, library.size() - std::min<size_t>(4, library.size()))).append(".kvl");
}

}  // namespace

LinkedFunction LibraryLinker::LinkCall(std::string_view library, std::string_view function) {
    return Link(library, function, FolderOf(run_.Options().sourcePath));
}

LinkedFunction LibraryLinker::Link(std::string_view libraryName, std::string_view function,
                                   std::string_view callerFolder) {
    Library& library = Open(libraryName, callerFolder);
    // A call back into a function that is being linked already needs only its frame and its library's number.
    if (FindLoad(&library, function) != nullptr) {
        const size_t start = library.object.functions.find(function)->second;
        return {std::get<FunctionItem>(library.object.items[start]).frameWords, GetLibraryInstance(library)};
    }
    chain_.push_back(std::make_unique<Load>(Load{library, std::string(function)}));
    const LinkedFunction linked = LoadLibraryFunction(*chain_.back());
    chain_.pop_back();
    return linked;
}

LibraryLinker::Library& LibraryLinker::Open(std::string_view name, std::string_view callerFolder) {
    if (const auto known = libraries_.find(name); known != libraries_.end()) {
        return *known->second;
    }
    // Beside the caller, then as named, then in the library folder. A caller without a folder has no first place.
    std::vector<std::string> candidates;
    if (!callerFolder.empty()) {
        candidates.push_back(JoinPath(callerFolder, name));
    }
    candidates.emplace_back(name);
    if (!run_.Options().libraryFolder.empty()) {
        candidates.push_back(JoinPath(run_.Options().libraryFolder, name));
    }
    for (const std::string& candidate : candidates) {
        std::optional<std::string> text = Platform::ReadFile(candidate);
        if (!text) {
            continue;
        }
        auto library = std::make_unique<Library>(Library{std::string(name), Platform::AbsolutePath(candidate)});
        try {
            library->object = ReadLibraryObject(*text);
        } catch (const LibraryFormatError& error) {
            if (error.wrongVersion) {
                ReportLibraryError(
                    fmt::format("Library file {} does not match current assembler version", library->path));
            }
            run_.Fail(fmt::format("Error in processing library file {}, line {}", library->path, error.line));
        }
        return *libraries_.emplace(std::string(name), std::move(library)).first->second;
    }
    ReportLibraryError(fmt::format("Cannot open library file {}", name));
}

const LibraryLinker::Load* LibraryLinker::FindLoad(const Library* library, std::string_view function) const {
    for (const auto& load : chain_) {
        if (&load->library == library && load->function == function) {
            return load.get();
        }
    }
    return nullptr;
}

LinkedFunction LibraryLinker::LoadLibraryFunction(Load& load) {
    Library& library = load.library;
    const auto found = library.object.functions.find(load.function);
    if (found == library.object.functions.end()) {
        ReportLibraryError(
            fmt::format("Library function {} does not exist in {}", load.function, FormatLibraryLocation()));
    }
    const size_t start = found->second;
    const FunctionItem& function = std::get<FunctionItem>(library.object.items[start]);
    if (library.appended.contains(start)) {
        // Linked before: the code is there, and so is all that it calls.
        LibraryCodeWriter::WriteOrigin(libraryCode_, MemorySpace::Program);
        return {function.frameWords, library.instance};
    }
    load.fileName = function.fileName;
    Scan(load, start, false);
    MarkBlockReferences(load, start);
    for (size_t i = 0; i < load.internals.size(); ++i) {
        MarkBlockReferences(load, load.internals[i]);
    }
    EmitLibraryFunction(load, start);
    return {function.frameWords, library.instance};
}

void LibraryLinker::Scan(Load& load, size_t start, bool internal) {
    const LibraryObject& object = load.library.object;
    // Every function that a function needs is scanned inside its scan, so the nesting must stay within the stack.
    if (openScans_ == kMostNestedFunctions) {
        ReportLibraryError(fmt::format("Library functions nested more than {} deep at {} in library {}",
                                       kMostNestedFunctions, std::get<FunctionItem>(object.items[start]).name,
                                       SourceNameOf(load.library.name)));
    }
    ++openScans_;
    const struct Close {
        size_t& scans;
        ~Close() { --scans; }
    } close{openScans_};
    for (size_t index = start + 1; index < object.items.size(); ++index) {
        if (const auto* end = As<FunctionEndItem>(object, index); end != nullptr && end->internal == internal) {
            return;
        }
        if (const auto* line = As<LineItem>(object, index); line != nullptr && line->directive == ".ln") {
            load.lineWord = line->lineWord;
        }
        const auto* code = As<CodeItem>(object, index);
        if (code == nullptr) {
            continue;
        }
        if (code->kind == CodeItem::Kind::CallFrame) {
            index = LinkNestedCall(load, index);
        } else if (code->kind == CodeItem::Kind::External) {
            if (const auto callee = object.internalFunctions.find(code->operands);
                callee != object.internalFunctions.end()) {
                if (!load.library.appended.contains(callee->second) && Mark(load, callee->second, load.internals)) {
                    load.lineWord = -1;
                    load.fileName = std::get<FunctionItem>(object.items[callee->second]).fileName;
                    Scan(load, callee->second, true);
                }
            } else if (object.functions.contains(code->operands)) {
                LinkOwnFunction(load, code->operands);
            }
        }
    }
}

size_t LibraryLinker::LinkNestedCall(Load& load, size_t frameItem) {
    const LibraryObject& object = load.library.object;
    // Libraries assembled with listing have a comment before each instruction.
    size_t callItem = frameItem + 1;
    while (callItem < object.items.size() && As<CommentItem>(object, callItem) != nullptr) {
        ++callItem;
    }
    const CodeItem* call = callItem < object.items.size() ? As<CodeItem>(object, callItem) : nullptr;
    if (call == nullptr || call->kind == CodeItem::Kind::Words || call->kind == CodeItem::Kind::External) {
        ReportLibraryError(fmt::format("Missing \"%LIB\" library statement in {}", FormatLibraryLocation()));
    }
    const std::optional<LibraryCallTarget> target =
        call->kind == CodeItem::Kind::LibraryCall ? SplitLibraryCallTarget(call->operands) : std::nullopt;
    if (!target) {
        ReportLibraryError(fmt::format("Invalid \"%LIB\" library statement in {}", FormatLibraryLocation()));
    }
    const LinkedFunction callee = Link(target->library, target->function, FolderOf(load.library.path));
    load.library.callValues[frameItem] = callee.frameWords;
    load.library.callValues[callItem] = callee.instance;
    return callItem;
}

void LibraryLinker::LinkOwnFunction(Load& load, std::string_view name) {
    Library& library = load.library;
    if (FindLoad(&library, name) != nullptr || library.appended.contains(library.object.functions.find(name)->second)) {
        return;
    }
    chain_.push_back(std::make_unique<Load>(Load{library, std::string(name)}));
    LoadLibraryFunction(*chain_.back());
    chain_.pop_back();
}

bool LibraryLinker::Mark(Load& load, size_t item, std::vector<size_t>& kind) {
    if (!load.marked.insert(item).second) {
        return false;
    }
    kind.push_back(item);
    return true;
}

void LibraryLinker::MarkBlockReferences(Load& load, size_t start) {
    const LibraryObject& object = load.library.object;
    for (size_t index = start + 1; index < object.items.size(); ++index) {
        if (As<FunctionEndItem>(object, index) != nullptr) {
            return;
        }
        if (const auto* definition = As<CoffDefinition>(object, index);
            definition != nullptr && definition->IsTagged()) {
            MarkStructureTag(load, definition->tag);
        }
        const auto* code = As<CodeItem>(object, index);
        if (code == nullptr || code->kind != CodeItem::Kind::External ||
            object.internalFunctions.contains(code->operands)) {
            continue;
        }
        if (const auto block = object.globalBlocks.find(code->operands); block != object.globalBlocks.end()) {
            Mark(load, block->second, load.globals);
            if (const auto global = object.globals.find(code->operands); global != object.globals.end()) {
                const CoffDefinition& definition = std::get<CoffDefinition>(object.items[global->second]);
                if (definition.IsTagged()) {
                    MarkStructureTag(load, definition.tag);
                }
            }
        } else if (const auto pool = object.constantBlocks.find(code->operands); pool != object.constantBlocks.end()) {
            Mark(load, pool->second, load.constants);
        }
    }
}

void LibraryLinker::MarkStructureTag(Load& load, std::string_view tag) {
    const LibraryObject& object = load.library.object;
    // The tags still to follow: a member may be tagged with a structure, whose members may be tagged again, to any
    // depth that the file holds.
    std::vector<std::string_view> tags{tag};
    while (!tags.empty()) {
        const std::string_view next = tags.back();
        tags.pop_back();
        if (const auto structure = object.structures.find(next); structure != object.structures.end()) {
            if (!Mark(load, structure->second, load.structures)) {
                continue;
            }
            for (size_t index = structure->second; index < object.items.size(); ++index) {
                const auto* member = As<CoffDefinition>(object, index);
                if (member == nullptr) {
                    continue;
                }
                if (member->storageClass == static_cast<int32_t>(StorageClass::EndOfStructure)) {
                    break;
                }
                if (member->IsTagged()) {
                    tags.push_back(member->tag);
                }
            }
        } else if (const auto type = object.typeDefinitions.find(next); type != object.typeDefinitions.end()) {
            const CoffDefinition& definition = std::get<CoffDefinition>(object.items[type->second]);
            if (Mark(load, type->second, load.typeDefinitions) && definition.IsTagged()) {
                tags.push_back(definition.tag);
            }
        }
    }
}

uint32_t LibraryLinker::GetLibraryInstance(Library& library) {
    if (library.instance == 0) {
        if (lastInstance_ == LineWord::kMostLibraries) {
            ReportLibraryError("Too many libraries");
        }
        library.instance = ++lastInstance_;
    }
    return library.instance;
}

void LibraryLinker::EmitLibraryFunction(Load& load, size_t start) {
    Library& library = load.library;
    LibraryCodeWriter::WriteOrigin(libraryCode_, MemorySpace::Program);
    LibraryCodeWriter writer(libraryCode_, library.object, GetLibraryInstance(library), library.callValues);
    if (!library.announced) {
        writer.WriteLibraryLines(library.path);
        library.announced = true;
    }
    if (library.appended.insert(start).second) {
        writer.EmitFunctionBlock(start);
    }
    // Blocks of one kind in the order of the file.
    const auto each = [&](std::vector<size_t>& items, auto write) {
        std::sort(items.begin(), items.end());
        for (const size_t item : items) {
            if (library.appended.insert(item).second) {
                write(item);
            }
        }
    };
    each(load.internals, [&](size_t item) { writer.EmitFunctionBlock(item); });
    each(load.structures, [&](size_t item) { writer.EmitStructureDefinition(item); });
    each(load.typeDefinitions,
         [&](size_t item) { writer.WriteCoffSymbol(std::get<CoffDefinition>(library.object.items[item])); });
    each(load.globals, [&](size_t item) { writer.EmitDataBlock(item); });
    each(load.constants, [&](size_t item) { writer.EmitDataBlock(item); });
}

std::string LibraryLinker::FormatLibraryLocation() const {
    std::string location;
    for (auto load = chain_.rbegin(); load != chain_.rend(); ++load) {
        location += load == chain_.rbegin() ? "library " : " by way of library ";
        location += SourceNameOf((*load)->library.name);
        if (!(*load)->fileName.empty()) {
            location += ", file " + (*load)->fileName;
            if ((*load)->lineWord != -1) {
                location += fmt::format(", line {}", (*load)->lineWord);
            }
        }
    }
    return location;
}

void LibraryLinker::ReportLibraryError(std::string text) const {
    run_.records += fmt::format("{}|ERROR|{}|{}", run_.lineNumber, text, run_.Options().sourcePath);
    run_.Print(fmt::format("\n\nError while processing file {}\n\nOn Line {}: {}\n\n", run_.Options().sourcePath,
                           run_.lineNumber, text));
    run_.fatalRecordWritten = true;
    run_.Fail(std::move(text));
}

}  // namespace Vantorel::Kavelcode
