// Coroutine frames from the routine scheduler's pool: a freed frame's place is reused, frames stay
// apart and aligned, frames too large (or made with no World) come from the heap, and a frame may
// outlive the pool's owner. The sanitizer build checks that every frame goes back where it came
// from and that nothing is touched after it is freed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/scene/RoutineFramePool.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::Routine;
using engine::RoutineFramePool;

constexpr size_t HEADER_BYTES = 16;
constexpr size_t LARGEST_POOLED = RoutineFramePool::FRAME_CLASSES * RoutineFramePool::CLASS_BYTES - HEADER_BYTES;

TEST(RoutineFramePoolTest, AFreedFrameIsTakenAgainByAFrameOfItsClass) {
    RoutineFramePool pool;
    void* first = RoutineFramePool::Allocate(&pool, 200);
    RoutineFramePool::FreeFrame(first);
    void* larger = RoutineFramePool::Allocate(&pool, 400);  // another class: a new place
    void* same = RoutineFramePool::Allocate(&pool, 180);     // 196 and 216 bytes: both in the 256-byte class
    EXPECT_NE(larger, first);
    EXPECT_EQ(same, first);
    EXPECT_EQ(pool.LiveFrames(), 2u);
    RoutineFramePool::FreeFrame(larger);
    RoutineFramePool::FreeFrame(same);
    EXPECT_EQ(pool.LiveFrames(), 0u);
}

TEST(RoutineFramePoolTest, FramesStartAndEndFreedInAnyOrderKeepTheirChunks) {
    RoutineFramePool pool;
    std::vector<void*> frames;
    for (int round = 0; round < 50; ++round) {
        for (size_t i = 0; i < 200; ++i) frames.push_back(RoutineFramePool::Allocate(&pool, 48 + (i % 7) * 90));
        // Free every other one first, then the rest: the free lists are reused out of order.
        for (size_t i = 0; i < frames.size(); i += 2) RoutineFramePool::FreeFrame(frames[i]);
        for (size_t i = 1; i < frames.size(); i += 2) RoutineFramePool::FreeFrame(frames[i]);
        frames.clear();
    }
    EXPECT_EQ(pool.LiveFrames(), 0u);
    // 200 frames of at most 640 bytes fit in two chunks; fifty rounds take no more.
    EXPECT_LE(pool.ReservedBytes(), 2 * RoutineFramePool::CHUNK_BYTES);
}

