#!/usr/bin/env python3
"""Writes plugins/common/tests/NumberFormatTexts.inc: what number formats show for
values of a workbook in the 1900 and in the 1904 date system, worked out with
Python's decimal, fractions and datetime modules, apart from the C++ code the
tests check.

- A value is read as the spreadsheet program holds it: its exact binary value
  rounded to 15 significant digits, halves away from zero (the double nearest
  that decimal; from 2^53 on, where a double has no fraction, the decimal's
  own digits, also where they pass the largest double). Numbers hundreds of
  digits wide show every one of them.
- Fractions: that double's whole number and rest; a fixed denominator rounds
  the double product rest x denominator half away from zero (as the program's
  CSVs of corpus/xmlss 2011__apachepoi_54686_fraction_formats.xls show it in
  all 2124 cells); a digit count takes the fraction closest to the rest among
  the denominators the digits allow (Fraction.limit_denominator, which keeps
  the simpler one of a tie). A fraction of 0 shows the whole number alone, one
  of 1 carries into it.
- General (in no column, as a cell stores it): every one of the decimal's 15
  significant digits, trailing zeros cut.
- Dates and times: the serial's seconds rounded half away from zero. In the
  1900 system a negative serial shows no date, in either system none shows on
  or past 1 January 10000: the cell is 255 '#', as the spreadsheet program's
  text exports write it. In the 1904 system a negative serial shows a minus
  sign and the date or time of its magnitude, as a count of elapsed time
  alone ('[h]') does in either system.
- 'e' in a date section outside the Japanese calendar is the year.
- Codes made at random (a fixed seed) of the parts of a fraction or a number:
  a whole number of '0', '#', '?' and commas laid out as a number is, its 0
  beside a fraction written only by a '0'; what joins it to the fraction ('+',
  a space, a skip, a fill, which alone there is a space) written where both
  show, else a space for each of its characters; a numerator and a
  denominator with a fill or skips among their placeholders, the skips a space
  each before it; a denominator written so that it reads as its value (a '0'
  past its digits before them, a '?' or '#' nothing). A number's skips after
  it are a space each where text follows, its skips before it a space each
  where text stands before them.
- A comma with a skip beside it still groups; a skip or text among a whole
  number's placeholders stands where it is, each separator going with the
  digit after it. A fill between a time's point and its digits leaves them the
  second's, and a lone 'm' before them the minutes.
Run: python3 tools/gen-number-format-texts.py > plugins/common/tests/NumberFormatTexts.inc
"""

from datetime import datetime, timedelta
from decimal import Decimal, ROUND_HALF_UP, getcontext
from fractions import Fraction
import random
import sys

getcontext().prec = 400
FILLED = '#' * 255
MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
          'October', 'November', 'December']


def shown_decimal(v):
    x = abs(Decimal(v))
    if x == 0:
        return x
    return x.quantize(Decimal(1).scaleb(x.adjusted() - 14), rounding=ROUND_HALF_UP)


def half_up(x):
    return int(x.quantize(Decimal(1), rounding=ROUND_HALF_UP))


def held(v):
    """|v| as the spreadsheet program holds it: the double nearest its 15-digit decimal; from 2^53
    on, where a double has no fraction, that decimal itself, whose 15 digits a number shows (also
    past the largest double, where no double is nearer)."""
    x = shown_decimal(v)
    return int(x) if x >= 2 ** 53 else float(x)


# Fractions: (whole placeholders, numerator placeholders, denominator) with the denominator a
# number (fixed) or a count of '?'.
def fraction_text(v, whole, numerator_places, denominator, digits):
    x = held(v)
    sign = '-' if v < 0 else ''
    w = int(x) if whole else 0
    rest = x - w  # exact in binary
    has_fraction = rest != 0 or not whole
    if has_fraction:
        if denominator is not None:
            n, d = half_up(Decimal(rest * denominator)), denominator
        else:
            best = Fraction(rest).limit_denominator(10 ** digits - 1)
            n, d = best.numerator, best.denominator
        if whole and n == 0:
            has_fraction = False
        elif whole and n == d:
            has_fraction = False
            w += 1
    text = sign
    if whole and (w != 0 or not has_fraction):
        text += str(w)
    if whole:
        text += ' '
    if has_fraction:
        text += str(n).rjust(numerator_places) + '/' + str(d)
    return text


