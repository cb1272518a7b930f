#pragma once

#include <cstddef>

namespace engine {

// Where the coroutine frames of frame routines come from. A burning trail starts and ends
// thousands of short routines a frame (an ignite delay and a glow per grain); a heap allocation
// and release for each was a fifth of such a frame. The pool hands out frames in size classes of
// 64 bytes, cut from chunks it keeps, and takes each one back onto its class's free list, so that
// a routine started in a busy frame usually takes the place of one that just ended. The chunks
// stay until the pool goes: what a World keeps is what its busiest frame needed.
//
// A coroutine's frame is allocated when the coroutine function is called, before anyone knows
// which component will run it (CoroutineUtils::Delay has no component to ask), so a frame comes
// from the pool of the current World's routine scheduler (World::Current). Frames made while no
// World exists, or too large for the largest class, come from the heap as before.
//
// Every frame carries a 16-byte header naming where it came from, so it goes back there wherever
// it is freed. A frame may outlive its pool's owner (a Routine never handed to StartRoutine and
// kept past its World): the chunks are released when both the owner and the last of its frames
// are gone. Like the World, a pool and its frames belong to one thread.
class RoutineFramePool {
public:
    static constexpr size_t CLASS_BYTES = 64;
    static constexpr size_t FRAME_CLASSES = 32;       // blocks of 64 to 2048 bytes, header included
    static constexpr size_t CHUNK_BYTES = 64 * 1024;  // the blocks are cut from chunks this large

    RoutineFramePool();
    ~RoutineFramePool();
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    // The routine promise's operator new and delete: a frame from the current World's pool.
    // AllocateFrame throws std::bad_alloc when memory is exhausted.
    static void* AllocateFrame(size_t bytes);
    static void FreeFrame(void* frame) noexcept;
    // A frame from the given pool; from the heap when there is none or the frame is too large.
    static void* Allocate(RoutineFramePool* pool, size_t bytes);

    // Blocks handed out and not yet freed (frames, and the scheduler's bookkeeping of each
    // routine); frames sent to the heap as too large; bytes of the chunks kept.
    size_t LiveFrames() const;
    size_t OversizeFrames() const;
    size_t ReservedBytes() const;

private:
    struct Arena;
    struct FrameHeader;

    Arena* m_arena;  // shared with the live frames; see ~RoutineFramePool
};

}  // namespace engine
