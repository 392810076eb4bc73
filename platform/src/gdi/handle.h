// Handles of pens, brushes, regions and device contexts: packing and
// unpacking, and the table of slots behind them.
#ifndef PF_GDI_HANDLE_H
#define PF_GDI_HANDLE_H

#include <stdint.h>

#include <vector>

namespace pf {
namespace gdi {

// A handle is not a pointer: it packs a kind tag, a slot index and the
// slot's generation, so that a stale, foreign or made-up value is recognised
// and ignored instead of being dereferenced.
enum class Kind : uint8_t { None = 0, Pen = 1, Brush = 2, Region = 3, Dc = 4 };

constexpr unsigned kTagBits = 4;
constexpr unsigned kIndexBits = sizeof(uintptr_t) >= 8 ? 28 : 16;
constexpr uintptr_t kTagMask = (uintptr_t(1) << kTagBits) - 1;
constexpr uintptr_t kIndexMask = (uintptr_t(1) << kIndexBits) - 1;
constexpr unsigned kGenShift = kTagBits + kIndexBits;
constexpr uintptr_t kGenMask =
    (uintptr_t(1) << (8 * sizeof(uintptr_t) - kGenShift)) - 1;

inline uintptr_t handle_make(Kind kind, uint32_t index, uint32_t gen) {
  return ((uintptr_t)gen & kGenMask) << kGenShift |
         ((uintptr_t)index & kIndexMask) << kTagBits | (uintptr_t)kind;
}
// The slot that `h` names among `count` slots, if its tag is `kind` and its
// generation the slot's; the caller checks that the slot is live.
template <typename T>
inline T *handle_slot(T *slots, uint32_t count, const void *h, Kind kind) {
  const uintptr_t v = (uintptr_t)h;
  const uint32_t index = (uint32_t)((v >> kTagBits) & kIndexMask);
  if ((v & kTagMask) != (uintptr_t)kind || index >= count ||
      ((uintptr_t)slots[index].gen & kGenMask) != ((v >> kGenShift) & kGenMask))
    return nullptr;
  return &slots[index];
}

// The slots behind one kind of handle. A freed slot is reused with its
// generation bumped, so that the handles it had name nothing any more. The
// slots' address and count are published for the inlined lookups.
template <typename T> struct SlotTable {
  std::vector<T> slots;
  std::vector<uint32_t> free_slots;
  T **published;
  uint32_t *count;

  SlotTable(T **p, uint32_t *n, size_t room) : published(p), count(n) {
    slots.reserve(room);
    free_slots.reserve(room);
  }
  // A free slot, or -1 when every index is taken.
  int64_t take() {
    if (!free_slots.empty()) {
      const uint32_t index = free_slots.back();
      free_slots.pop_back();
      return index;
    }
    if (slots.size() > kIndexMask)
      return -1;
    slots.emplace_back();
    *published = slots.data();
    *count = (uint32_t)slots.size();
    return (int64_t)slots.size() - 1;
  }
  void give(T &slot) {
    slot.gen++;
    free_slots.push_back((uint32_t)(&slot - slots.data()));
  }
  // Slots taken and not given back.
  int taken() const { return (int)(slots.size() - free_slots.size()); }
};

} // namespace gdi
} // namespace pf

#endif
