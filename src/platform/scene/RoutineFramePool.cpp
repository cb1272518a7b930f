#include "platform/scene/RoutineFramePool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/scene/World.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A freed frame stays poisoned while it waits for reuse, so the sanitizer still catches a routine
// touched after its end.
#define FUSELINE_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define FUSELINE_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define FUSELINE_POISON(block, bytes) ((void)(block), (void)(bytes))
#define FUSELINE_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace engine {

// The chunks of one pool. The pool's owner and its live frames keep it: the owner marks it
// orphaned, and whichever of the two goes last deletes it.
struct RoutineFramePool::Arena {
    struct FreeBlock {
        FreeBlock* next;
    };

    std::array<FreeBlock*, RoutineFramePool::FRAME_CLASSES> freeLists{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;  // the unused rest of the newest chunk
    size_t left = 0;
    size_t liveFrames = 0;
    size_t oversizeFrames = 0;
    bool orphaned = false;

    ~Arena() {
        for (auto& chunk : chunks) FUSELINE_UNPOISON(chunk.get(), RoutineFramePool::CHUNK_BYTES);
    }

    static size_t BlockBytes(size_t sizeClass) { return (sizeClass + 1) * RoutineFramePool::CLASS_BYTES; }

    void* Take(size_t sizeClass) {
        size_t bytes = BlockBytes(sizeClass);
        if (FreeBlock* block = freeLists[sizeClass]) {
            FUSELINE_UNPOISON(block, bytes);
            freeLists[sizeClass] = block->next;
            return block;
        }
        if (left < bytes) {
            chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(RoutineFramePool::CHUNK_BYTES));
            cursor = chunks.back().get();
            left = RoutineFramePool::CHUNK_BYTES;
        }
        void* block = cursor;
        cursor += bytes;
        left -= bytes;
        return block;
    }

    void Give(void* block, size_t sizeClass) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeLists[sizeClass];
        freeLists[sizeClass] = freed;
        FUSELINE_POISON(block, BlockBytes(sizeClass));
    }
};

// In front of every frame: where it came from. Sixteen bytes keep the frame on the alignment
// operator new promises.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) RoutineFramePool::FrameHeader {
    Arena* arena;  // null: from the heap
    size_t sizeClass;
};

RoutineFramePool::RoutineFramePool() : m_arena(new Arena) {}

RoutineFramePool::~RoutineFramePool() {
    if (m_arena->liveFrames == 0)
        delete m_arena;
    else
        m_arena->orphaned = true;
}

void* RoutineFramePool::AllocateFrame(size_t bytes) {
    World* world = World::CurrentOrNull();
    return Allocate(world ? &world->RoutineFrames() : nullptr, bytes);
}

void* RoutineFramePool::Allocate(RoutineFramePool* pool, size_t bytes) {
    static_assert(CLASS_BYTES % sizeof(FrameHeader) == 0);
    if (bytes > SIZE_MAX - sizeof(FrameHeader)) throw std::bad_alloc();
    size_t total = bytes + sizeof(FrameHeader);
    size_t sizeClass = (total + CLASS_BYTES - 1) / CLASS_BYTES - 1;
    Arena* arena = pool ? pool->m_arena : nullptr;
    FrameHeader* header;
    if (arena && sizeClass < FRAME_CLASSES) {
        header = static_cast<FrameHeader*>(arena->Take(sizeClass));
        ++arena->liveFrames;
        header->arena = arena;
    } else {
        if (arena) ++arena->oversizeFrames;
        header = static_cast<FrameHeader*>(::operator new(total));
        header->arena = nullptr;
    }
    header->sizeClass = sizeClass;
    return header + 1;
}

void RoutineFramePool::FreeFrame(void* frame) noexcept {
    if (!frame) return;
    FrameHeader* header = static_cast<FrameHeader*>(frame) - 1;
    Arena* arena = header->arena;
    if (!arena) {
        ::operator delete(header);
        return;
    }
    arena->Give(header, header->sizeClass);
    if (--arena->liveFrames == 0 && arena->orphaned) delete arena;
}

size_t RoutineFramePool::LiveFrames() const { return m_arena->liveFrames; }

size_t RoutineFramePool::OversizeFrames() const { return m_arena->oversizeFrames; }

size_t RoutineFramePool::ReservedBytes() const { return m_arena->chunks.size() * CHUNK_BYTES; }

}  // namespace engine