FRACTIONS = [
    # code, whole, numerator places, fixed denominator, denominator digits
    ('# ?/3', True, 1, 3, None),
    ('# ??/7', True, 2, 7, None),
    ('# ?/8', True, 1, 8, None),
    ('# ?/?', True, 1, None, 1),
    ('# ??/??', True, 2, None, 2),
    ('# ???/???', True, 3, None, 3),
    ('?????/?????', False, 5, None, 5),
]

FRACTION_VALUES = [11 / 6, 5 / 6, 2.642857142857143, -11 / 6, 19.882977078477516, 0.3875, 1.0625, 1.15, 0.35,
                   3.14159265358979, -2.718281828459045, 0.1 + 0.2, 1234.5678, 7 / 16, 0.999,
                   2.9999999999999996, 1.0 / 3, 0.4166666666666667, 123.456, 0.05, -0.0625]


def laid_out(digits, placeholders, grouped, question_pad, between=None):
    """digits (a string, maybe empty) over placeholders ('0', '#', '?') from the right: extra digits
    at the first, a placeholder of no digit writing a '0' for '0', question_pad for '?', nothing for
    '#'; grouped, a separator after each place a multiple of three from the units (a space after a
    '?' of no digit, none after a '#' of none), which goes with the digit after it: what stands
    between the placeholders (between: the text after placeholder j) comes before it. Also whether
    a digit or '0' was written."""
    between = between or {}
    n, m = len(placeholders), len(digits)
    text, wrote = '', False
    for j, p in enumerate(placeholders):
        place = n - 1 - j
        if j == 0 and m > n:
            for i, digit in enumerate(digits[:m - n + 1]):
                text += digit
                digit_place = m - 1 - i
                if grouped and digit_place > place and digit_place % 3 == 0:
                    text += ','
            wrote, pad = True, None
        elif place < m:
            text += digits[m - 1 - place]
            wrote, pad = True, None
        else:
            pad = p
            text += {'0': '0', '?': question_pad, '#': ''}[p]
            wrote = wrote or p == '0'
        text += between.get(j, '')
        if grouped and place > 0 and place % 3 == 0:
            text += {None: ',', '0': ',', '?': ' ', '#': ''}[pad]
    return text, wrote


def made_fraction_text(v, whole, join, numerator_places, denominator_places, numerator_skips=0,
                       denominator_skips=0):
    """A value under whole + join + numerator + '/' + denominator: their placeholders with commas
    (whole) and fills or skips (the others) among them, as made_codes makes them; the skips among a
    numerator's or a denominator's placeholders are room before it."""
    x = held(v)
    whole_places = whole.replace(',', '')
    w = int(x)
    rest = x - w
    best = Fraction(rest).limit_denominator(10 ** len(denominator_places) - 1)
    n, d = best.numerator, best.denominator
    has_fraction = n != 0
    if n == d:
        w, has_fraction = w + 1, False
    digits = str(w) if w != 0 or not has_fraction else ''
    whole_text, whole_wrote = laid_out(digits, whole_places, ',' in whole, ' ')
    joined = {' ': ' ', '+': '+', '_)': ' ', '*-': ' ', '*- ': ' ', '" "': ' ', '"and"': 'and'}[join]
    if not (whole_wrote and has_fraction):
        joined = ' ' * len(joined)
    text = ('-' if v < 0 else '') + whole_text + joined
    if has_fraction:
        text += (' ' * numerator_skips + laid_out(str(n), numerator_places, False, ' ')[0] + '/'
                 + ' ' * denominator_skips + laid_out(str(d), denominator_places, False, '')[0])
    return text


def made_number_text(v, number, skips, text, end, before='', skips_before=0, between=None):
    """A value under before + skips_before + number + skips + text + end: a number of '0', '#' and
    commas with decimals, skips before and after it, a text before it and one after it ('%' scales
    by 100), and a skip or nothing after that; between: what stands after an integer placeholder
    (laid_out). The minus sign leads."""
    x = shown_decimal(v) * (100 if text == '%' else 1)
    integer, _, decimals = number.partition('.')
    rounded = x.quantize(Decimal(1).scaleb(-len(decimals)), rounding=ROUND_HALF_UP)
    whole_digits, _, decimal_digits = format(rounded, 'f').partition('.')
    whole_digits = whole_digits.lstrip('0')
    shown = laid_out(whole_digits, integer.replace(',', ''), ',' in integer, ' ', between)[0]
    if decimals:
        shown += '.' + decimal_digits
    written = text.strip('"')
    written_before = before.strip('"')
    return (('-' if v < 0 and rounded != 0 else '') + written_before + (' ' * skips_before if written_before else '')
            + shown + (' ' * skips if written else '') + written)


