// Takes the place of the global operator new and delete in a program that loads the host library. An allocation of
// exactly $REFUSED_ALLOCATION_SIZE bytes fails as it would on a machine out of memory; malloc serves all others.

#include <cstdlib>
#include <new>

namespace {

std::size_t RefusedSize() {
    static const std::size_t size = [] {
        const char* text = std::getenv("REFUSED_ALLOCATION_SIZE");
        return text != nullptr ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 0;
    }();
    return size;
}

void* Allocate(std::size_t size) noexcept {
    return size != 0 && size == RefusedSize() ? nullptr : std::malloc(size != 0 ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// Every form that does not take an alignment, so that no memory of malloc reaches the sanitizers' delete.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
