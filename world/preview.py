#!/usr/bin/env python3
"""Preview of the default world's art sources.

Parses world/font.txt, world/tiles.txt and world/figures.txt, checks them
against the rules in world/README.md, and writes PNG contact sheets into the
directory given on the command line:

    python3 world/preview.py OUTDIR [--world DIR]

Output (all scaled 4x unless noted):
    font.png       every glyph, the title menu and a status panel in warning colour
    tiles.png      the 64 tiles with their numbers
    anim.png       water and force field over their animation cycles, tiled 3x3
    surface.png    a play screen made of surface tiles
    town.png       a play screen made of settlement tiles
    castle.png     a play screen with the rest of the walls and furniture
    figures.png    each figure in a lit corridor (2x)
    figure_N.png   one corridor view per figure (4x); N = 1..7, d2, d3, d4

This is an art preview only; it uses the standard library and nothing else.
Exit status 0 when all sources are valid, 1 otherwise (errors go to stderr).
"""

import os
import struct
import sys
import zlib

# Pixel characters of glyphs and tiles: value 0..3.
PIXEL_CHARS = {'.': 0, '+': 1, 'o': 2, '@': 3}
# Point characters of figures: '.' no point, digit = colour pattern number.
FIGURE_CHARS = {'.': None, **{str(n): n for n in range(8)}}

PALETTE = [(0, 0, 0), (0x00, 0xC0, 0xC0), (0xC0, 0x00, 0xC0), (0xC0, 0xC0, 0xC0)]
SCALE = 4

# Colour pattern byte per pattern number, as the first-person view writes it.
PATTERN_BYTES = [0xFF, 0x11, 0x88, 0xCC, 0x33, 0x00, 0x00, 0x00]

# Point ranges of the distant figures in block 0, by distance.
DISTANT_RANGE = {2: (64, 32), 3: (96, 16), 4: (112, 16)}


class SourceError(Exception):
    pass


# --------------------------------------------------------------------------
# Parsing


def read_lines(path):
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('ascii')
    except UnicodeDecodeError as e:
        raise SourceError(f'{path}: not plain ASCII (byte offset {e.start})')
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    return [line.rstrip('\r').rstrip(' \t') for line in lines]


def is_skippable(line):
    return line == '' or line.startswith('#')


def parse_fixed_art(path, keyword, size, entry_count, ordered):
    """Entries 'KEYWORD N [label]' followed by `size` rows of `size` pixels."""
    lines = read_lines(path)
    entries = {}
    labels = {}
    i = 0
    last = -1
    while i < len(lines):
        line = lines[i]
        if is_skippable(line):
            i += 1
            continue
        where = f'{path}:{i + 1}'
        parts = line.split(None, 2)
        if parts[0] != keyword or len(parts) < 2:
            raise SourceError(f'{where}: expected "{keyword} N", found {line!r}')
        try:
            num = int(parts[1], 10)
        except ValueError:
            raise SourceError(f'{where}: bad number {parts[1]!r}')
        if not 0 <= num < entry_count:
            raise SourceError(f'{where}: {keyword} {num} outside 0..{entry_count - 1}')
        if num in entries:
            raise SourceError(f'{where}: {keyword} {num} defined twice')
        if num <= last:
            raise SourceError(f'{where}: {keyword} {num} out of order (after {last})')
        if ordered and num != last + 1:
            raise SourceError(f'{where}: expected {keyword} {last + 1}, found {num}')
        last = num
        label = parts[2] if len(parts) > 2 else ''
        labels[num] = (label, i + 1)
        rows = []
        for r in range(size):
            k = i + 1 + r
            if k >= len(lines):
                raise SourceError(f'{where}: {keyword} {num} has only {r} rows')
            row = lines[k]
            if len(row) != size:
                raise SourceError(f'{path}:{k + 1}: row of {len(row)} characters, expected {size}')
            bad = [c for c in row if c not in PIXEL_CHARS]
            if bad:
                raise SourceError(f'{path}:{k + 1}: bad pixel character {bad[0]!r}')
            rows.append([PIXEL_CHARS[c] for c in row])
        entries[num] = rows
        i += 1 + size
    if ordered and len(entries) != entry_count:
        raise SourceError(f'{path}: {len(entries)} {keyword}s, expected {entry_count}')
    return entries, labels


