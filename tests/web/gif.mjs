// A GIF decoder of its own, for checking the pages' clips without the
// library that wrote them: every frame composited as a browser shows it
// (each frame over the one before, its transparent pixels keeping what was
// there), with its delay in hundredths and the number of loops.

function lzw(data, minSize, count) {
  const out = new Uint8Array(count);
  const clear = 1 << minSize, end = clear + 1;
  let size = minSize + 1, next = end + 1;
  const prefix = new Int32Array(4096), suffix = new Uint8Array(4096), length = new Int32Array(4096);
  for (let i = 0; i < clear; i++) {
    suffix[i] = i;
    length[i] = 1;
    prefix[i] = -1;
  }
  let bits = 0, acc = 0, pos = 0, at = 0, previous = -1;
  const stack = new Uint8Array(4096);
  while (pos < data.length || bits >= size) {
    while (bits < size && pos < data.length) {
      acc |= data[pos++] << bits;
      bits += 8;
    }
    if (bits < size) break;
    const code = acc & ((1 << size) - 1);
    acc >>>= size;
    bits -= size;
    if (code === clear) {
      size = minSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    if (code === end) break;
    let c = code, first;
    if (code < next) {
      // A known code.
    } else if (code === next && previous >= 0) {
      c = previous;
    } else {
      throw new Error(`bad LZW code ${code}`);
    }
    let n = 0;
    for (let k = c; k >= 0; k = prefix[k]) stack[n++] = suffix[k];
    first = stack[n - 1];
    for (let k = n - 1; k >= 0 && at < count; k--) out[at++] = stack[k];
    if (code === next && previous >= 0 && at < count) out[at++] = first;
    if (previous >= 0 && next < 4096) {
      prefix[next] = previous;
      suffix[next] = first;
      length[next] = length[previous] + 1;
      next++;
      if (next === 1 << size && size < 12) size++;
    }
    previous = code;
  }
  if (at !== count) throw new Error(`frame holds ${at} pixels of ${count}`);
  return out;
}

// {width, height, loops, frames: [{rgb, delay}]} of the GIF in BUFFER.
export function decodeGif(buffer) {
  const b = buffer;
  const sig = b.toString('latin1', 0, 6);
  if (sig !== 'GIF89a' && sig !== 'GIF87a') throw new Error('not a GIF');
  const width = b.readUInt16LE(6), height = b.readUInt16LE(8);
  let pos = 13, global = null, loops = null;
  if (b[10] & 0x80) {
    const n = 2 << (b[10] & 7);
    global = b.subarray(pos, pos + 3 * n);
    pos += 3 * n;
  }
  const screen = Buffer.alloc(width * height * 3);
  const frames = [];
  let delay = 0, transparent = -1;
  const blocks = () => {
    const parts = [];
    while (b[pos] !== 0) {
      parts.push(b.subarray(pos + 1, pos + 1 + b[pos]));
      pos += 1 + b[pos];
    }
    pos++;
    return Buffer.concat(parts);
  };
  for (;;) {
    const kind = b[pos++];
    if (kind === 0x3B) break;
    if (kind === 0x21) {
      const label = b[pos++];
      const data = blocks();
      if (label === 0xF9) {
        delay = data.readUInt16LE(1);
        transparent = data[0] & 1 ? data[3] : -1;
      } else if (label === 0xFF && data.toString('latin1', 0, 11) === 'NETSCAPE2.0') {
        loops = data.readUInt16LE(12);
      }
      continue;
    }
    if (kind !== 0x2C) throw new Error(`unknown block ${kind} at ${pos - 1}`);
    const x = b.readUInt16LE(pos), y = b.readUInt16LE(pos + 2);
    const w = b.readUInt16LE(pos + 4), h = b.readUInt16LE(pos + 6), flags = b[pos + 8];
    pos += 9;
    let table = global;
    if (flags & 0x80) {
      const n = 2 << (flags & 7);
      table = b.subarray(pos, pos + 3 * n);
      pos += 3 * n;
    }
    if (flags & 0x40) throw new Error('interlaced frame');
    const minSize = b[pos++];
    const index = lzw(blocks(), minSize, w * h);
    for (let r = 0; r < h; r++)
      for (let c = 0; c < w; c++) {
        const i = index[r * w + c];
        if (i === transparent) continue;
        const o = ((y + r) * width + x + c) * 3;
        screen[o] = table[3 * i];
        screen[o + 1] = table[3 * i + 1];
        screen[o + 2] = table[3 * i + 2];
      }
    frames.push({ rgb: Buffer.from(screen), delay });
    delay = 0;
    transparent = -1;
  }
  return { width, height, loops, frames };
}
