/*
 * Looks papers up in one fixed table of sizes in points, by keyword or by millimetres, and picks
 * the user's own. Results point into that static table, so they last as long as the program and
 * are not freed. UserPaper turns each source of the user's choice into one of those lookups and
 * goes on to the next on null, so a paper outside the table counts as no choice. The environment
 * is read again at each call.
 */
#include "toolbox/ui/printing/PaperSizes.h"

#include "toolbox/files/AtomicFile.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace grix::printing {

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

constexpr double Mm(double millimetres)
{
    return millimetres * kPointsPerMillimetre;
}

// A locale whose paper says nothing of the user's choice (C gives A4 whatever the user is).
bool MeaningfulLocale(const char* name)
{
    return name && *name && std::string_view(name) != "C" && std::string_view(name) != "POSIX"
        && std::string_view(name).substr(0, 2) != "C.";
}

const Paper* LocalePaper()
{
    const char* chosen = nullptr;
    // This is the order in which the C library settles the LC_PAPER category, so the name tested
    // is that of the locale newlocale loads for an empty name. The first variable set and not
    // empty decides: LC_ALL=C hides a LANG of de_DE.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        chosen = std::getenv(variable);
        if (chosen && *chosen)
            break;
    }
    if (!MeaningfulLocale(chosen))
        return nullptr;
    locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (!locale)
        return nullptr;
    // glibc answers these two items with the number itself in place of a string.
    const int height = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    const int width = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    freelocale(locale);
    return PaperForMillimetres(width, height);
}

const Paper* SystemPaper()
{
    std::vector<UInt8> bytes;
    if (AtomicFile::ReadAll("/etc/papersize", 256, bytes) != noErr)
        return nullptr;
    // The first word of the first line that is not a comment.
    std::string text(bytes.begin(), bytes.end());
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        // On a last line without a newline, end is the text's size, and this step past it ends the
        // loop.
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const size_t last = line.find_first_of(" \t\r", first);
        // The first word found decides even when the table does not have it: later lines are not
        // tried.
        return PaperForKeyword(line.substr(first, last == std::string::npos ? std::string::npos : last - first));
    }
    return nullptr;
}

} // namespace

const std::vector<Paper>& KnownPapers()
{
    static const std::vector<Paper> papers{
        {"A4", "A4", Mm(210), Mm(297)},
        {"A3", "A3", Mm(297), Mm(420)},
        {"A5", "A5", Mm(148), Mm(210)},
        {"B5", "B5", Mm(176), Mm(250)},
        {"Letter", "US Letter", 612, 792},
        {"Legal", "US Legal", 612, 1008},
        {"Executive", "Executive", 522, 756},
        {"Tabloid", "Tabloid", 792, 1224},
    };
    return papers;
}

const Paper* PaperForKeyword(std::string_view keyword)
{
    // The lengths are compared first because a string_view need not end in a null, and so that "A"
    // does not match "A4".
    for (const Paper& paper : KnownPapers())
        if (keyword.size() == std::string_view(paper.keyword).size()
            && strncasecmp(keyword.data(), paper.keyword, keyword.size()) == 0)
            return &paper;
    return nullptr;
}

const Paper* PaperForMillimetres(int width, int height)
{
    // Whole millimetres need the tolerance: Letter is 215.9 by 279.4 mm, and is found for 216 by
    // 279.
    for (const Paper& paper : KnownPapers())
        if (std::abs(paper.width / kPointsPerMillimetre - width) <= 1
            && std::abs(paper.height / kPointsPerMillimetre - height) <= 1)
            return &paper;
    return nullptr;
}

const Paper& UserPaper()
{
    if (const char* named = std::getenv("PAPERSIZE"); named && *named)
        if (const Paper* paper = PaperForKeyword(named))
            return *paper;
    if (const Paper* paper = LocalePaper())
        return *paper;
    if (const Paper* paper = SystemPaper())
        return *paper;
    return KnownPapers().front();
}

} // namespace grix::printing