def made_codes():
    """Codes of fractions and numbers made at random, with the values to show under each."""
    rng = random.Random(105)
    wholes = ['#', '0', '00', '?', '#,##0', '0,000', '?,???', '#,###']
    joins = [' ', '+', '_)', '*-', '*- ', '" "', '"and"']
    places = ['?', '??', '#', '0', '#?']
    denominators = ['?', '??', '?0', '00', '#0', '0?', '?0?', '???']
    fraction_values = [12.25, 1.5, -2.75, 0.5, -0.3875, 0.03, 12345, 1234567.25, 1.999, -0.0001, 5.5, 0]
    rows = {}
    for _ in range(24):
        whole, join = rng.choice(wholes), rng.choice(joins)
        numerator, denominator = rng.choice(places), rng.choice(denominators)
        # A fill among the numerator's or the denominator's placeholders (the numerator's not where a
        # fill alone joins it to the whole number: the one run would end at its last fill).
        numerator_fill = len(numerator) > 1 and join != '*-' and rng.random() < 0.5
        numerator_code = numerator[0] + '*x' + numerator[1:] if numerator_fill else numerator
        denominator_code = denominator[0] + '*=' + denominator[1:] if len(denominator) > 1 and rng.random() < 0.5 else denominator
        code = whole + join + numerator_code + '/' + denominator_code
        for v in rng.sample(fraction_values, 3):
            rows[code, v] = made_fraction_text(v, whole, join, numerator, denominator)
    numbers = ['0', '#,##0', '0.00', '#,##0.00', '#.0', '0,000']
    texts = ['"x"', '" kg"', '%', '"$"', '']
    number_values = [64, 0.5, -1234.567, 35990, 0, 1.005]
    for _ in range(16):
        number, skips, text = rng.choice(numbers), rng.randint(0, 2), rng.choice(texts)
        end = rng.choice(['', '_)'])
        code = number + '_)' * skips + text + end
        for v in rng.sample(number_values, 2):
            rows[code, v] = made_number_text(v, number, skips, text, end)
    # Skips among a numerator's or a denominator's placeholders (the numerator's not where a skip or a
    # fill alone joins it to the whole number, whose run would end at the numerator's skip).
    for _ in range(12):
        whole, join = rng.choice(wholes), rng.choice([j for j in joins if j not in ('_)', '*-')])
        numerator, denominator = rng.choice(['??', '#?', '0?', '???']), rng.choice(['??', '?0', '00', '#0', '?0?', '???'])
        numerator_skips, denominator_skips = rng.randint(0, 2), rng.randint(0, 2)
        numerator_code = numerator[0] + '_)' * numerator_skips + numerator[1:]
        denominator_code = denominator[0] + '_)' * denominator_skips + denominator[1:]
        code = whole + join + numerator_code + '/' + denominator_code
        for v in rng.sample(fraction_values, 3):
            rows[code, v] = made_fraction_text(v, whole, join, numerator, denominator, numerator_skips,
                                               denominator_skips)
    # Text before the number and skips between them.
    for _ in range(10):
        before, skips_before = rng.choice(['"x"', '"$"', '"at "', '']), rng.randint(1, 2)
        number, skips, text = rng.choice(numbers), rng.randint(0, 1), rng.choice(texts)
        code = '_(' * rng.randint(0, 1) + before + '_(' * skips_before + number + '_)' * skips + text
        for v in rng.sample(number_values, 2):
            rows[code, v] = made_number_text(v, number, skips, text, '', before, skips_before)
    return [(code, v, text) for (code, v), text in rows.items()]


LARGEST = 1.7976931348623157e308


def bar_text(v, numerator, denominator):
    """A value under numerator + '/' + denominator placeholders, no whole number: the closest
    fraction the denominator's digits allow, the whole number in its numerator."""
    best = Fraction(held(v)).limit_denominator(10 ** len(denominator) - 1)
    return (('-' if v < 0 else '') + laid_out(str(best.numerator), numerator, False, ' ')[0] + '/'
            + laid_out(str(best.denominator), denominator, False, '')[0])