def parse_font(path):
    glyphs, labels = parse_fixed_art(path, 'glyph', 8, 128, ordered=False)
    for code, (label, line) in labels.items():
        if label == '':
            continue
        expected = chr(code)
        if len(label) == 1 and label != expected:
            raise SourceError(f'{path}:{line}: glyph {code} is labelled {label!r}, '
                              f'expected {expected!r}')
        if len(label) > 1 and label != 'space':
            raise SourceError(f'{path}:{line}: glyph {code} has label {label!r}: '
                              f'use the character itself, or "space"')
    return glyphs


def parse_tiles(path):
    tiles, labels = parse_fixed_art(path, 'tile', 16, 64, ordered=True)
    return [tiles[n] for n in range(64)], [labels[n][0] for n in range(64)]


def parse_figures(path):
    """Returns ({block: [(b, r, pattern)]}, {2|3|4: [...]}, names)."""
    lines = read_lines(path)
    creatures, distant, names = {}, {}, {}
    i = 0
    while i < len(lines):
        line = lines[i]
        if is_skippable(line):
            i += 1
            continue
        where = f'{path}:{i + 1}'
        parts = line.split()
        if len(parts) < 5 or parts[0] not in ('creature', 'distant') or parts[2] != 'at':
            raise SourceError(f'{where}: expected "creature N at COL ROW name" or '
                              f'"distant D at COL ROW name", found {line!r}')
        try:
            num, col0, row0 = int(parts[1]), int(parts[3]), int(parts[4])
        except ValueError:
            raise SourceError(f'{where}: bad number in {line!r}')
        kind = parts[0]
        if kind == 'creature':
            if not 1 <= num <= 7:
                raise SourceError(f'{where}: creature type {num} outside 1..7')
            table, limit = creatures, 128
        else:
            if num not in DISTANT_RANGE:
                raise SourceError(f'{where}: distance {num} is not 2, 3 or 4')
            table, limit = distant, DISTANT_RANGE[num][1]
        if num in table:
            raise SourceError(f'{where}: {kind} {num} defined twice')
        names[(kind, num)] = ' '.join(parts[5:])
        points = []
        width = None
        k = i + 1
        while k < len(lines) and not is_skippable(lines[k]) and not lines[k].startswith(
                ('creature', 'distant')):
            row = lines[k]
            if width is None:
                width = len(row)
            elif len(row) != width:
                raise SourceError(f'{path}:{k + 1}: row of {len(row)} characters, '
                                  f'expected {width} like the first row')
            for j, c in enumerate(row):
                if c not in FIGURE_CHARS:
                    raise SourceError(f'{path}:{k + 1}: bad point character {c!r}')
                pat = FIGURE_CHARS[c]
                if pat is None:
                    continue
                b, r = col0 + j, row0 + (k - i - 1)
                if not 1 <= b <= 63 or not 1 <= r <= 31:
                    raise SourceError(f'{path}:{k + 1}: point at column {b}, row {r} '
                                      f'outside columns 1..63, rows 1..31')
                points.append((b, r, pat))
            k += 1
        if width is None:
            raise SourceError(f'{where}: {kind} {num} has no rows')
        if len(points) > limit:
            raise SourceError(f'{where}: {kind} {num} has {len(points)} points, at most {limit}')
        table[num] = points
        i = k
    for n in range(1, 8):
        if n not in creatures:
            raise SourceError(f'{path}: creature {n} missing')
    for d in DISTANT_RANGE:
        if d not in distant:
            raise SourceError(f'{path}: distant {d} missing')
    return creatures, distant, names


# --------------------------------------------------------------------------
# Screen model: 320x200 pixel values


