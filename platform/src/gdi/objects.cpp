// Pens, brushes and polygon regions, and the handle table that owns them.
//
// The table is created on first use and never destroyed, so that objects can
// be created during static initialisation (before main, in any order of
// translation units) and stay valid until the process ends.
#include <pf/testing.h>

#include "gdi/dc.h"
#include "gdi/objects.h"

namespace pf {
namespace gdi {

Object *object_slots = nullptr;
uint32_t object_count = 0;

namespace {

struct Table : SlotTable<Object> {
  void *stock_pen, *stock_brush;

  Table() : SlotTable(&object_slots, &object_count, 64) {
    stock_pen = add(Kind::Pen, RGB(0, 0, 0), 1, true);
    stock_brush = add(Kind::Brush, RGB(255, 255, 255), 0, true);
  }

  // A new object of `kind` and its handle, or null when the table is full.
  Object *take(Kind kind, void **handle) {
    const int64_t index = SlotTable::take();
    if (index < 0)
      return nullptr;
    Object &o = slots[index];
    o.kind = kind;
    o.stock = false;
    o.selected = 0;
    *handle = (void *)handle_make(kind, (uint32_t)index, o.gen);
    return &o;
  }

  // A new pen or brush and its handle, or null when the table is full.
  void *add(Kind kind, COLORREF colour, int width, bool stock = false) {
    void *h = nullptr;
    if (Object *o = take(kind, &h)) {
      o->stock = stock;
      o->colour = colour & 0x00FFFFFF;
      o->width = width;
    }
    return h;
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

int live_objects(Kind kind) {
  int n = 0;
  for (const Object &o : table().slots)
    n += o.kind == kind && !o.stock;
  return n;
}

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
  return iStyle == PS_SOLID ? (HPEN)table().add(Kind::Pen, color, cWidth)
                            : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return (HBRUSH)table().add(Kind::Brush, color, 0);
}

HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode) {
  if (!pptl || cPoint < 3 || (iMode != ALTERNATE && iMode != WINDING))
    return nullptr;
  void *h = nullptr;
  Object *o = table().take(Kind::Region, &h);
  if (!o)
    return nullptr;
  o->points.assign(pptl, pptl + cPoint); // reuses the slot's storage
  o->mode = iMode;
  return (HRGN)h;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  Object *o = pf::gdi::object_get(ho, Kind::None);
  if (!o)
    return FALSE;
  if (o->stock)
    return TRUE; // default objects outlive every request to delete them
  if (o->selected > 0)
    return FALSE; // still selected into a context
  o->kind = Kind::None;
  o->points.clear();
  table().give(*o);
  return TRUE;
}
