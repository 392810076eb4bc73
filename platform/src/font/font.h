// The default font of every device context: a proportional bitmap font,
// 16 pixels a line, covering the Latin-1 code page.
#ifndef PF_FONT_H
#define PF_FONT_H

#include <stdint.h>

namespace pf {

constexpr int kFontHeight = 16; // one line: the cell height of every glyph

struct Glyph {
  uint8_t advance;               // cell width in pixels, 1..16
  uint16_t rows[kFontHeight];    // row 0 at the top; bit i set = ink at
                                 // column i of the cell (bit 0 leftmost)
};

// The glyph of a Latin-1 byte. Bytes without a drawing of their own get a
// box glyph, never a null reference.
const Glyph &font_glyph(unsigned char c);

// Width in pixels of the first n bytes of s.
int font_text_width(const char *s, int n);

} // namespace pf

#endif
