// Pens, brushes and polygon regions, and the handle table that owns them.
//
// The table is created on first use and never destroyed, so that objects can
// be created during static initialisation (before main, in any order of
// translation units) and stay valid until the process ends.
#include <vector>

#include <pf/testing.h>

#include "gdi/dc.h"
#include "gdi/objects.h"

namespace pf {
namespace gdi {

Object *object_slots = nullptr;
uint32_t object_count = 0;

namespace {

struct Table {
  std::vector<Object> slots;
  std::vector<uint32_t> free_slots;
  int live[5] = {0, 0, 0, 0, 0};
  uintptr_t stock_pen = 0, stock_brush = 0;

  Table() {
    slots.reserve(64);
    free_slots.reserve(64);
    stock_pen = add_stock(Kind::Pen, RGB(0, 0, 0), 1);
    stock_brush = add_stock(Kind::Brush, RGB(255, 255, 255), 0);
  }

  uintptr_t add_stock(Kind kind, COLORREF colour, int width) {
    uint32_t index = (uint32_t)slots.size();
    slots.emplace_back();
    publish();
    Object &o = slots.back();
    o.kind = kind;
    o.stock = true;
    o.colour = colour;
    o.width = width;
    return handle_make(kind, index, o.gen);
  }

  // The slots, for the inlined lookup.
  void publish() {
    object_slots = slots.data();
    object_count = (uint32_t)slots.size();
  }

  // A free slot for a new object of `kind`, or -1 when the table is full.
  int64_t take(Kind kind) {
    uint32_t index;
    if (!free_slots.empty()) {
      index = free_slots.back();
      free_slots.pop_back();
    } else {
      if (slots.size() > kIndexMask)
        return -1;
      index = (uint32_t)slots.size();
      slots.emplace_back();
      publish();
    }
    Object &o = slots[index];
    o.kind = kind;
    o.stock = false;
    o.selected = 0;
    live[(int)kind]++;
    return index;
  }
};

Table &table() {
  static Table *t = new Table; // never destroyed: see the file comment
  return *t;
}

} // namespace

HPEN stock_pen() { return (HPEN)table().stock_pen; }
HBRUSH stock_brush() { return (HBRUSH)table().stock_brush; }

void object_release(const void *h) {
  if (Object *o = object_get(h, Kind::None))
    if (o->selected > 0)
      o->selected--;
}

int live_objects(Kind kind) { return table().live[(int)kind]; }

} // namespace gdi

LiveCounts live_counts() {
  using gdi::Kind;
  return LiveCounts{gdi::live_objects(Kind::Pen),
                    gdi::live_objects(Kind::Brush),
                    gdi::live_objects(Kind::Region), gdi::live_contexts()};
}

} // namespace pf

using pf::gdi::Kind;
using pf::gdi::Object;
using pf::gdi::table;

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle != PS_SOLID)
    return nullptr;
  pf::gdi::Table &t = table();
  int64_t index = t.take(Kind::Pen);
  if (index < 0)
    return nullptr;
  Object &o = t.slots[index];
  o.colour = color & 0x00FFFFFF;
  o.width = cWidth;
  return (HPEN)pf::gdi::handle_make(Kind::Pen, (uint32_t)index, o.gen);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  pf::gdi::Table &t = table();
  int64_t index = t.take(Kind::Brush);
  if (index < 0)
    return nullptr;
  Object &o = t.slots[index];
  o.colour = color & 0x00FFFFFF;
  o.width = 0;
  return (HBRUSH)pf::gdi::handle_make(Kind::Brush, (uint32_t)index, o.gen);
}

HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode) {
  if (!pptl || cPoint < 3 || (iMode != ALTERNATE && iMode != WINDING))
    return nullptr;
  pf::gdi::Table &t = table();
  int64_t index = t.take(Kind::Region);
  if (index < 0)
    return nullptr;
  Object &o = t.slots[index];
  o.points.assign(pptl, pptl + cPoint); // reuses the slot's storage
  o.mode = iMode;
  return (HRGN)pf::gdi::handle_make(Kind::Region, (uint32_t)index, o.gen);
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  Object *o = pf::gdi::object_get(ho, Kind::None);
  if (!o)
    return FALSE;
  if (o->stock)
    return TRUE; // default objects outlive every request to delete them
  if (o->selected > 0)
    return FALSE; // still selected into a context
  pf::gdi::Table &t = table();
  t.live[(int)o->kind]--;
  o->kind = Kind::None;
  o->gen++;
  o->points.clear();
  t.free_slots.push_back((uint32_t)(o - t.slots.data()));
  return TRUE;
}
