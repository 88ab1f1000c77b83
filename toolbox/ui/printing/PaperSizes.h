// The papers the Printing Manager knows, by CUPS's PageSize keywords, and the
// user's paper: the PAPERSIZE variable, the locale's paper (LC_PAPER),
// /etc/papersize, or A4.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace grix::printing {

struct Paper {
    const char* keyword; // CUPS's PageSize keyword
    const char* name;    // as the user sees it
    double width;        // points, portrait
    double height;
};

/// Every paper known, the ISO sizes first.
const std::vector<Paper>& KnownPapers();
/// The paper of a keyword (CUPS's, or libpaper's lower-case name such as "a4" or "letter");
/// null when unknown.
const Paper* PaperForKeyword(std::string_view keyword);
/// The paper whose portrait size in millimetres is within a millimetre of width by height.
const Paper* PaperForMillimetres(int width, int height);
/// The user's paper.
const Paper& UserPaper();

} // namespace grix::printing
