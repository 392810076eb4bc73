// The object table: pens, brushes and polygon regions behind their handles.
#ifndef PF_GDI_OBJECTS_H
#define PF_GDI_OBJECTS_H

#include <stdint.h>

#include <vector>

#include <windows.h>

#include "gdi/handle.h"

namespace pf {
namespace gdi {

struct Object {
  Kind kind = Kind::None;
  bool stock = false;        // default objects: never deleted, never counted
  uint32_t gen = 1;          // bumped when the slot is freed
  int selected = 0;          // contexts that hold it right now
  COLORREF colour = 0;       // pens and brushes
  int width = 0;             // pens, as created
  std::vector<POINT> points; // regions: the polygon, capacity kept on reuse
  int mode = ALTERNATE;      // regions: fill rule
};

// The object table's slots, kept up to date by the table as it grows, so
// that the lookup every drawing call makes is inlined.
extern Object *object_slots;
extern uint32_t object_count;

// The live object behind `h` if it is of `kind` (Kind::None: any kind).
inline Object *object_get(const void *h, Kind kind) {
  if (kind == Kind::None) {
    kind = (Kind)((uintptr_t)h & kTagMask);
    if (kind != Kind::Pen && kind != Kind::Brush && kind != Kind::Region)
      return nullptr;
  }
  Object *o = handle_slot(object_slots, object_count, h, kind);
  return o && o->kind == kind ? o : nullptr;
}
HPEN stock_pen();
HBRUSH stock_brush();
// Selection bookkeeping: an object selected into a context cannot be deleted.
void object_release(const void *h);
int live_objects(Kind kind);

} // namespace gdi
} // namespace pf

#endif
