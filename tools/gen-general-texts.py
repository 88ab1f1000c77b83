#!/usr/bin/env python3
"""Writes foundation/tests/GeneralTexts.inc, General's text of numbers in no
column and for widths of 1 to 20 characters, and foundation/tests/
GeneralStoredTexts.inc, the text in no column of numbers of 1 to 17
significant digits from 1E-20 to 1E+20, both signs: worked out with exact
decimal arithmetic, apart from the C++ code they check.

General in a characters (a minus sign counts as one of them):
- 0 is "0".
- A whole part of 1e11 or more: scientific.
- A fraction alone (0 < x < 1): scientific at 1e-10 and below; else fixed with
  d = min(a - 2, 9) decimals when its first significant decimal is among them
  and the fixed text shows at least as many significant digits as the
  scientific one in as many characters; scientific otherwise.
- A whole part of n digits: all of them when the number is whole and they fit;
  scientific when they do not fit; with a fraction and n = a, the number
  rounded to whole (scientific when that needs more characters); with n < a,
  fixed with min(a - n - 1, 9, 15 - n) decimals.
- Scientific: min(a - 6, 9) decimals (a - 7 for three exponent digits), at
  least 0; at least two exponent digits.
- The value is read as the number formats read it: its exact binary value
  rounded to 15 significant digits, halves away from zero (the decimal that
  was typed). Every rounding after that is one rounding of that decimal,
  halves away from zero (-2.5E-07 in one digit is -3E-07, though the double
  lies below the tie); trailing fraction zeros and a bare point are cut.
- When no text fits the characters, the shortest text General has.
In no column (what a cell stores, exports and copies whatever its width) the
text holds all 15 significant digits of the decimal, trailing zeros cut, so
that it reads back as that decimal: a whole decimal below 1e15 in plain
digits; from 1e11 on, and below 1e-4 where its digits reach past the ninth
decimal, scientific; else fixed. That is the form General takes in 65535
characters wherever that text holds every digit (checked below).
Run: python3 tools/gen-general-texts.py (writes both files beside the tests)
"""

from decimal import Decimal, ROUND_HALF_UP, getcontext
from pathlib import Path

getcontext().prec = 2000
WIDTHS = range(1, 21)
NO_COLUMN = 65535


def cut(text):
    if '.' not in text:
        return text
    mantissa, e, exponent = text.partition('E')
    mantissa = mantissa.rstrip('0').rstrip('.')
    return mantissa + (e + exponent if e else '')


def fixed(x, d):
    return cut(format(x.quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP), 'f'))


def scientific(x, p):
    e = x.adjusted()
    m = x.scaleb(-e).quantize(Decimal(1).scaleb(-p), rounding=ROUND_HALF_UP)
    if m >= 10:
        e += 1
        m = x.scaleb(-e).quantize(Decimal(1).scaleb(-p), rounding=ROUND_HALF_UP)
    return cut(format(m, 'f')) + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)


def scientific_in(x, chars):
    three = abs(x.adjusted()) >= 100
    return scientific(x, max(0, min(chars - 6 - three, 9)))


def significant(text):
    digits = text.split('E')[0].replace('-', '').replace('.', '').strip('0')
    return len(digits)


def faithful(x, text):
    """The text is x rounded once to its own significant digits (never 0 for x != 0)."""
    digits = significant(text)
    return digits > 0 and Decimal(text) == Decimal(scientific(x, digits - 1))


def general_of_magnitude(x, a):
    if x == 0:
        return '0'
    w = int(x)  # floor of a positive value
    if w >= 10**11:
        return scientific_in(x, a)
    if w == 0:
        if x <= Decimal(1e-10):
            return scientific_in(x, a)
        d = max(0, min(a - 2, 9))
        f = fixed(x, d)
        if len(f) > a or not faithful(x, f) or significant(f) < significant(scientific_in(x, 2 + d)):
            return scientific_in(x, a)
        return f
    n = len(str(w))
    if x == w:
        return str(w) if n <= a else scientific_in(x, a)
    if n > a:
        return scientific_in(x, a)
    if n == a:
        r = fixed(x, 0)
        return r if len(r) <= a and int(r) < 10**11 else scientific_in(x, a)
    return fixed(x, min(a - n - 1, 9, 15 - n))


def shown_decimal(v):
    """|v| rounded to 15 significant digits, halves away from zero."""
    x = abs(Decimal(v))
    if x == 0:
        return x
    return x.quantize(Decimal(1).scaleb(x.adjusted() - 14), rounding=ROUND_HALF_UP)


def general(v, a):
    x = shown_decimal(v)
    sign = '-' if v < 0 else ''
    return sign + general_of_magnitude(x, a - len(sign))


def stored(v):
    """The text in no column: every digit of the 15-digit decimal."""
    x = shown_decimal(v)
    if x == 0:
        return '0'
    sign = '-' if v < 0 else ''
    if x == x.to_integral_value() and x < 10**15:
        return sign + str(int(x))
    e = x.adjusted()
    places = -e  # of a fraction's first significant digit
    last = places + significant(format(x, 'E')) - 1  # of its last one
    if 0 <= e < 11 or (e < 0 and (places <= 4 or last <= 9)):
        return sign + cut(format(x, 'f'))
    return sign + scientific(x, 14)