class Screen:
    def __init__(self, w=320, h=200):
        self.w, self.h = w, h
        self.px = [[0] * w for _ in range(h)]

    def blit(self, x0, y0, rows, warning=False):
        for y, row in enumerate(rows):
            for x, v in enumerate(row):
                if warning:
                    v &= 2  # the warning mask 0xAA keeps each pixel's high bit
                if 0 <= y0 + y < self.h and 0 <= x0 + x < self.w:
                    self.px[y0 + y][x0 + x] = v

    def text(self, glyphs, col, row, s, warning=False):
        blank = [[0] * 8 for _ in range(8)]
        for ch in s:
            self.blit(8 * col, 8 * row, glyphs.get(ord(ch) & 127, blank), warning)
            col += 1
            if col >= 39:
                col, row = 1, row + 1
            if row >= 25:
                col, row = 0, 0

    def line(self, x0, y0, x1, y1, v=3):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            if 0 <= x0 < self.w and 0 <= y0 < self.h:
                self.px[y0][x0] = v
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def crop(self, x, y, w, h):
        s = Screen(w, h)
        s.px = [r[x:x + w] for r in self.px[y:y + h]]
        return s


def write_png(path, screen, scale=SCALE, palette=PALETTE):
    w, h = screen.w * scale, screen.h * scale
    raw = bytearray()
    for row in screen.px:
        line = bytearray([0])
        for v in row:
            line += bytes(palette[v]) * scale
        raw += bytes(line) * scale
    def chunk(tag, body):
        return (struct.pack('>I', len(body)) + tag + body +
                struct.pack('>I', zlib.crc32(tag + body) & 0xFFFFFFFF))
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


# --------------------------------------------------------------------------
# Sheets


def font_sheet(glyphs):
    s = Screen()
    s.text(glyphs, 1, 0, 'GLYPHS 32-127:')
    for r in range(3):
        s.text(glyphs, 4, 1 + r, ''.join(chr(c) for c in range(32 + 32 * r, 64 + 32 * r))[:32])
    # Title menu, as the game lays it out (rows shifted to fit the samples).
    s.text(glyphs, 15, 5, 'TELLUR ][')
    s.text(glyphs, 16, 6, 'REVENGE')
    s.text(glyphs, 16, 7, 'OF  THE')
    s.text(glyphs, 14, 8, 'MALVORIENNE')
    s.text(glyphs, 5, 10, 'TYPE -')
    s.text(glyphs, 6, 11, "'D' - FOR A DEMONSTRATION")
    s.text(glyphs, 6, 12, "'P' - PLAY A GAME OF TELLUR ][")
    s.text(glyphs, 6, 13, "'C' - CREATE A NEW CHARACTER")
    s.text(glyphs, 5, 14, 'CHOICE:')
    s.text(glyphs, 0, 16, 'ANOS: 9,000,000 B.C.  (*100)? <-THOU')
    s.text(glyphs, 0, 17, 'KILLED--GOLD+05--EXP.+00 #1 ]I[ & "%"')
    s.text(glyphs, 0, 18, 'THE QUICK BROWN FOX JUMPS OVER THE LAZY')
    s.text(glyphs, 0, 19, 'the quick brown fox jumps, lazy dog! 42')
    s.text(glyphs, 0, 20, 'CMD: WEST--INVALID MOVE!')
    s.text(glyphs, 0, 21, 'CMD: FIRE-- YOUR TORCH IS BLOWN OUT!')
    s.text(glyphs, 0, 22, 'SEAFARER IS DEAD!')
    s.text(glyphs, 0, 23, 'CMD: ')
    s.text(glyphs, 30, 20, 'H.P.=')
    s.text(glyphs, 35, 20, '0042', warning=True)
    s.text(glyphs, 30, 21, 'FOOD=')
    s.text(glyphs, 35, 21, '0150')
    s.text(glyphs, 30, 22, 'EXP.=0987')
    s.text(glyphs, 30, 23, 'GOLD=1234')
    return s