def wide_numbers():
    """Numbers hundreds of characters wide, every digit shown (their 15 digits and zeros after them):
    under fixed codes (all of them as LibreOffice shows them) and fractions, where the largest
    double and numbers whose 15 digits pass it have no fraction."""
    rows = []
    for before, number, text, values in [
        ('', '0', '', [1e256, -1e256]),
        ('', '#,##0', '', [1e192, 1e200, LARGEST, 1.7976931348623151e308]),
        ('"USD "', '#,##0.00', '', [1e187, 1e189, LARGEST]),
        ('', '0.0', '%', [1e251]),
    ]:
        for v in values:
            rows.append((before + number + text, v, made_number_text(v, number, 0, text, '', before), True))
    huge = [LARGEST, -LARGEST, 1.7976931348623151e308, 1e20]
    for code, numerator, denominator in [('?/?', '?', '?'), ('#/#', '#', '#'), ('?/000', '?', '000')]:
        rows += [(code, v, bar_text(v, numerator, denominator), False) for v in huge]
    for code, whole, places, fixed, digits in [('# ?/?', True, 1, None, 1), ('# ?/8', True, 1, 8, None)]:
        rows += [(code, v, fraction_text(v, whole, places, fixed, digits), False) for v in huge]
    rows += [('#,##0 ?/?', v, made_fraction_text(v, '#,##0', ' ', '?', '?'), False) for v in huge]
    return rows


def placed_between(code):
    """The number of a code with skips ('_(') or quoted text among its whole number's placeholders,
    and what stands after each placeholder (laid_out's between): a skip is a space there."""
    number, between, placeholders, i = '', {}, 0, 0
    while i < len(code) and code[i] != '.':
        if code[i] == '_':
            between[placeholders - 1] = between.get(placeholders - 1, '') + ' '
            i += 2
        elif code[i] == '"':
            end = code.index('"', i + 1)
            between[placeholders - 1] = between.get(placeholders - 1, '') + code[i + 1:end]
            i = end + 1
        else:
            placeholders += code[i] in '0#?'
            number += code[i]
            i += 1
    return number + code[i:], between


def grouped_past_room():
    """A comma groups thousands with a skip or text beside it, and each separator goes with the
    digit after it, as the padding ones do where the number has no digit; a skip shows as a space
    where it stands ('#_(,##0' shows 52099678 as 52,099 ,678, as LibreOffice shows the rows
    marked). A fill between a time's point and its digits leaves them digits of the second, so that
    a lone 'm' before them is the minutes ('m.*-00' shows what 'm.00' shows)."""
    rows = []
    for code, values in [('#_(,##0', [52099678, -52099678]), ('#,_(##0', [52099678]),
                         ('#_(_),##0', [52099678]), ('#,#_(#0', [52099678]), ('0_),000', [5, 5123]),
                         ('#_),##0.00', [1234567.891]), ('#,0"-"000', [5, 12345]), ('?_),???', [12345])]:
        number, between = placed_between(code)
        rows += [(code, v, made_number_text(v, number, 0, '', '', between=between), True) for v in values]
    # LibreOffice writes a separator after the skip where no digit stands before it (" ,678").
    number, between = placed_between('#_(,##0')
    rows.append(('#_(,##0', 678, made_number_text(678, number, 0, '', '', between=between), False))
    for code, layout, marked in [('m.*-00', '%(minute)d.%(hundredths)02d', False),
                                 ('m.00', '%(minute)d.%(hundredths)02d', False),
                                 ('mm:ss.*-00', '%(minute)02d:%(second)02d.%(hundredths)02d', True),
                                 ('ss.*-0', '%(second)02d.%(tenths)d', True)]:
        for v in [0.75123456, 1.0000123]:
            rows.append((code, v, layout % time_parts(v), marked))
    return rows


def time_parts(v):
    """The minute, second and hundredths (tenths) of a second of a time, each rounded once at the
    digits shown, half away from zero."""
    d = Decimal(v)
    rest = d - int(d)
    hundredths = half_up(rest * 86400 * 100)
    tenths = half_up(rest * 86400 * 10)
    return {'minute': hundredths // 6000 % 60, 'second': hundredths // 100 % 60, 'hundredths': hundredths % 100,
            'tenths': tenths % 10}


