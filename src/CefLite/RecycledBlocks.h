// Per-thread recycling of fixed-size memory blocks for the value classes.
//
// A page call builds and drops thousands of small values at once (a 1,000-user list
// is some 20,000), more than the general allocator's per-thread cache holds; the rest
// of its free lists are slower and get swept on the next large allocation. Here each
// thread keeps the blocks it frees in an array of its own and hands them out again.
// An array rather than a list linked through the blocks: taking a block then needs no
// read of the block's own memory, which has mostly left the cache since it was freed.
//
// Thread safety: an array is touched only by its own thread. A value made on one thread
// and released on another leaves its block with the releasing thread, which is sound
// because every block is plain memory from ::operator new. A thread keeps at most
// kMaxBlocks blocks (beyond that, and when its array cannot grow, blocks go back to
// ::operator delete) and returns them all when it exits; blocks freed after that go
// straight back too.
//
// Under AddressSanitizer and ThreadSanitizer every block goes straight back to the
// allocator, so that a use after free of a value is still caught there.
//
// The arrays are reached through the initial-exec TLS model: a value is made or freed
// by the thousand per request, and this model costs one instruction where the dynamic
// model calls into the loader each time. They take a few dozen bytes of the static TLS
// block, well inside what the loader keeps for libraries loaded later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VESK_RECYCLE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VESK_RECYCLE_BLOCKS 0
#endif
#endif
#ifndef VESK_RECYCLE_BLOCKS
#define VESK_RECYCLE_BLOCKS 1
#endif

template <size_t kBlockSize>
class RecycledBlocks {
 public:
  static void* Allocate() {
    if (!VESK_RECYCLE_BLOCKS) return ::operator new(kBlockSize);
    FreeBlocks& kept = freeBlocks_;
    if (kept.count > 0) return kept.blocks[--kept.count];
    return ::operator new(kBlockSize);
  }

  // Never throws: it is called from operator delete.
  static void Free(void* memory) noexcept {
    if (!VESK_RECYCLE_BLOCKS) {
      ::operator delete(memory);
      return;
    }
    FreeBlocks& kept = freeBlocks_;
    if (kept.count == kept.capacity && !Grow(kept)) {
      ::operator delete(memory);
      return;
    }
    kept.blocks[kept.count++] = memory;
  }

 private:
  // Enough for the largest answers the bridge builds, at a few MiB per thread.
  static constexpr uint32_t kMaxBlocks = 32768;
  static constexpr uint32_t kFirstCapacity = 256;

  // Trivially destructible, so the thread-local needs no guard on each access.
  struct FreeBlocks {
    void** blocks;
    uint32_t count;
    uint32_t capacity;
    bool closed;  // the thread is exiting and its blocks went back
  };

  // Returns this thread's blocks when it exits.
  struct Drain {
    ~Drain() {
      FreeBlocks& kept = freeBlocks_;
      for (uint32_t i = 0; i < kept.count; ++i) ::operator delete(kept.blocks[i]);
      delete[] kept.blocks;
      kept = FreeBlocks{nullptr, 0, 0, true};
    }
  };

  // Doubles the array up to kMaxBlocks; false when it may not or cannot grow.
  static bool Grow(FreeBlocks& kept) noexcept {
    if (kept.closed || kept.capacity >= kMaxBlocks) return false;
    const uint32_t capacity = kept.capacity == 0 ? kFirstCapacity : kept.capacity * 2;
    void** blocks = new (std::nothrow) void*[capacity];
    if (!blocks) return false;
    if (kept.capacity == 0) {
      static thread_local Drain drain;  // destroyed when this thread exits
      (void)drain;
    }
    for (uint32_t i = 0; i < kept.count; ++i) blocks[i] = kept.blocks[i];
    delete[] kept.blocks;
    kept.blocks = blocks;
    kept.capacity = capacity;
    return true;
  }

  static thread_local FreeBlocks freeBlocks_ __attribute__((tls_model("initial-exec")));
};

template <size_t kBlockSize>
thread_local typename RecycledBlocks<kBlockSize>::FreeBlocks RecycledBlocks<kBlockSize>::freeBlocks_
    __attribute__((tls_model("initial-exec"))){};
