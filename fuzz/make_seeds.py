#!/usr/bin/env python3
"""Writes the small committed seed corpus of each fuzz target into
fuzz/corpus/<target>/. The seeds are valid or nearly valid inputs, so that the
fuzzer starts from the interesting paths; rerun after a format change."""
import base64
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def u16(v):
    return struct.pack(">H", v)


def u32(v):
    return struct.pack(">I", v)


# Page-range blobs.
SINGLE = u16(0x8000 | 0x4000 | 7)                 # page 7, compact
COMPACT = u16(0x8000 | 3) + u16(12)               # pages 3-12, compact
LIST = u16(3) + u16(0x4000 | 1) + u16(4) + u16(9) + u16(20) + u16(20)


def page_ranges():
    write("page_ranges", "single", u16(5) + SINGLE)
    write("page_ranges", "compact", u16(0) + COMPACT + SINGLE)
    write("page_ranges", "list", u16(2) + LIST)
    write("page_ranges", "truncated", u16(1) + u16(4) + u16(2))


def page_values():
    entries = [(1, SINGLE), (2, LIST), (0xFFFFFFFF, COMPACT)]
    blob = u16(len(entries)) + b"".join(u32(v) + r for v, r in entries)
    write("page_values", "three", blob)
    write("page_values", "empty", u16(0))
    write("page_values", "truncated", blob[:9])


def sheet(kind, paper=b"A4", tabs=(), pages=SINGLE, tab_text=b"", insert_mode=0, tab_number=0):
    out = bytes([kind, 1, 2, 0]) + paper + b"\0" + bytes([1, 2, 3, 0, 4]) + u16(2)
    out += bytes([0, 0, insert_mode, tab_number]) + tab_text + b"\0"
    out += bytes([len(tabs)])
    for text in tabs:
        out += bytes([0, 0, 0]) + u16(1) + bytes([0, 1, 1, 3]) + text + b"\0"
    return out + pages


def page_exceptions():
    head = bytes([0]) + bytes(12)            # flags, steering fields at 0
    entries = [sheet(2), sheet(3, pages=LIST), sheet(5, tabs=[b"One", b"Two"], tab_text=b"Tab")]
    plain = u16(len(entries)) + b"".join(entries)
    write("page_exceptions", "plain", head + plain)
    versioned = u16(0xFFFF) + bytes([7]) + u16(2) + sheet(1, pages=u16(0)) + sheet(6, pages=COMPACT)
    write("page_exceptions", "versioned", bytes([2]) + bytes(12) + versioned)
    write("page_exceptions", "tabs_selector2", bytes([4]) + bytes(12) + plain)
    write("page_exceptions", "truncated", head + plain[:30])


def relay_entries():
    blob = u16(6)
    blob += bytes([1]) + b"user\0" + b"alice\0"
    blob += bytes([2]) + b"count\0" + u32(0xFFFFFFFE)
    blob += bytes([3]) + b"flag\0" + bytes([0])
    blob += bytes([4]) + b"when\0" + u16(2014) + bytes([3, 7, 9, 30, 0xFB, 0])
    blob += bytes([6]) + b"pick\0" + b"B\0"
    blob += bytes([9]) + b"other\0" + "\u00e9t\u00e9".encode("utf-8") + b"\0"
    write("relay_entries", "all_types", blob)
    write("relay_entries", "truncated", blob[:20])
    write("relay_entries", "too_many", u16(7) + blob[2:])


def record():
    write("record", "base64_text", b"\0" + base64.b64encode(b"\x01\x02\x03 any bytes\xff"))
    write("record", "base64_junk", b"\0" + b"QUJD\n RA=\x00==*ZZ")
    # Patches: signature byte, page size beyond its choices, a text field
    # without its terminator, and a number far out of range.
    patches = [(0, 0x12), (9, 250), (19, 0x41), (146, 0x42), (12, 0xFF), (13, 0xFF)]
    write("record", "patches", b"\1" + b"".join(u16(o) + bytes([v]) for o, v in patches))


def job_options():
    write("job_options", "plain", b"\0" + b"media=A4 PMJobName=report PMJobOwner=bob orientation-requested=4")
    patches = [(9, 36), (10, 0), (11, 0x10), (238, 1), (22152, 1)]
    packed = b"".join(u16(o) + bytes([v]) for o, v in patches)
    write("job_options", "record", b"\1" + b"media=Custom.4x6in,Letter landscape" + b"\0" + packed)
    write("job_options", "record_reversed", b"\3" + b"PMOrientation=2 media=A3" + b"\0")
    write("job_options", "record_broken", b"\x0d" + b"'quoted value' x={a=b c=d}" + b"\0" + packed)


