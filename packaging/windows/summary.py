#!/usr/bin/env python3
# Writes strings of a Windows Installer package's summary information in the
# code page that the summary declares, 1252, as Windows reads them. wixl and
# msibuild store the bytes they are given, UTF-8, whatever that code page is:
# the build gives them placeholders of the right length, and this replaces
# them in place, so that nothing else in the package moves. A string whose
# placeholder is missing or of another length (the title and keywords,
# which wixl fixes in English) is first given one through libmsi, msitools'
# own library, which rewrites the summary.
#   summary.py length TEXT           prints the length of TEXT in code page 1252
#   summary.py set MSI ID=TEXT...    replaces the string of property ID
# Exits with 1 and a message on a text that code page 1252 cannot hold or a
# package that does not hold what is expected.
import ctypes
import struct
import sys

import olefile

STREAM = '\x05SummaryInformation'
CODEPAGE_ID, CODEPAGE = 1, 1252
VT_I2, VT_LPSTR = 2, 30


def fail(why):
    sys.stderr.write('summary.py: %s\n' % why)
    sys.exit(1)


def encoded(text):
    try:
        return text.encode('cp1252')
    except UnicodeEncodeError:
        fail('"%s" does not fit Windows code page 1252' % text)


# The offsets of the values of the property set's one section, by id.
def value_offsets(data):
    if len(data) < 48 or data[:2] != b'\xfe\xff':
        fail('the summary information is not a property set')
    (count,) = struct.unpack_from('<I', data, 24)
    (section,) = struct.unpack_from('<I', data, 44)
    if count != 1 or section + 8 > len(data):
        fail('the summary information has not one section')
    (size, n) = struct.unpack_from('<II', data, section)
    if section + size > len(data) or section + 8 + 8 * n > len(data):
        fail('the summary information section overruns its stream')
    offsets = {}
    for i in range(n):
        pid, at = struct.unpack_from('<II', data, section + 8 + 8 * i)
        if at + 8 > size:
            fail('property %d lies outside its section' % pid)
        offsets[pid] = section + at
    return offsets


# Gives each property of `lengths` ({id: n}) a placeholder of n bytes
# through libmsi.
def reserve(path, lengths):
    try:
        msi = ctypes.CDLL('libmsi.so.0')
    except OSError as e:
        fail('no libmsi (msitools): %s' % e)
    p, u, s = ctypes.c_void_p, ctypes.c_uint, ctypes.c_char_p
    msi.libmsi_database_new.restype = p
    msi.libmsi_database_new.argtypes = [s, u, s, p]
    msi.libmsi_summary_info_new.restype = p
    msi.libmsi_summary_info_new.argtypes = [p, u, p]
    msi.libmsi_summary_info_set_string.argtypes = [p, ctypes.c_int, s, p]
    msi.libmsi_summary_info_persist.argtypes = [p, p]
    msi.libmsi_database_commit.argtypes = [p, p]
    msi.g_object_unref.argtypes = [p]
    error = p()
    transact = 4
    db = msi.libmsi_database_new(path.encode(), transact, None, ctypes.byref(error))
    if not db:
        fail('libmsi cannot open %s' % path)
    si = msi.libmsi_summary_info_new(db, len(lengths), ctypes.byref(error))
    ok = bool(si)
    for pid, n in sorted(lengths.items()):
        ok = ok and msi.libmsi_summary_info_set_string(si, pid, b'x' * n, ctypes.byref(error))
    ok = ok and msi.libmsi_summary_info_persist(si, ctypes.byref(error))
    ok = ok and msi.libmsi_database_commit(db, ctypes.byref(error))
    if si:
        msi.g_object_unref(si)
    msi.g_object_unref(db)
    if not ok:
        fail('libmsi cannot write the summary of %s' % path)


# The ids of `pairs` whose strings hold no placeholder of their length.
def unreserved(path, pairs):
    ole = olefile.OleFileIO(path)
    try:
        data = ole.openstream(STREAM).read()
    finally:
        ole.close()
    offsets = value_offsets(data)
    out = {}
    for pid, text in pairs:
        n = len(encoded(text)) + 1
        at = offsets.get(pid)
        if at is None or struct.unpack_from('<HxxI', data, at) != (VT_LPSTR, n):
            out[pid] = n - 1
    return out


def set_strings(path, pairs):
    missing = unreserved(path, pairs)
    if missing:
        reserve(path, missing)
    ole = olefile.OleFileIO(path, write_mode=True)
    try:
        data = bytearray(ole.openstream(STREAM).read())
        offsets = value_offsets(data)
        at = offsets.get(CODEPAGE_ID)
        if at is None or struct.unpack_from('<Hxxh', data, at) != (VT_I2, CODEPAGE):
            fail('the summary information does not declare code page 1252')
        for pid, text in pairs:
            value = encoded(text) + b'\0'
            at = offsets.get(pid)
            if at is None:
                fail('no property %d in the summary information' % pid)
            kind, size = struct.unpack_from('<HxxI', data, at)
            if kind != VT_LPSTR or size != len(value):
                fail('property %d is not a string of %d bytes' % (pid, len(value)))
            data[at + 8:at + 8 + size] = value
        ole.write_stream(STREAM, bytes(data))
    finally:
        ole.close()


def main(args):
    if len(args) == 2 and args[0] == 'length':
        print(len(encoded(args[1])))
        return
    if len(args) >= 2 and args[0] == 'set':
        pairs = []
        for arg in args[2:]:
            pid, eq, text = arg.partition('=')
            if not eq or not pid.isdigit():
                fail('not ID=TEXT: %s' % arg)
            pairs.append((int(pid), text))
        set_strings(args[1], pairs)
        return
    sys.stderr.write('usage: summary.py length TEXT | set MSI ID=TEXT...\n')
    sys.exit(2)


if __name__ == '__main__':
    main(sys.argv[1:])