def shown(v, a):
    text = general(v, a)
    return text if len(text) <= a else None


def shortest(v):
    m = 1
    while shown(v, m) is None:
        m += 1
    return general(v, m)


def check(v):
    """Properties of the rules, checked here so the table is known to hold them."""
    x = shown_decimal(v)
    for a in WIDTHS:
        text = shown(v, a)
        every = [general(v, m) for m in range(1, 40)]
        fitting = [t for t in every if len(t) <= a]
        if text is None:
            assert not fitting, (v, a, fitting)
            continue
        if x != 0:
            assert Decimal(text) != 0, (v, a, text)
        # The text is the value rounded once to the digits it shows.
        body = text.split('E')[0].lstrip('-')
        places = len(body.split('.')[1]) if '.' in body else 0
        if 'E' in text:
            e = int(text.split('E')[1])
            expect = scientific(x, places)
            assert cut(expect) == text.lstrip('-'), (v, a, text, expect)
        else:
            assert fixed(x, places) == body, (v, a, text)
        assert significant(text) <= 15
        # No General text of these characters shows more significant digits.
        assert significant(text) >= max(significant(t) for t in fitting), (v, a, text, fitting)
    check_stored(v)


def check_stored(v):
    """The text in no column reads back as the 15-digit decimal, with no zero it could cut."""
    x = shown_decimal(v)
    text = stored(v)
    assert Decimal(text) == (-x if v < 0 else x), (v, text)
    body = text.split('E')[0]
    assert '.' not in body or not body.endswith(('0', '.')), (v, text)
    assert significant(text) <= 15, (v, text)
    # The form General takes with the characters to show every digit, whole numbers below 1e15 aside.
    wide = general(v, NO_COLUMN)
    if Decimal(wide) == Decimal(text) and not (x == x.to_integral_value() and x < 10**15):
        assert wide == text, (v, wide, text)


def values():
    out = []
    for k in range(-12, 17):
        scale = Decimal(10) ** k
        out.append(float(Decimal('1.2345678901234567') * scale))
        out.append(float(Decimal('9.87654') * scale))
        if k >= 0:
            out.append(float((Decimal('1.2345678901234567') * scale).to_integral_value(ROUND_HALF_UP)))
    out += [6e-10, 1.5e-10, 1.6557e-10, 2.5e-07, 1e-05, 0.5, 0.125, 0.999996, 9.99999, 99999.7,
            7203237844.53, 1234567891.0, 12345678901.0, 99999999999.7, 1e11, 98765432.1,
            12345678.0, 123456789.0, 220695536930.0, 201408.0, 1645696.0]
    # Ties of the decimal typed whose doubles lie just below them, and doubles whose 15 digits
    # carry into the next power of ten.
    out += [1.25e-07, 0.1234567895, 1.0000000005, 1.2345678905e20, 0.000125, 2.45, 0.9999999999999999,
            2.9999999999999996, 9.999999999999998, 99999.99999999999, 99999999999.99998]
    seen = set()
    both = []
    for v in out:
        for s in (v, -v):
            if s not in seen:
                seen.add(s)
                both.append(s)
    return both


def stored_values():
    """1 to 17 significant digits at each power of ten from 1E-20 to 1E+20, both signs: the
    digits of a count, and nines, which carry into the next power when rounded to 15."""
    out = []
    for digits in ('12345678901234567', '99999999999999995'):
        for count in range(1, 18):
            for power in range(-20, 21):
                v = float(Decimal(digits[:count]).scaleb(power - count + 1))
                out += [v, -v]
    return out


def c_string(text):
    return '"%s"' % text if text is not None else '"#"'


def main():
    rows = []
    for v in values():
        check(v)
        texts = ', '.join(c_string(shown(v, a)) for a in WIDTHS)
        rows.append('{%s, "%s", "%s", {%s}},' % (repr(v), stored(v), shortest(v), texts))
    folder = Path(__file__).resolve().parent.parent / 'foundation' / 'tests'
    (folder / 'GeneralTexts.inc').write_text(
        '// Made by tools/gen-general-texts.py: value, its General text in no column, its\n'
        '// shortest General text, and its text in 1 to 20 characters ("#" where none fits).\n'
        + '\n'.join(rows) + '\n')
    stored_rows = []
    for v in stored_values():
        check_stored(v)
        stored_rows.append('{%s, "%s"},' % (repr(v), stored(v)))
    (folder / 'GeneralStoredTexts.inc').write_text(
        '// Made by tools/gen-general-texts.py: value and its General text in no column, for 1 to 17\n'
        '// significant digits at each power of ten from 1E-20 to 1E+20, both signs.\n'
        + '\n'.join(stored_rows) + '\n')


if __name__ == '__main__':
    main()