def general_text(v):
    """General in no column, for the values of this table (fixed: below 1e11, from 0.1)."""
    x = shown_decimal(v)
    sign = '-' if v < 0 else ''
    if x == 0:
        return '0'
    text = format(x, 'f')
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return sign + text


GENERAL_VALUES = [0.1234567895, -0.1234567895, 1.0000000005, 2.0000000005, 98765.43210987655,
                  -98765.43210987655, 12345678.00000005, 0.5, -42]


def date_of(serial_seconds, system1904):
    # The 1900 system counts 29 February 1900, which was no day: before it, day 1 is 1 January 1900.
    if system1904:
        epoch = datetime(1904, 1, 1)
    elif serial_seconds < 60 * 86400:
        epoch = datetime(1899, 12, 31)
    else:
        epoch = datetime(1899, 12, 30)
    return epoch + timedelta(seconds=serial_seconds)


# Date and time codes and how they lay out a datetime and the serial's whole seconds.
DATES = [
    ('mm-dd-yy', lambda t, s: '%02d-%02d-%02d' % (t.month, t.day, t.year % 100)),
    ('mm/dd/yy;@', lambda t, s: '%02d/%02d/%02d' % (t.month, t.day, t.year % 100)),
    ('yyyy-mm-dd hh:mm:ss', lambda t, s: '%04d-%02d-%02d %02d:%02d:%02d'
        % (t.year, t.month, t.day, t.hour, t.minute, t.second)),
    ('d mmmm yyyy', lambda t, s: '%d %s %04d' % (t.day, MONTHS[t.month - 1], t.year)),
    ('[h]:mm:ss', lambda t, s: '%d:%02d:%02d' % (s // 3600, s // 60 % 60, s % 60)),
    ('[h]', lambda t, s: '%d' % (s // 3600)),
    ('[ss] "s"', lambda t, s: '%02d s' % s),
    ('h:mm', lambda t, s: '%d:%02d' % (t.hour, t.minute)),
    ('yyyy e', lambda t, s: '%04d %d' % (t.year, t.year)),
    ('mmm ee', lambda t, s: '%s %d' % (MONTHS[t.month - 1][:3], t.year)),
]

# Counts of elapsed time alone: negative ones show a minus sign in either system, as the
# program's CSVs of corpus/xmlss 2011__LONumbers-2011.xls show '[H]' and '[S]'.
ELAPSED_ONLY = {'[h]', '[ss] "s"'}

DATE_VALUES = [-1, -12345.67891, -1.2, -0.5, -0.25, -36526.75, 1.2, 45000.75, 36526.5, 2958465,
               2958465.5, 2958465.999999999, 2958466, 3e6, 2957003.5, 2957004, -2957003.5, -2957004,
               1e7, -1e7]


def date_text(v, code, layout, system1904):
    d = Decimal(v)
    if v < 0 and not system1904 and code not in ELAPSED_ONLY:
        return FILLED
    magnitude = abs(d)
    days = int(magnitude)
    seconds = days * 86400 + half_up((magnitude - days) * 86400)
    last = 2957004 if system1904 else 2958466  # 1 January 10000
    if seconds >= last * 86400:
        return FILLED
    return ('-' if v < 0 else '') + layout(date_of(seconds, system1904), seconds)


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def row(code, v, text1900, text1904, libre_office=False):
    flag = ', true' if libre_office else ''
    return '{%s, %s, %s, %s%s},' % (c_string(code), repr(v), c_string(text1900), c_string(text1904), flag)


def main():
    rows = []
    for code, whole, places, fixed, digits in FRACTIONS:
        for v in FRACTION_VALUES:
            text = fraction_text(v, whole, places, fixed, digits)
            rows.append(row(code, v, text, text))
    for code, v, text in made_codes():
        rows.append(row(code, v, text, text))
    for code, v, text, libre_office in wide_numbers() + grouped_past_room():
        rows.append(row(code, v, text, text, libre_office))
    for v in GENERAL_VALUES:
        text = general_text(v)
        rows.append(row('General', v, text, text))
    for code, layout in DATES:
        for v in DATE_VALUES:
            rows.append(row(code, v, date_text(v, code, layout, False), date_text(v, code, layout, True)))
    sys.stdout.write('// Made by tools/gen-number-format-texts.py: code, value, its text in a workbook of\n'
                     '// the 1900 date system and in one of the 1904 date system; true where LibreOffice\n'
                     '// shows that text too.\n')
    sys.stdout.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main()
