#!/usr/bin/env python3
# Reads a Windows executable's resources as Windows does, with nothing
# beyond Python; the installer takes the programs' version from it, and the
# tests what Explorer and the window show.
#   pe_info.py sections EXE      one section name a line
#   pe_info.py file-version EXE  the version resource's a.b.c.d
#   pe_info.py manifest EXE      the manifest resource (RT_MANIFEST 1)
#   pe_info.py version EXE       the version resource: FIXED a.b.c.d, then
#                                one KEY=VALUE a line per string of each
#                                string table, as LANGCP:KEY=VALUE
#   pe_info.py icon EXE          the icon group's images: WxH bpp, one a line
#   pe_info.py icon-image EXE N  image N of the icon group as stored (a PNG
#                                file or a DIB)
# Exits with 1 and a message when the file is not what it should be.
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def fail(why):
    sys.stderr.write('pe_info.py: %s\n' % why)
    sys.exit(1)


class Pe:
    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b'MZ':
            fail('%s: not an executable' % path)
        (pe,) = struct.unpack_from('<I', d, 0x3C)
        if d[pe:pe + 4] != b'PE\0\0':
            fail('%s: no PE header' % path)
        (nsec, ) = struct.unpack_from('<H', d, pe + 6)
        (optsize, ) = struct.unpack_from('<H', d, pe + 20)
        opt = pe + 24
        (magic, ) = struct.unpack_from('<H', d, opt)
        dirs = opt + (112 if magic == 0x20B else 96)
        self.rsrc_rva, _ = struct.unpack_from('<II', d, dirs + 2 * 8)
        self.sections = []
        at = opt + optsize
        for i in range(nsec):
            name, vsize, va, rawsize, raw = struct.unpack_from('<8sIIII', d, at + 40 * i)
            name = name.rstrip(b'\0').decode('latin-1')
            if name.startswith('/'):  # a long name, in the string table
                (symtab, nsym) = struct.unpack_from('<II', d, pe + 12)
                strings = symtab + 18 * nsym
                off = strings + int(name[1:])
                name = d[off:d.index(b'\0', off)].decode('latin-1')
            self.sections.append((name, vsize, va, rawsize, raw))

    def offset(self, rva):
        for name, vsize, va, rawsize, raw in self.sections:
            if va <= rva < va + max(vsize, rawsize):
                return raw + rva - va
        fail('address %#x lies in no section' % rva)

    # The resources as {(type, id): data}, first language of each.
    def resources(self):
        if not self.rsrc_rva:
            return {}
        base = self.offset(self.rsrc_rva)
        d = self.data

        def entries(at):
            named, ids = struct.unpack_from('<HH', d, at + 12)
            for i in range(named + ids):
                key, target = struct.unpack_from('<II', d, at + 16 + 8 * i)
                yield key, target

        out = {}
        for rtype, t in entries(base):
            for rid, r in entries(base + (t & 0x7FFFFFFF)):
                for lang, leaf in entries(base + (r & 0x7FFFFFFF)):
                    rva, size = struct.unpack_from('<II', d, base + leaf)
                    at = self.offset(rva)
                    out.setdefault((rtype, rid), d[at:at + size])
        return out


# A version resource's node: (key, value bytes, children, end offset).
def version_node(b, at):
    length, vlen, vtype = struct.unpack_from('<HHH', b, at)
    end = at + length
    k = at + 6
    key_end = k
    while b[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = b[k:key_end].decode('utf-16-le')
    v = (key_end + 2 + 3) & ~3
    vbytes = vlen * 2 if vtype == 1 else vlen
    value = b[v:v + vbytes]
    children = []
    c = (v + vbytes + 3) & ~3
    while c < end:
        child = version_node(b, c)
        children.append(child)
        c = (child[3] + 3) & ~3
    return key, value, children, end


def fixed_version(pe):
    b = pe.resources().get((RT_VERSION, 1))
    if b is None:
        fail('no version resource')
    key, value, children, _ = version_node(b, 0)
    if key != 'VS_VERSION_INFO' or len(value) < 52:
        fail('the version resource has no fixed part')
    sig, _, ms, ls = struct.unpack_from('<IIII', value, 0)
    if sig != 0xFEEF04BD:
        fail('the version resource has no fixed part')
    return '%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF), children


def version(pe):
    fixed, children = fixed_version(pe)
    print('FIXED ' + fixed)
    for ckey, _, tables, _ in children:
        if ckey != 'StringFileInfo':
            continue
        for lang, _, strings, _ in tables:
            for k, v, _, _ in strings:
                print('%s:%s=%s' % (lang, k, v.decode('utf-16-le').rstrip('\0')))


def icons(pe):
    res = pe.resources()
    group = next((v for (t, _), v in sorted(res.items()) if t == RT_GROUP_ICON), None)
    if group is None:
        fail('no icon group')
    (count, ) = struct.unpack_from('<H', group, 4)
    out = []
    for i in range(count):
        w, h, _, _, _, bpp, _, rid = struct.unpack_from('<BBBBHHIH', group, 6 + 14 * i)
        out.append((w or 256, h or 256, bpp, res.get((RT_ICON, rid))))
    return out


def main(args):
    if len(args) < 2:
        sys.stderr.write(__doc__ or 'usage: pe_info.py WHAT EXE\n')
        sys.exit(2)
    pe = Pe(args[1])
    if args[0] == 'sections':
        for s in pe.sections:
            print(s[0])
    elif args[0] == 'manifest':
        m = pe.resources().get((RT_MANIFEST, 1))
        if m is None:
            fail('no manifest resource')
        sys.stdout.write(m.decode('utf-8'))
    elif args[0] == 'file-version':
        print(fixed_version(pe)[0])
    elif args[0] == 'version':
        version(pe)
    elif args[0] == 'icon':
        for w, h, bpp, _ in icons(pe):
            print('%dx%d %d' % (w, h, bpp))
    elif args[0] == 'icon-image' and len(args) == 3:
        images = icons(pe)
        n = int(args[2])
        if not 0 <= n < len(images) or images[n][3] is None:
            fail('no icon image %d' % n)
        sys.stdout.buffer.write(images[n][3])
    else:
        sys.stderr.write('pe_info.py: unknown request %s\n' % args[0])
        sys.exit(2)


if __name__ == '__main__':
    main(sys.argv[1:])
