#!/usr/bin/env python3
"""Writes resources/plugins/AppleWorks6.r and AppleWorks5.r: the template
documents ('CWED' 128 and 256) the AppleWorks exporters start every document
from, the palette 'pltt' 500 of all four AppleWorks bundles, and their 'FmTy'.

The templates are empty spreadsheet documents laid out as the file reader
expects them; this script only does the arithmetic (block lengths, the
continuation offset, chunk positions) and writes each part with a comment.
Run it after changing the layout: python3 tools/gen-appleworks-templates.py
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def u8(v): return struct.pack('>B', v & 0xFF)
def u16(v): return struct.pack('>H', v & 0xFFFF)
def u32(v): return struct.pack('>I', v & 0xFFFFFFFF)
def block(data): return u32(len(data)) + data
EMPTY = u32(0)


def tab(count, element_size, extra, elements=b'', extra_bytes=b''):
    """A tab: count, free-slot marker (0xFFFF: no spare), spare 0, element size, extra, value 1."""
    head = u16(count) + u16(0xFFFF) + u16(0) + u16(element_size) + u16(extra) + u16(1)
    return head + extra_bytes.ljust(extra, b'\0') + elements


def palette_colours():
    """256 colours: white, black, the six primaries and secondaries, a 6x6x6
    cube, then greys, each component 16 bits."""
    colours = [(0xFFFF,) * 3, (0, 0, 0),
               (0xFFFF, 0, 0), (0, 0xFFFF, 0), (0, 0, 0xFFFF),
               (0xFFFF, 0xFFFF, 0), (0xFFFF, 0, 0xFFFF), (0, 0xFFFF, 0xFFFF)]
    levels = [0, 0x3333, 0x6666, 0x9999, 0xCCCC, 0xFFFF]
    for r in levels:
        for g in levels:
            for b in levels:
                if (r, g, b) not in colours:
                    colours.append((r, g, b))
    grey = 1
    while len(colours) < 256:
        v = grey * 0x0808
        if (v, v, v) not in colours:
            colours.append((v, v, v))
        grey += 1
    return colours[:256]


def s16(v): return struct.pack('>h', v)


def rect(top, left, bottom, right): return s16(top) + s16(left) + s16(bottom) + s16(right)


# US Letter, 612 x 792 points, as the LaserWriter reports it at 72 dpi: the
# printable page 576 x 734 points, the paper around it from (-30, -18).
PAPER = rect(-30, -18, 762, 594)
PAGE = rect(0, 0, 734, 576)


def print_record():
    """The Mac print record (TPrint, 120 bytes) of the page, as AppleWorks keeps it."""
    info = s16(0) + s16(72) + s16(72) + PAGE                    # TPrInfo: device, vertical and horizontal dpi, page
    style = s16(0) + s16(11 * 120) + s16(8 * 120 + 60) + u8(0) + u8(0)  # TPrStl: paper in 1/120 inch, port, cut sheets
    job = s16(1) + s16(9999) + s16(1) + u8(0) + u8(0) + u32(0) + u32(0) + s16(0) + u8(0) + u8(0)  # TPrJob: pages 1-9999, 1 copy
    record = s16(3) + info + PAPER + style + info + bytes(16) + job + bytes(38)
    assert len(record) == 120
    return record


def palette():
    entries = b''.join(u16(r) + u16(g) + u16(b) + bytes(10) for r, g, b in palette_colours())
    return tab(256, 16, 4, entries)


class Layout:
    def __init__(self, version):
        self.v = version
        six = version == 6
        self.six = six
        self.doc_info = 322 if six else 324
        self.main = 92 if six else 88
        self.kind = 258 if six else 248
        self.window = 372 if six else 370
        self.ss_size = 436 if six else 414
        self.ss_style = 44 if six else 48
        self.ss_width = 48 if six else 52
        self.ss_height = 50 if six else 54
        self.ss_widths = 64 if six else 68
        self.ss_draw = 370 if six else 364
        self.late_slots = 9 if six else 8
        self.object = 50 if six else 46
        self.sheet_extra = 74 if six else 68
        self.style_size = 30 if six else 28
        self.formats = [26, 20, 28, 20, 20] if six else [20, 20, 28, 20]


class Writer:
    """Collects the bytes of the file and the .r lines that write them."""
    def __init__(self):
        self.data = b''
        self.lines = []

    def part(self, comment, data):
        self.lines.append('    # ' + comment)
        for i in range(0, len(data), 32):
            self.lines.append('    hex "%s"' % data[i:i + 32].hex().upper())
        if not data:
            self.lines.append('    # (nothing)')
        self.data += data


def template(version):
    L = Layout(version)
    w = Writer()
    w.part('file header: version, sub-version 0xFF, 0x91, 0, creator BOBO, the same again, 8 zero bytes',
           u8(version) + b'\xff\x91\x00' + b'BOBO' + u8(version) + b'\xff\x91\x00' + bytes(8))
    info = bytearray(L.doc_info)
    info[0:2] = u16(1)                      # one window record
    info[L.main:L.main + 4] = u32(1)        # the main data set is data set 1
    info[L.kind] = 2                        # a spreadsheet
    if L.six:
        # Page setup in points: paper height and width, then the top, left, bottom and right margins.
        info[10:26] = s16(792) + s16(612) + s16(36) + s16(36) + s16(36) + s16(36) + s16(0) + s16(0)
    if L.six:
        w.part('DocInfo bytes 0-75: one window record; the page, 792 x 612 points, and its margins, 36 points',
               bytes(info[:76]))
        w.part('DocInfo block of slot 76: empty', EMPTY)
        w.part('DocInfo bytes 80-321: main data set 1 at 92, document kind 2 (spreadsheet) at 258',
               bytes(info[80:]))
        prefs = bytearray(1046)
        prefs[0:2] = u16(1046)
        w.part('DocumentPrefs: its size 1046, the rest zero', bytes(prefs))
    else:
        w.part('DocInfo (324 bytes): one window record, main data set 1 at 88, kind 2 at 248', bytes(info))
    w.part('summary blocks (title, ..., author): empty; the further block: empty', EMPTY * 7)
    w.part('continuation offset: the byte after this field', u32(len(w.data) + 4))
    w.part('LOM data: none' + ('' if L.six else '; the AppleWorks 5 word'), u32(0) + (b'' if L.six else u16(0)))
    w.part('CWMoreDocInfo bytes 362-393', bytes(32))
    w.part('DocInfo late block: the print record (TPrint) of a US Letter page at 72 dpi', block(print_record()))
    w.part('block 54: empty', EMPTY)
    w.part('the palette: a tab of 256 16-byte colours {red, green, blue, 10 bytes}, as resource pltt 500',
           block(palette()))
    w.part('block 70: empty', EMPTY)
    window = bytearray(L.window)
    window[30:34] = u16(1) + u16(1)         # the document's pages: 1 across, 1 down
    w.part('the window record and its 8 bytes: 1 x 1 pages at 30', bytes(window))
    w.part('data-set count + 1: a spreadsheet and its draw layer', u16(3))

    ss = bytearray(L.ss_size)
    ss[0:12] = u16(0) + u16(0xFFFF) + u16(0) + u16(4) + u16(L.ss_size - 12) + u16(1)
    ss[12] = 2
    ss[14:16] = u16(1)                      # the data set's id: its place in the list
    ss[L.ss_style:L.ss_style + 2] = u16(0)
    ss[L.ss_width:L.ss_width + 2] = u16(64)
    ss[L.ss_height:L.ss_height + 2] = u16(14)
    ss[L.ss_widths:L.ss_widths + 256] = bytes([32]) * 256
    ss[L.ss_draw:L.ss_draw + 4] = u32(2)
    w.part('DSET 1: the spreadsheet record (SSInfo, kind 2, id 1): default width 64 and height 14 pixels, '
           'every column 64 pixels, draw layer data set 2', b'DSET' + block(bytes(ss)))
    table = b'CTAB' + u16(0) + u16(0) + bytes(4 * 256)
    columns = block(table)
    w.part('the two blocks at 40: empty', EMPTY * 2)
    w.part("section length, the word 1, the column table ('CTAB') with 256 empty column slots",
           u32(4 + 2 + len(columns)) + u16(1) + columns)
    w.part('row heights, column styles, row styles, named ranges and the kept blocks: empty',
           EMPTY * L.late_slots)

    draw = bytearray(84)
    draw[0:12] = u16(0) + u16(0xFFFF) + u16(0) + u16(L.object) + u16(72) + u16(1)
    draw[12] = 0
    draw[14:16] = u16(2)
    w.part('DSET 2: the draw layer (kind 0, id 2) without objects', b'DSET' + block(bytes(draw)))
    w.part('its table of 42-byte entries: none', block(tab(0, 42, 0)))
    w.part('tag list: none', EMPTY)

    # Chunks, each at a position the extension table records.
    chunks = []

    def chunk(tag, comment, data):
        chunks.append((tag, len(w.data)))
        w.part(comment, data)

    chunk(b'DSUM', "'DSUM': the six summary blocks, empty", b'DSUM' + u32(24) + EMPTY * 6)
    chunk(b'HDNI', "'HDNI': empty", b'HDNI' + EMPTY)
    sheet = b''
    sheet_slots = {}
    extra = bytearray(L.sheet_extra)
    if L.six:
        extra[84 - 12:86 - 12] = u16(0xFFFF)
    style_sheet = tab(0, L.style_size, L.sheet_extra, b'', bytes(extra))
    sheet += block(style_sheet)
    sheet += block(tab(0, 6, 4))                      # the styles' hash table
    for size in L.formats:                            # each format table and its hash table
        sheet += block(tab(0, size, 10)) + block(tab(0, 6, 4))
    sheet += block(tab(0, 2, 4))                      # style-number map
    sheet += block(tab(0, 2, 0))                      # style names
    sheet += block(tab(0, 2, 0))                      # a kept tab
    sheet += block(tab(0, 4, 40))                     # the entry table: none
    sheet += block(tab(0, 2, 0))                      # a kept tab
    sheet += block(tab(0, 2, 0))                      # the tab at 26
    font = u16(3) + u16(2) + (u8(6) + b'Geneva').ljust(64, b'\0')
    sheet += block(tab(1, 68, 4, font))               # the font map: Geneva (3)
    chunk(b'STYL', "'STYL': the style sheet without styles (the exporter adds them), its hash "
          "table, %d empty format tables with their hash tables, the style-number map, names, "
          "kept tabs, an empty entry table, and a font map holding Geneva (font 3)" % len(L.formats),
          b'STYL' + u32(4 + len(sheet)) + u32(0) + sheet)
    chunk(b'MCRO', "'MCRO'", b'MCRO' + u32(8) + b'MCRO' + u16(0) + u16(0))
    chunk(b'oBlN', "'oBlN'", b'oBlN' + u32(8) + b'oBlN' + u16(0) + u16(0))
    chunk(b'BBAR', "'BBAR'", b'BBAR' + u32(8) + b'BBAR' + u16(1) + u16(0xFFFF))
    chunk(b'MARK', "'MARK': the links list's 30-byte header, no links", b'MARK' + u32(30) + b'MRKS' + u16(3) + u16(0xFFFF) + bytes(22))
    chunk(b'WMBT', "'WMBT': no password", b'WMBT' + u32(4) + EMPTY)
    if L.six:
        chunk(b'SNAP', "'SNAP'", b'SNAP' + u32(5) + u8(0) + u32(0))
        chunk(b'TNAM', "'TNAM': an empty name", b'TNAM' + u32(1) + u8(0))
    chunks.append((b'ETBL', len(w.data)))
    etbl = b''.join(tag + u32(at) for tag, at in chunks)
    w.part("'ETBL': the extension table, each chunk's tag and position", b'ETBL' + u32(len(etbl) + 16) + etbl)
    w.part('magic ID', bytes([0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8,
                              0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7]))
    return w


def write(version):
    w = template(version)
    pal = Writer()
    pal.part('256 colours: white, black, red, green, blue, yellow, magenta, cyan, a 6x6x6 cube, greys', palette())
    ident = 128 if version == 6 else 256
    text = [
        '# The AppleWorks %d importer and exporter bundles. Written by' % version,
        '# tools/gen-appleworks-templates.py; change that script, not this file.',
        '',
        "# Format %d ('FmTy')." % version,
        "resource 'FmTy' 128 {",
        '    int16 %d' % version,
        '}',
        '',
        "# The palette of documents that hold none, and of every exported document",
        "# that needed a colour of its own: a tab with 4 extra header bytes and 256",
        "# 16-byte colour entries. Entries 0 (white) and 1 (black, the default text",
        "# colour) are always in use. The template below holds the same palette.",
        "resource 'pltt' 500 {",
    ] + pal.lines + [
        '}',
        '',
        "# The template document of the exporter: an empty AppleWorks %d spreadsheet" % version,
        "# (%d bytes) with one window record, its draw layer, an empty style sheet whose" % len(w.data),
        "# font map holds Geneva, the palette above and the chunks every document has.",
        "resource 'CWED' %d {" % ident,
    ] + w.lines + ['}', '']
    path = os.path.join(ROOT, 'resources', 'plugins', 'AppleWorks%d.r' % version)
    with open(path, 'w') as f:
        f.write('\n'.join(text))
    return w.data


if __name__ == '__main__':
    import sys
    for v in (6, 5):
        data = write(v)
        if len(sys.argv) > 1:
            open(os.path.join(sys.argv[1], 'template%d.cwk' % v), 'wb').write(data)