def tile_sheet(tiles, glyphs):
    # 8 x 8 tiles, each in a 32 x 32 cell with its number below it.
    s = Screen(8 * 40, 8 * 28)
    for t in range(64):
        cx, cy = (t % 8) * 40 + 4, (t // 8) * 28 + 1
        s.blit(cx + 4, cy, tiles[t])
        label = f'{t:2d}'
        for k, ch in enumerate(label):
            s.blit(cx + 4 + 8 * k, cy + 17, glyphs.get(ord(ch), [[0] * 8] * 8))
    return s


def rotate_up(tile, n):
    return tile[n:] + tile[:n]


def anim_sheet(tiles):
    # Row 1: water at ticks 0..3 (4 rows per tick); rows 2..3: force field
    # at ticks 0..15 (1 row per tick). Each frame is the tile repeated 3x3.
    frames = [rotate_up(tiles[0], 4 * k) for k in range(4)]
    frames += [rotate_up(tiles[23], k) for k in range(16)]
    s = Screen(8 * 52 + 4, 3 * 52 + 4)
    for i, fr in enumerate(frames):
        if i < 4:
            ox, oy = 4 + 52 * i, 4
        else:
            ox, oy = 4 + 52 * ((i - 4) % 8), 4 + 52 * (1 + (i - 4) // 8)
        for a in range(3):
            for b in range(3):
                s.blit(ox + 16 * a, oy + 16 * b, fr)
    return s


SURFACE_SCENE = [
    # 20 x 10 cells, one character per tile (legend below)
    '0000000000002222^^^^',
    '00S0000002222#22^^^^',
    '00000002222V2##22^7^',
    '0000022212222##222^^',
    '00F0211122w222#2222^',
    '000021122222O22232C2',
    '000222222H22222G2233',
    '00D2222P2222r2A23335',
    '0022222222222222333E',
    '022222GM22222ZR22333',
]
SURFACE_LEGEND = {
    '0': 0, '1': 1, '2': 2, '#': 3, '^': 4, 'V': 5, 'T': 6, '7': 7, 'C': 8, 'E': 9,
    'S': 11, 'O': 12, 'G': 13, 'w': 10, 'H': 17, 'F': 18, 'P': 19, 'r': 20,
    'A': 21, 'M': 22, 'Z': 14, 'R': 15, 'D': 16, '3': 3, '5': 6,
}

TOWN_SCENE = [
    '22%%%%%%%%%%%%%%%222',
    '22%,,,,,,,,,,,,,%2T2',
    '22%,K,,,Q,,,,J,,%222',
    '22%,,,,,,,,,,,,,%222',
    '22%%%%%%L%%%%%%%%222',
    '22%_____c___________',
    '22%_m___c___g_______',
    '22%_____c________B__',
    '22%___________E_____',
    '22%%%%%%%%%%%%%%%%%%',
]
TOWN_LEGEND = {
    '2': 2, '%': 30, ',': 28, '_': 29, 'K': 27, 'Q': 25, 'J': 24, 'L': 40, 'c': 31,
    'm': 26, 'g': 48, 'B': 36, 'E': 60, 'T': 39,
}


def play_screen(tiles, glyphs, scene, legend, player_tile, messages, panel):
    s = Screen()
    for r, row in enumerate(scene):
        for c, ch in enumerate(row):
            s.blit(16 * c, 16 * r, tiles[legend[ch]])
    s.blit(16 * 9, 16 * 5, tiles[player_tile])
    for i, m in enumerate(messages):
        s.text(glyphs, 0, 20 + i, m)
    for i, (label, value, warn) in enumerate(panel):
        s.text(glyphs, 30, 20 + i, label)
        if value:
            s.text(glyphs, 35, 20 + i, value, warning=warn)
    return s


CASTLE_SCENE = [
    'BBBBBBBBBBBBBBBBBBBB',
    'S,P,,,,TK,,,,P,k,k,S',
    'S,,,,,,,,,,,,,,,,,hS',
    'S,P,,,,,,,,,,,P,y,,S',
    'SSSSSSSWSSD,SWSSSSSS',
    '22222222222222222222',
    '2w2A22s2z22n2r2o2222',
    '22222222m22222222222',
    '2FFFF2HHH2X2X22a2t22',
    '2b2C2M2f222222222222',
]
CASTLE_LEGEND = {
    'B': 43, 'S': 33, ',': 28, 'P': 42, 'T': 46, 'K': 27, 'k': 35, 'h': 52, 'y': 34,
    'W': 44, 'D': 40, '2': 2, 'w': 38, 'A': 54, 's': 57, 'z': 32, 'n': 37, 'r': 49,
    'o': 41, 'm': 26, 'F': 50, 'H': 51, 'X': 55, 'a': 53, 't': 47, 'b': 45, 'C': 58,
    'M': 59, 'f': 56,
}


# --------------------------------------------------------------------------
# First-person view


def draw_corridor(s, cells):
    """cells[d] = (ahead, left, right) feature bytes for d = 0..7."""
    def L(x0, y0, x1, y1):
        s.line(x0, y0, x1, y1)
    # view frame
    pts = [(32, 16), (287, 16), (287, 144), (32, 144), (32, 16)]
    for a, b in zip(pts, pts[1:]):
        L(*a, *b)
    sx, p = 32, 16
    for d in range(8):
        h = 1 << (7 - d)
        g = h // 2
        a, left, right = cells[d] if d < len(cells) else (0x80, 0x80, 0x80)
        stop = d == 7 or d >= len(cells)
        a &= 0xF0
        left &= 0xF0
        right &= 0xF0
        if stop or a & 0x80:
            poly = [(sx, p), (sx + 2 * h, p), (sx + 2 * h, p + h), (sx, p + h), (sx, p)]
            for u, v in zip(poly, poly[1:]):
                L(*u, *v)
            if a == 0xC0 or (d == 0 and a == 0xE0):
                q, Q = 2 * h // 4, 2 * h // 2 + 2 * h // 4
                poly = [(sx + q, p + h), (sx + q, p + h // 4), (sx + Q, p + h // 4), (sx + Q, p + h)]
                for u, v in zip(poly, poly[1:]):
                    L(*u, *v)
            if d != 0:
                break
        else:
            if a == 0x40:
                F, H, K = sx + 384 * h // 512, sx + 570 * h // 512, sx + 638 * h // 512
                G, I, J = p + 224 * h // 256, p + 240 * h // 256, p + 208 * h // 256
                poly = [(F, G), (H, G), (H, I), (F, I), (F, G), (sx + 444 * h // 512, J),
                        (K, J), (H, G), (F, G)]
                for u, v in zip(poly, poly[1:]):
                    L(*u, *v)
                L(H, I, K, G)
                L(K, G, K, J)
            e, E = p + g // 2, p + h - g // 2
            if left & 0x80:
                L(sx, p, sx + g, e)
                L(sx, p + h, sx + g, E)
                if left == 0xC0:
                    L(sx + g // 4, p + 15 * h // 16, sx + g // 4, p + h // 4)
                    L(sx + g // 4, p + h // 4, sx + 3 * g // 4, p + 5 * h // 16 + 1)
                    L(sx + 3 * g // 4, p + 5 * h // 16 + 1, sx + 3 * g // 4, p + 13 * h // 16)
            else:
                L(sx, e, sx + g, e)
                L(sx + g, e, sx + g, E)
                L(sx + g, E, sx, E)
                L(sx, p, sx, p + h)
            R = sx + 2 * h - 1
            if right & 0x80:
                L(R, p, R - g, e)
                L(R, p + h, R - g, E)
                if right == 0xC0:
                    x1, x2 = sx + 2 * h - g // 4, sx + 2 * h - 3 * g // 4
                    L(x1, p + 15 * h // 16, x1, p + h // 4)
                    L(x1, p + h // 4, x2, p + 5 * h // 16 + 1)
                    L(x2, p + 5 * h // 16 + 1, x2, p + 13 * h // 16)
            else:
                L(R, e, R - g, e)
                L(R - g, e, R - g, E)
                L(R - g, E, R, E)
                L(R, p, R, p + h)
        sx += g
        p += g // 2


def draw_points(s, points):
    for b, r, n in points:
        byte = PATTERN_BYTES[n]
        x0, y0 = 4 * b + 32, 4 * r + 16
        for y in range(y0, y0 + 4):
            for k in range(4):
                s.px[y][x0 + k] = (byte >> (6 - 2 * k)) & 3


def corridor_view(points):
    s = Screen()
    # a corridor with walls left, an opening on the right at depth 2, and a
    # wall far ahead
    cells = [(0, 0x80, 0x80), (0, 0x80, 0x80), (0, 0x80, 0), (0, 0xC0, 0x80),
             (0, 0x80, 0x80), (0, 0x80, 0x80), (0x80, 0x80, 0x80)]
    draw_corridor(s, cells)
    draw_points(s, points)
    return s


def figure_views(creatures, distant, names, glyphs, outdir):
    views = []
    for n in range(1, 8):
        v = corridor_view(creatures[n])
        v.text(glyphs, 4, 19, f'{n} {names[("creature", n)].upper()}  {len(creatures[n])} POINTS')
        views.append((f'figure_{n}.png', v))
    for d in (2, 3, 4):
        v = corridor_view(distant[d])
        v.text(glyphs, 4, 19, f'DISTANCE {d}  {len(distant[d])} POINTS')
        views.append((f'figure_d{d}.png', v))
    for name, v in views:
        write_png(os.path.join(outdir, name), v.crop(0, 0, 320, 160))
    sheet = Screen(2 * 324, 5 * 164)
    for i, (_, v) in enumerate(views):
        ox, oy = (i % 2) * 324, (i // 2) * 164
        for y in range(160):
            sheet.px[oy + y][ox:ox + 320] = v.px[y]
    write_png(os.path.join(outdir, 'figures.png'), sheet, scale=2)


# --------------------------------------------------------------------------


def main(argv):
    args = argv[1:]
    world = os.path.dirname(os.path.abspath(__file__))
    if '--world' in args:
        k = args.index('--world')
        world = args[k + 1]
        del args[k:k + 2]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    outdir = args[0]
    os.makedirs(outdir, exist_ok=True)
    try:
        glyphs = parse_font(os.path.join(world, 'font.txt'))
        tiles, _ = parse_tiles(os.path.join(world, 'tiles.txt'))
        creatures, distant, names = parse_figures(os.path.join(world, 'figures.txt'))
    except (SourceError, OSError) as e:
        print(f'error: {e}', file=sys.stderr)
        return 1
    write_png(os.path.join(outdir, 'font.png'), font_sheet(glyphs))
    write_png(os.path.join(outdir, 'tiles.png'), tile_sheet(tiles, glyphs))
    write_png(os.path.join(outdir, 'anim.png'), anim_sheet(tiles))
    write_png(os.path.join(outdir, 'surface.png'), play_screen(
        tiles, glyphs, SURFACE_SCENE, SURFACE_LEGEND, 60,
        ['CMD: NORTH', 'CMD: EAST', 'ANOS: 1423 B.C.', 'CMD: '],
        [('H.P.=', '0085', True), ('FOOD=', '0420', False),
         ('EXP.=0311', '', False), ('GOLD=0077', '', False)]))
    write_png(os.path.join(outdir, 'town.png'), play_screen(
        tiles, glyphs, TOWN_SCENE, TOWN_LEGEND, 62,
        ['CMD: TRANSACT-NORTH', 'WELCOME TO THE PUB!', '1-BUY, 2-TIP --- ', 'CMD: '],
        [('H.P.=', '0512', False), ('FOOD=', '0099', True),
         ('EXP.=1250', '', False), ('GOLD=0301', '', False)]))
    write_png(os.path.join(outdir, 'castle.png'), play_screen(
        tiles, glyphs, CASTLE_SCENE, CASTLE_LEGEND, 61,
        ['CMD: SOUTH', 'CMD: UNLOCK DIRECTION-EAST', 'CMD: ', ''],
        [('H.P.=', '0240', False), ('FOOD=', '1200', False),
         ('EXP.=2048', '', False), ('GOLD=0005', '', False)]))
    figure_views(creatures, distant, names, glyphs, outdir)
    used = sorted(glyphs)
    print(f'{len(used)} glyphs, 64 tiles, '
          f'{sum(len(p) for p in creatures.values())} creature points, '
          f'{sum(len(p) for p in distant.values())} distant points; sheets in {outdir}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