def copy_loop():
    job = (b"%!PS-Adobe-3.0\n%%EndComments\n%%BeginProlog\n%%BeginResource: procset x\n"
           b"%%Page: 9 9\n%%EndResource\n%%EndProlog\n%%BeginSetup\n"
           b"%%BeginFeature: *ZEDuplex False\nold\n%%EndFeature\n"
           b"%%BeginFeature: *PageSize A4\nps\n%%EndFeature\n%%EndSetup\n"
           b"%%Page: 1 1\nshowpage\n%%Page: 2 2\n%%BeginBinary: 4\n\0\r\xff\n%%EndBinary\n"
           b"%%PageTrailer\n%%Trailer\n%%EOF\n")
    write("copy_loop", "job_lf", b"\0\0" + job)
    write("copy_loop", "job_with_pairs", b"\1\0" + job)
    write("copy_loop", "job_crlf_pieces", b"\2\x05" + job.replace(b"\n", b"\r\n"))
    write("copy_loop", "nested_cr_pieces", b"\2\x0b" + b"%%BeginDocument: a\r%%BeginDocument: b\r%%EndDocument\r"
          b"%%Trailer\r%%EndDocument\r%%Trailer")


def pipe_reader():
    magic = b"TARVOPDE4242123"

    def frame(kind, payload, size=None):
        return magic + struct.pack("<iI", kind, len(payload) if size is None else size) + payload

    write("pipe_reader", "answers", frame(4, b"") + frame(4, b"\1") + frame(5, b"\x08" + b"\0" * 7))
    write("pipe_reader", "keychain", frame(2, b"acct".ljust(512, b"\0") + b"\0" * 512 +
                                        b"svc".ljust(512, b"\0") + b"\0" * 4) + frame(6, b"\xd2\x04\0\0"))
    write("pipe_reader", "bad_magic", b"X" + frame(0, b"12345678")[1:] + frame(1, b"abc", 10))
    write("pipe_reader", "over_cap", frame(1, b"\xee" * 64, (1 << 20) + 1))


def page_setup(size, width=0, height=0, orientation=0, slot=0, name=b"A4"):
    return name.ljust(128, b"\0") + bytes([size]) + u32(height) + u32(width) + bytes([orientation, slot])


def merge():
    def patches(*pairs):
        return b"".join(u16(o) + bytes([v]) for o, v in pairs)
    # The whole merge: a custom size on the default record; a standard size
    # with a landscape orientation and a slot, the slot applied, on a record
    # with a staple and a duplex layout switched on.
    write("merge", "custom_size", bytes([0]) + page_setup(36, 2099030, 2970390, name=b"Custom"))
    write("merge", "stapled_slot", bytes([1]) + page_setup(2, orientation=1, slot=3) +
          patches((412, 1), (238, 1), (240, 1)))
    # A device with every unit fitted, and the page-size pass with the cover
    # option on a folded record.
    write("merge", "device_fold", bytes([4 | 8 | 16 | 32]) + bytes([1] * 14) +
          page_setup(4, slot=2) + patches((434, 2), (238, 2)))
    # The input-slot pass onto a source the device lacks.
    write("merge", "slot_pass", bytes([4 | 96]) + bytes(14) + page_setup(0, slot=7))
    write("merge", "truncated", bytes([0]) + page_setup(36, 1, 1)[:100])


def service_frame():
    def frame(method, call_id, flags, *args):
        return struct.pack("<IQB", method, call_id, flags) + b"".join(args)

    def text(t):
        return b"\3" + struct.pack("<I", len(t)) + t

    def data(d):
        return b"\4" + struct.pack("<I", len(d)) + d

    write("service_frame", "keychain_set", frame(8, 1, 0, text(b"acct"), b"\0", text(b"svc")))
    write("service_frame", "password_reply", frame(9, 2, 1, text(b"pw"), b"\1" + struct.pack("<q", -25300)))
    write("service_frame", "record", frame(4, 3, 0, data(bytes(64))))
    write("service_frame", "raise", frame(12, 4, 0, b"\1" + struct.pack("<q", 25), b"\2\x01"))
    write("service_frame", "cut_text", frame(3, 5, 1, text(b"0A0B")[:-1]))


if __name__ == "__main__":
    page_ranges()
    page_values()
    page_exceptions()
    relay_entries()
    record()
    job_options()
    copy_loop()
    pipe_reader()
    merge()
    service_frame()