TEST(RoutineFramePoolTest, FramesAreAlignedAndDoNotOverlap) {
    RoutineFramePool pool;
    struct Frame {
        unsigned char* bytes;
        size_t size;
    };
    std::vector<Frame> frames;
    for (size_t size : {1u, 15u, 16u, 47u, 48u, 49u, 500u, 2000u, 2032u, 2033u, 9000u}) {
        auto* bytes = static_cast<unsigned char*>(RoutineFramePool::Allocate(&pool, size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
        std::memset(bytes, static_cast<int>(frames.size() + 1), size);
        frames.push_back({bytes, size});
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        for (size_t b = 0; b < frames[i].size; ++b)
            ASSERT_EQ(frames[i].bytes[b], i + 1) << "frame of " << frames[i].size << " bytes, byte " << b;
        RoutineFramePool::FreeFrame(frames[i].bytes);
    }
}

struct SizeCase {
    const char* name;
    size_t bytes;
    bool pooled;
};
using testsupport::PrintTo;  // rows print their name in listings

class RoutineFrameSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RoutineFrameSizeTest, FramesBeyondTheLargestClassComeFromTheHeap) {
    const SizeCase& c = GetParam();
    RoutineFramePool pool;
    void* frame = RoutineFramePool::Allocate(&pool, c.bytes);
    std::memset(frame, 0x5a, c.bytes);
    EXPECT_EQ(pool.LiveFrames(), c.pooled ? 1u : 0u);
    EXPECT_EQ(pool.OversizeFrames(), c.pooled ? 0u : 1u);
    EXPECT_EQ(pool.ReservedBytes(), c.pooled ? RoutineFramePool::CHUNK_BYTES : 0u);
    RoutineFramePool::FreeFrame(frame);
    EXPECT_EQ(pool.LiveFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoutineFrameSizeTest,
                         ::testing::Values(SizeCase{"Small", 24, true}, SizeCase{"LargestPooled", LARGEST_POOLED, true},
                                           SizeCase{"OneByteTooLarge", LARGEST_POOLED + 1, false},
                                           SizeCase{"LargerThanAChunk", 2 * RoutineFramePool::CHUNK_BYTES, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(RoutineFramePoolTest, WithoutAPoolFramesComeFromTheHeap) {
    RoutineFramePool pool;
    void* frame = RoutineFramePool::Allocate(nullptr, 100);
    std::memset(frame, 1, 100);
    RoutineFramePool::FreeFrame(frame);
    EXPECT_EQ(pool.ReservedBytes(), 0u);
    RoutineFramePool::FreeFrame(nullptr);
}

TEST(RoutineFramePoolTest, AFrameMayOutliveThePoolsOwner) {
    auto pool = std::make_unique<RoutineFramePool>();
    auto* kept = static_cast<unsigned char*>(RoutineFramePool::Allocate(pool.get(), 300));
    void* freed = RoutineFramePool::Allocate(pool.get(), 300);
    RoutineFramePool::FreeFrame(freed);
    pool.reset();
    // The chunk holding the kept frame is still there until the frame goes.
    std::memset(kept, 7, 300);
    EXPECT_EQ(kept[299], 7);
    RoutineFramePool::FreeFrame(kept);
}

// Routines through a World: its scheduler's pool serves them.
Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
}

Routine NestedFrames(int count) { co_await Frames(count); }

// Keeps a large array across a wait, so its frame is larger than the largest class.
Routine Large(int* sum) {
    std::array<int, 1024> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
    co_await engine::NextFrame{};
    for (int v : values) *sum += v;
}

class RoutineFramesInAWorldTest : public WorldTest {
protected:
    RoutineFramePool& Pool() { return World().RoutineFrames(); }
};

TEST_F(RoutineFramesInAWorldTest, FramesOfEndedRoutinesAreReusedByTheNextOnes) {
    Probe& p = MakeProbe("Runner");
    size_t before = Pool().LiveFrames();
    for (int i = 0; i < 1000; ++i) p.StartRoutine(NestedFrames(2));
    // Each routine, the one it waits for, and the scheduler's bookkeeping of it.
    EXPECT_EQ(Pool().LiveFrames(), before + 3000);
    World().RunFrames(3);
    EXPECT_EQ(World().RoutineCount(), 0u);
    EXPECT_EQ(Pool().LiveFrames(), before);
    size_t reserved = Pool().ReservedBytes();
    for (int i = 0; i < 1000; ++i) p.StartRoutine(NestedFrames(2));
    World().RunFrames(3);
    EXPECT_EQ(Pool().ReservedBytes(), reserved);
    EXPECT_EQ(Pool().OversizeFrames(), 0u);
}

TEST_F(RoutineFramesInAWorldTest, StoppedRoutinesGiveTheirFramesBack) {
    Probe& p = MakeProbe("Runner");
    size_t before = Pool().LiveFrames();
    for (int i = 0; i < 10; ++i) p.StartRoutine(NestedFrames(100));
    World().RunFrames(2);
    EXPECT_EQ(Pool().LiveFrames(), before + 30);
    World().Destroy(p.GetSceneObject());
    World().RunFrames(2);  // stopped at the end of the first frame, freed in the next routine stage
    EXPECT_EQ(Pool().LiveFrames(), before);
}

TEST_F(RoutineFramesInAWorldTest, ALargeRoutineRunsFromTheHeap) {
    Probe& p = MakeProbe("Runner");
    int sum = 0;
    p.StartRoutine(Large(&sum));
    EXPECT_EQ(Pool().OversizeFrames(), 1u);
    World().RunFrames(2);
    EXPECT_EQ(sum, 1023 * 1024 / 2);
}

TEST_F(RoutineFramesInAWorldTest, ARoutineNeverStartedMayBeDestroyedAfterItsWorld) {
    size_t before = Pool().LiveFrames();
    Routine kept = NestedFrames(1);
    EXPECT_EQ(Pool().LiveFrames(), before + 1);
    EndWorld();
    EXPECT_TRUE(kept.Valid());
    kept = Routine();  // freed into the orphaned pool, which goes with it
    Routine made = NestedFrames(1);  // no World: from the heap
    EXPECT_TRUE(made.Valid());
}

}  // namespace
}  // namespace enginetest
