// Per-thread recycling of fixed-size memory blocks for the value classes.
//
// A page call builds and drops thousands of small values at once (a 1,000-user list
// is some 20,000), more than the general allocator's per-thread cache holds; the rest
// of its free lists are slower and get swept on the next large allocation. Here each
// thread keeps the blocks it frees on a list of its own and hands them out again.
//
// Thread safety: a list is touched only by its own thread. A value made on one thread
// and released on another leaves its block on the releasing thread's list, which is
// sound because every block is plain memory from ::operator new. A list holds at most
// kMaxBlocks blocks (beyond that, blocks go back to ::operator delete) and is emptied
// when its thread exits; blocks freed after that go straight back too.
//
// Under AddressSanitizer and ThreadSanitizer every block goes straight back to the
// allocator, so that a use after free of a value is still caught there.
//
// The lists use the initial-exec TLS model: a value is made or freed by the thousand
// per request, and this model reaches a list with one instruction where the dynamic
// model calls into the loader each time. The lists take a few dozen bytes of the
// static TLS block, well inside what the loader keeps for libraries loaded later.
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
  static_assert(kBlockSize >= sizeof(void*), "a free block holds the link to the next one");

  static void* Allocate() {
    if (!VESK_RECYCLE_BLOCKS) return ::operator new(kBlockSize);
    FreeList& list = freeList_;
    if (Block* block = list.head) {
      list.head = block->next;
      --list.count;
      return block;
    }
    return ::operator new(kBlockSize);
  }

  static void Free(void* memory) {
    if (!VESK_RECYCLE_BLOCKS) {
      ::operator delete(memory);
      return;
    }
    FreeList& list = freeList_;
    if (!list.drainOnExit) ScheduleDrain(list);
    if (list.closed || list.count >= kMaxBlocks) {
      ::operator delete(memory);
      return;
    }
    auto* block = static_cast<Block*>(memory);
    block->next = list.head;
    list.head = block;
    ++list.count;
  }

 private:
  // Enough for the largest answers the bridge builds, at a few MiB per thread.
  static constexpr uint32_t kMaxBlocks = 32768;

  struct Block {
    Block* next;
  };

  // Trivially destructible, so the thread-local needs no guard on each access.
  struct FreeList {
    Block* head;
    uint32_t count;
    bool drainOnExit;  // the Drain below is registered for this thread
    bool closed;       // the thread is exiting and the list was emptied
  };

  struct Drain {
    ~Drain() {
      FreeList& list = freeList_;
      while (Block* block = list.head) {
        list.head = block->next;
        ::operator delete(block);
      }
      list.count = 0;
      list.closed = true;
    }
  };

  static void ScheduleDrain(FreeList& list) {
    static thread_local Drain drain;  // destroyed when this thread exits
    (void)drain;
    list.drainOnExit = true;
  }

  static thread_local FreeList freeList_ __attribute__((tls_model("initial-exec")));
};

template <size_t kBlockSize>
thread_local typename RecycledBlocks<kBlockSize>::FreeList RecycledBlocks<kBlockSize>::freeList_
    __attribute__((tls_model("initial-exec"))){};
